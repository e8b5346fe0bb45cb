/*
 * Turns a complete XML text, from memory or from a file, into delegator events in two passes.
 * tinyxml2 first builds the whole document tree, then an XmlSaxHandler walks that tree and asks
 * this parser for the delegator at each node. Both parse and parseFile end in parseNamed, where
 * the path decides only how a failure is logged.
 */
#include "core/xml/SGSAXParser.h"

#include "core/file_utils/CQHelperFunc.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/xml/XmlSaxHandler.h"
#include "core/xml/xml_error.h"

#include <tinyxml2.h>

#include <memory>
#include <string>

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

void SGSAXParser::setReaderName(const char* readerName)
{
    // Null falls back to the default, so the log calls always have a name to print.
    m_readerName = readerName != nullptr ? readerName : "XML";
}

bool SGSAXParser::parseFile(const char* path)
{
    if (path == nullptr || path[0] == '\0')
    {
        SGLogError("%s: cannot read an XML file without a name", m_readerName);
        return false;
    }
    const ByteBuffer data = CQHelperFunc::readFileData(path, "rb", m_readerName);
    if (data.empty())
    {
        return false;
    }
    return parseNamed(data.chars(), data.size(), path);
}

bool SGSAXParser::parseNamed(const char* xmlData, size_t dataLength, const char* path)
{
    if (xmlData == nullptr || dataLength == 0)
    {
        return false;
    }
    // Entities are resolved, and blanks around text inside an element survive; whitespace alone
    // between two tags makes no text node.
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // The whole document is checked before any event, so a malformed one sends none.
    if (document.Parse(xmlData, dataLength) != tinyxml2::XML_SUCCESS)
    {
        const std::string cause = describeXmlError(document);
        if (path != nullptr)
        {
            SGLogLoadFailure(m_readerName, path, cause);
        }
        else
        {
            SGLogError("SGSAXParser: an XML text of %zu bytes does not parse: %s", dataLength,
                       cause.c_str());
        }
        return false;
    }
    XmlSaxHandler handler(this);
    // The delegator runs inside this call. The names and texts it receives belong to the local
    // document, so it has to copy what it wants to keep.
    return document.Accept(&handler);
}

} // namespace engine2d
