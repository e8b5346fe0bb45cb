#include "core/platform/SGSAXParser.h"

#include "core/log/SGLog.h"
#include "core/platform/CQHelperFunc.h"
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
    if (xmlData == nullptr || dataLength == 0)
    {
        return false;
    }
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    // The whole document is checked before any event, so a malformed one sends none.
    if (document.Parse(xmlData, dataLength) != tinyxml2::XML_SUCCESS)
    {
        SGLogFormat("SGSAXParser: %zu bytes do not parse: %s", dataLength, document.ErrorStr());
        return false;
    }
    XmlSaxHandler handler(this);
    return document.Accept(&handler);
}

bool SGSAXParser::parseFile(const char* path)
{
    size_t size = 0;
    std::unique_ptr<unsigned char[]> data(CQHelperFunc::readFileData(path, "rb", &size));
    if (!data)
    {
        return false;
    }
    return parse(reinterpret_cast<const char*>(data.get()), size);
}

} // namespace engine2d
