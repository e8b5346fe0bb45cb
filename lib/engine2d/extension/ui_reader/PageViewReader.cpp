#include "extension/ui_reader/PageViewReader.h"

namespace engine2d::extension
{

PageViewReader* PageViewReader::instance()
{
    static PageViewReader* const reader = new PageViewReader();
    return reader;
}

SGObject* PageViewReader::createInstance()
{
    return instance();
}

} // namespace engine2d::extension
