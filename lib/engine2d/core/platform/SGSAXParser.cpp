/*
 * Turns XML text into events by parsing it into a tinyxml2 tree and then walking that tree with a
 * handler built on the parser. Files and in-memory texts share one path, and the name passed along
 * serves only the log. The tree lives for a single call, so pointers into it end when the parse
 * returns.
 */
#include "core/platform/SGSAXParser.h"

#include "core/log/SGLog.h"
#include "core/platform/CQHelperFunc.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/XmlSaxHandler.h"

#include <tinyxml2.h>

#include <memory>

namespace engine2d
{

bool SGSAXParser::init(const char* encoding)
{
    return true;
}

void SGSAXParser::setDelegator(SGSAXDelegator* delegator)
{
    m_delegator = delegator;
}

SGSAXDelegator* SGSAXParser::getDelegator() const
{
    return m_delegator;
}

bool SGSAXParser::parse(const char* xmlData, size_t dataLength)
{
    return parseNamed(xmlData, dataLength, nullptr);
}

bool SGSAXParser::parseFile(const char* path)
{
    if (path == nullptr || path[0] == '\0')
    {
        SGLogFormat("SGSAXParser: cannot read a file without a name");
        return false;
    }
    size_t size = 0;
    // The array returned is owned here and freed with delete[] on every way out.
    std::unique_ptr<unsigned char[]> data(CQHelperFunc::readFileData(path, "rb", &size));
    if (!data)
    {
        // The lookup runs only after a failed read, to tell a missing file from an empty or
        // unreadable one in the log.
        SGFileUtils* fileUtils = SGFileUtils::sharedFileUtils();
        SGLogFormat("SGSAXParser: cannot read %s: %s", path,
                    fileUtils->isFileExist(fileUtils->fullPathForFilename(path))
                        ? "the file is empty or unreadable"
                        : "the file is not found");
        return false;
    }
    return parseNamed(reinterpret_cast<const char*>(data.get()), size, path);
}

bool SGSAXParser::parseNamed(const char* xmlData, size_t dataLength, const char* path)
{
    if (xmlData == nullptr || dataLength == 0)
    {
        return false;
    }
    // Entities are decoded, and runs of spaces inside text are kept rather than collapsed.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // The whole document is checked before any event, so a malformed one sends none.
    if (document.Parse(xmlData, dataLength) != tinyxml2::XML_SUCCESS)
    {
        if (path != nullptr)
        {
            SGLogFormat("SGSAXParser: %s does not parse as XML (%zu bytes): %s", path, dataLength,
                        document.ErrorStr());
        }
        else
        {
            SGLogFormat("SGSAXParser: an XML text of %zu bytes does not parse: %s", dataLength,
                        document.ErrorStr());
        }
        return false;
    }
    XmlSaxHandler handler(this);
    return document.Accept(&handler);
}

} // namespace engine2d
