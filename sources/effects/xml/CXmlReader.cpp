#include "effects/xml/CXmlReader.h"

#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/support/xml_nesting.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_utils.hpp>

#include <exception>
#include <sstream>
#include <string>
#include <utility>

namespace QKXML
{

namespace
{
// The parser recurses once per element level: deeper documents would run it out of stack.
constexpr int kMaxNesting = 256;
} // namespace

struct CXmlReader::Data
{
    // The parser works in place on the buffer, so the buffer lives as long as the document.
    explicit Data(std::istream& stream) : buffer(stream)
    {
        document.parse<0>(buffer.data());
        root = CXmlNode(document.first_node());
    }

    CXmlNode root;
    rapidxml::file<char> buffer;
    rapidxml::xml_document<char> document;
};

CXmlReader::CXmlReader() = default;

CXmlReader::~CXmlReader() = default;

void CXmlReader::load(const char* fileName)
{
    m_data.reset();
    if (fileName == nullptr)
    {
        return;
    }
    size_t size = 0;
    std::unique_ptr<unsigned char[]> bytes(
        engine2d::SGFileUtils::sharedFileUtils()->getFileData(fileName, "rb", &size));
    if (bytes == nullptr || size == 0)
    {
        return;
    }
    loadFromBytes(reinterpret_cast<const char*>(bytes.get()), size);
}

void CXmlReader::loadFromBytes(const char* bytes, size_t size)
{
    m_data.reset();
    if (bytes == nullptr || size == 0)
    {
        return;
    }
    std::string text(bytes, size);
    if (engine2d::xmlNestsDeeperThan(text.c_str(), kMaxNesting))
    {
        engine2d::SGLogFormat("QKXML: cannot parse XML: elements nest deeper than %d levels",
                              kMaxNesting);
        return;
    }
    // The parser reports malformed input by throwing; the reader then stays empty.
    try
    {
        std::istringstream stream(std::move(text));
        m_data = std::make_unique<Data>(stream);
        if (m_data->document.first_node() == nullptr)
        {
            m_data.reset();
        }
    }
    catch (const std::exception& error)
    {
        engine2d::SGLogFormat("QKXML: cannot parse XML: %s", error.what());
        m_data.reset();
    }
}

bool CXmlReader::getRoot(CXmlNode& root) const
{
    if (m_data == nullptr)
    {
        return false;
    }
    root = m_data->root;
    return true;
}

} // namespace QKXML
