#include "effects/xml/CXmlReader.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/file_utils/file_read_failure.h"
#include "core/log/SGLog.h"
#include "core/support/xml_nesting.h"

#include <rapidxml/rapidxml.hpp>
#include <rapidxml/rapidxml_utils.hpp>

#include <cstddef>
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
// The reader name files that cannot be loaded are logged under.
constexpr char kReaderName[] = "QKXML";
} // namespace

struct CXmlReader::Data
{
    // The parser works in place on the buffer, so the buffer lives as long as the document.
    explicit Data(std::istream& stream) : buffer(stream)
    {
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
    engine2d::SGFileUtils* files = engine2d::SGFileUtils::sharedFileUtils();
    const engine2d::ByteBuffer bytes = files->getFileData(fileName, "rb");
    if (bytes.empty())
    {
        engine2d::SGLogUnreadFile(kReaderName, files->fullPathForFilename(fileName));
        return;
    }
    const std::string error = parse(bytes.chars(), bytes.size());
    if (!error.empty())
    {
        engine2d::SGLogLoadFailure(kReaderName, files->fullPathForFilename(fileName),
                                   "cannot parse XML: " + error);
    }
}

void CXmlReader::loadFromBytes(const char* bytes, size_t size)
{
    m_data.reset();
    if (bytes == nullptr || size == 0)
    {
        return;
    }
    const std::string error = parse(bytes, size);
    if (!error.empty())
    {
        engine2d::SGLogError("%s: cannot parse XML: %s", kReaderName, error.c_str());
    }
}

std::string CXmlReader::parse(const char* bytes, size_t size)
{
    std::string text(bytes, size);
    if (engine2d::xmlNestsDeeperThan(text.c_str(), kMaxNesting))
    {
        return "elements nest deeper than " + std::to_string(kMaxNesting) + " levels";
    }
    std::istringstream stream(std::move(text));
    // The parser reports malformed input by throwing; the reader then stays empty.
    try
    {
        auto data = std::make_unique<Data>(stream);
        try
        {
            data->document.parse<0>(data->buffer.data());
        }
        catch (const rapidxml::parse_error& error)
        {
            const ptrdiff_t offset = error.where<char>() - data->buffer.data();
            return std::string(error.what()) + " at offset " + std::to_string(offset);
        }
        if (data->document.first_node() == nullptr)
        {
            return "no root element";
        }
        data->root = CXmlNode(data->document.first_node());
        m_data = std::move(data);
    }
    catch (const std::exception& error)
    {
        return error.what();
    }
    return std::string();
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
