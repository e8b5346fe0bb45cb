#include "extension/sgb/reader/SGBReader.h"

#include "core/platform/SGFileUtils.h"
#include "extension/sgb/format/sgb_format.h"
#include "extension/sgb/reader/document_sections.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBValue.h"

#include <algorithm>
#include <utility>

namespace engine2d::extension
{

namespace
{

constexpr const char* kDocumentSuffix = ".sgbi";

// The fewest bytes each record can take (one per compact integer, packed float, raw byte and
// string reference), so counts are checked against the bytes left before any loop runs.
constexpr size_t kMinNodeBytes = 6;
constexpr size_t kMinTrackSequenceBytes = 2;
constexpr size_t kMinTrackBytes = 3;
constexpr size_t kMinKeyframeBytes = 2;
constexpr size_t kMinPropertyBytes = 3;

// Node records nest by recursion; deeper trees (counting the documents that embed this one)
// are refused before they can exhaust the stack.
constexpr int kMaxNodeDepth = 256;

bool hasSuffix(const std::string& text, const std::string& suffix)
{
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string stripExtension(const std::string& path)
{
    return path.substr(0, path.find_last_of('.'));
}

// The whole file; empty data when it cannot be read.
Retained<SGData> readWholeFile(const std::string& path)
{
    size_t size = 0;
    unsigned char* bytes = SGFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb", &size);
    Retained<SGData> data = Retained<SGData>::adopt(new SGData(bytes, size));
    delete[] bytes;
    return data;
}

} // namespace

SGBReader::SGBReader(SGNodeLoader* loader) : m_loader(loader)
{
    startLoad(nullptr, std::string());
}

SGBReader::SGBReader(SGNodeLoader* loader, const std::string& rootPath,
                     std::vector<std::string> openDocuments, int nodeDepth)
    : m_loader(loader), m_rootPath(rootPath), m_openDocuments(std::move(openDocuments)),
      m_nodeDepth(nodeDepth)
{
    startLoad(nullptr, std::string());
}

void SGBReader::setSGBRootPath(const std::string& rootPath)
{
    m_rootPath = rootPath;
}

const std::string& SGBReader::getSGBRootPath() const
{
    return m_rootPath;
}

SGNode* SGBReader::load(const std::string& fileName)
{
    if (fileName.empty())
    {
        return nullptr;
    }
    const std::string name =
        hasSuffix(fileName, kDocumentSuffix) ? fileName : fileName + kDocumentSuffix;
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(name);
    m_openDocuments = {path};
    return readDocument(readWholeFile(path).get(), path);
}

SGNode* SGBReader::loadFromData(SGData* data)
{
    if (data == nullptr)
    {
        return nullptr;
    }
    m_openDocuments.clear();
    return readDocument(data, "data");
}

void SGBReader::startLoad(SGData* data, const std::string& name)
{
    m_data.reset(data);
    m_cursor.reset(data != nullptr ? data->getBytes() : nullptr,
                   data != nullptr ? data->getLength() : 0, name);
    m_hasFailedSubDocument = false;
    m_isScriptControlled = false;
    m_sequences.reset(SGArray::create());
    m_keyframeCallbacks.reset(SGArray::create());
    m_autoPlaySequenceId = -1;
    m_documentControllerName.clear();
    m_namedNodes.clear();
    m_nodeTracks.clear();
}

bool SGBReader::hasFailed() const
{
    return m_cursor.hasFailed() || m_hasFailedSubDocument;
}

SGNode* SGBReader::readDocument(SGData* data, const std::string& name)
{
    startLoad(data, name);
    if (!sgb::readHeader(m_cursor, m_isScriptControlled))
    {
        return nullptr;
    }
    m_cursor.readStringTable();
    sgb::readSequences(m_cursor, m_isScriptControlled, *m_sequences, *m_keyframeCallbacks,
                       m_autoPlaySequenceId);
    SGNode* root = readNode(nullptr);
    return hasFailed() ? nullptr : root;
}

SGNode* SGBReader::readNode(SGNode* parent)
{
    const std::string className = m_cursor.readStringRef();
    const std::string controllerName = m_isScriptControlled ? m_cursor.readStringRef() : "";
    const uint32_t assignmentType = m_cursor.readCompactUnsigned();
    const std::string assignmentName = assignmentType != 0 ? m_cursor.readStringRef() : "";
    if (hasFailed())
    {
        return nullptr;
    }
    if (m_nodeDepth >= kMaxNodeDepth)
    {
        m_cursor.fail("node records nested deeper than " + std::to_string(kMaxNodeDepth));
        return nullptr;
    }
    SGNode* node = m_loader != nullptr ? m_loader->createNode(className, parent) : nullptr;
    if (node == nullptr)
    {
        m_cursor.fail("no corresponding node loader for " + className);
        return nullptr;
    }
    if (parent == nullptr)
    {
        m_documentControllerName = controllerName;
    }
    readTracks(node);
    readProperties(node, parent);
    // A failed sub-document leaves this cursor mid-record: reading on would log a second line.
    if (hasFailed())
    {
        return nullptr;
    }
    if (assignmentType != 0)
    {
        m_namedNodes.push_back({assignmentType, assignmentName, Retained<SGNode>(node)});
    }
    const uint32_t childCount = m_cursor.readCount("child node", kMinNodeBytes);
    ++m_nodeDepth;
    for (uint32_t i = 0; i < childCount && !hasFailed(); ++i)
    {
        if (SGNode* child = readNode(node))
        {
            node->addChild(child);
        }
    }
    --m_nodeDepth;
    return hasFailed() ? nullptr : node;
}

void SGBReader::readTracks(SGNode* node)
{
    const uint32_t sequenceCount = m_cursor.readCount("animated sequence", kMinTrackSequenceBytes);
    for (uint32_t s = 0; s < sequenceCount && !hasFailed(); ++s)
    {
        const uint32_t sequenceId = m_cursor.readCompactUnsigned();
        const uint32_t trackCount = m_cursor.readCount("animated property", kMinTrackBytes);
        for (uint32_t t = 0; t < trackCount && !hasFailed(); ++t)
        {
            SGBSequenceProperty* track = SGBSequenceProperty::create();
            track->setName(m_cursor.readStringRef());
            const uint32_t kind = m_cursor.readPropertyKind();
            track->setType(static_cast<int>(kind));
            const uint32_t keyframeCount = m_cursor.readCount("keyframe", kMinKeyframeBytes);
            for (uint32_t k = 0; k < keyframeCount && !hasFailed(); ++k)
            {
                SGBKeyframe* keyframe = SGBKeyframe::create();
                keyframe->setTime(m_cursor.readPackedFloat());
                const uint32_t easingType = m_cursor.readCompactUnsigned();
                keyframe->setEasingType(static_cast<int>(easingType));
                keyframe->setEasingParameter(
                    sgb::easingHasParameter(easingType) ? m_cursor.readPackedFloat() : 0.0f);
                keyframe->setValue(readFields(sgb::keyframeFields(kind)));
                track->getKeyframes()->addObject(keyframe);
            }
            m_nodeTracks.push_back({Retained<SGNode>(node), sequenceId,
                                    Retained<SGBSequenceProperty>(track)});
        }
    }
}

void SGBReader::readProperties(SGNode* node, SGNode* parent)
{
    const uint32_t regularCount = m_cursor.readCount("property", kMinPropertyBytes);
    const uint32_t extraCount = m_cursor.readCount("extra property", kMinPropertyBytes);
    // Each count is checked alone; together they must fit too.
    if (!hasFailed() &&
        (static_cast<uint64_t>(regularCount) + extraCount) * kMinPropertyBytes >
            m_cursor.bytesLeft())
    {
        m_cursor.fail("property counts " + std::to_string(regularCount) + " + " +
                      std::to_string(extraCount) + " beyond the data");
    }
    const uint64_t recordCount = static_cast<uint64_t>(regularCount) + extraCount;
    for (uint64_t i = 0; i < recordCount && !hasFailed(); ++i)
    {
        SGBPropertyRecord record;
        record.kind = static_cast<sgb::PropertyKind>(m_cursor.readPropertyKind());
        record.name = m_cursor.readStringRef();
        const uint8_t platform = m_cursor.readRawByte();
        record.isExtra = i >= regularCount;
        record.values.reset(readFields(sgb::propertyFields(static_cast<uint32_t>(record.kind))));
        if (record.kind == sgb::PropertyKind::kSubDocument && !hasFailed())
        {
            const auto* storedName = static_cast<SGBValue*>(record.values->objectAtIndex(0));
            record.subDocumentRoot.reset(readSubDocument(storedName->getStringValue()));
        }
        // Platform 0 is every platform, 1 ours; other records are read and skipped.
        if (platform <= 1 && !hasFailed())
        {
            m_loader->applyProperty(node, parent, record);
        }
    }
}

SGArray* SGBReader::readFields(const std::vector<sgb::FieldType>& fields)
{
    SGArray* values = SGArray::create();
    for (sgb::FieldType field : fields)
    {
        SGBValue* value = nullptr;
        switch (field)
        {
        case sgb::FieldType::kUnsigned:
            value = SGBValue::create(static_cast<int>(m_cursor.readCompactUnsigned()));
            break;
        case sgb::FieldType::kSigned:
            value = SGBValue::create(static_cast<int>(m_cursor.readCompactSigned()));
            break;
        case sgb::FieldType::kFloat:
            value = SGBValue::create(m_cursor.readPackedFloat());
            break;
        case sgb::FieldType::kByte:
            value = SGBValue::create(static_cast<unsigned char>(m_cursor.readRawByte()));
            break;
        case sgb::FieldType::kBool:
            value = SGBValue::create(m_cursor.readRawBool());
            break;
        case sgb::FieldType::kString:
            value = SGBValue::create(m_cursor.readStringRef());
            break;
        }
        values->addObject(value);
    }
    return values;
}

SGNode* SGBReader::readSubDocument(const std::string& storedName)
{
    const std::string path = SGFileUtils::sharedFileUtils()->fullPathForFilename(
        stripExtension(m_rootPath + storedName) + kDocumentSuffix);
    if (std::find(m_openDocuments.begin(), m_openDocuments.end(), path) !=
        m_openDocuments.end())
    {
        m_cursor.fail("sub-document " + path + " embeds itself");
        return nullptr;
    }
    std::vector<std::string> openDocuments = m_openDocuments;
    openDocuments.push_back(path);
    Retained<SGBReader> child = Retained<SGBReader>::adopt(
        new SGBReader(m_loader, m_rootPath, std::move(openDocuments), m_nodeDepth + 1));
    // A missing file or another format gives no node, as for a top-level load; a document that
    // fails to decode fails this one too.
    SGNode* root = child->readDocument(readWholeFile(path).get(), path);
    if (child->hasFailed())
    {
        m_hasFailedSubDocument = true;
    }
    return root;
}

bool SGBReader::isScriptControlled() const
{
    return m_isScriptControlled;
}

const std::vector<std::string>& SGBReader::getStringTable() const
{
    return m_cursor.getStringTable();
}

SGArray* SGBReader::getSequences() const
{
    return m_sequences.get();
}

SGArray* SGBReader::getKeyframeCallbacks() const
{
    return m_keyframeCallbacks.get();
}

int SGBReader::getAutoPlaySequenceId() const
{
    return m_autoPlaySequenceId;
}

const std::string& SGBReader::getDocumentControllerName() const
{
    return m_documentControllerName;
}

const std::vector<SGBNamedNode>& SGBReader::getNamedNodes() const
{
    return m_namedNodes;
}

const std::vector<SGBNodeTrack>& SGBReader::getNodeTracks() const
{
    return m_nodeTracks;
}

} // namespace engine2d::extension
