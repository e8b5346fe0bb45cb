#pragma once

#include "extension/ui_reader/LayoutReader.h"

namespace engine2d::extension
{

// Reads the options of a page view: exactly a layout's, so it keeps the layout reader's
// operations; it is a class of its own for its name in the object factory.
class PageViewReader : public LayoutReader
{
public:
    static PageViewReader* instance()
    {
        return sharedReader<PageViewReader>();
    }

protected:
    PageViewReader() = default;
};

} // namespace engine2d::extension
