/*
 * Holds one folder string shared by the whole process; the function-local static is built on its
 * first use.
 */
#include "extension/editor_format/reader_file_path.h"

namespace engine2d::extension
{

namespace
{

std::string& readerFilePath()
{
    static std::string folder;
    return folder;
}

} // namespace

const std::string& getReaderFilePath()
{
    return readerFilePath();
}

void setReaderFilePath(const std::string& folder)
{
    readerFilePath() = folder;
}

} // namespace engine2d::extension
