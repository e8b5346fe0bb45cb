#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGObject.h"
#include "core/node/SGNode.h"
#include "extension/sgb/format/DocumentCursor.h"
#include "extension/sgb/format/value_layout.h"
#include "extension/sgb/reader/SGNodeLoader.h"
#include "extension/sgb/values/SGBSequenceProperty.h"
#include "extension/sgb/values/SGData.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine2d::extension
{

// A node a document names for binding: the assignment type (1 the document root, 2 the owner),
// the name and the node.
struct SGBNamedNode
{
    uint32_t assignmentType = 0;
    std::string name;
    Retained<SGNode> node;
};

// One animated property of a node in one sequence; each keyframe's value is an array of
// `SGBValue`, one per field, as in `SGBPropertyRecord`.
struct SGBNodeTrack
{
    Retained<SGNode> node;
    uint32_t sequenceId = 0;
    Retained<SGBSequenceProperty> track;
};

// Reads StageBuilder documents into node trees: the header, string table and sequences, then
// the node records, whose nodes the node loader makes and whose properties it applies. A
// sub-document named by a SubDocument property is read by a child reader; a document that
// embeds itself, directly or through others, or nodes nested too deep fail the load. The reader owns the bytes of the
// current document and what the last load collected (sequences, named nodes, tracks); every
// load starts from empty ones, so a reader may be reused. Main thread only.
class SGBReader : public SGObject
{
public:
    // `loader` is not retained and must outlive the loads; without one no class can be read.
    explicit SGBReader(SGNodeLoader* loader);

    // Prefixed to the names of sub-documents.
    void setSGBRootPath(const std::string& rootPath);
    const std::string& getSGBRootPath() const;

    // Reads the named document (".sgbi" appended unless the name ends with it), resolved and
    // read through the file utilities. The root node (autoreleased) or null: for an empty name
    // or a missing file without a message, for a document that fails to decode with one line.
    SGNode* load(const std::string& fileName);

    // As load, for a document already in memory; null data gives null.
    SGNode* loadFromData(SGData* data);

    // What the last load read.
    bool isScriptControlled() const;
    const std::vector<std::string>& getStringTable() const;
    // `SGBSequence`s in document order.
    SGArray* getSequences() const;
    // "<target type>:<name>" of each callback keyframe of a script-controlled document.
    SGArray* getKeyframeCallbacks() const;
    int getAutoPlaySequenceId() const;
    // The root's controller name in a script-controlled document, else empty.
    const std::string& getDocumentControllerName() const;
    // In document order; sub-documents keep their own.
    const std::vector<SGBNamedNode>& getNamedNodes() const;
    const std::vector<SGBNodeTrack>& getNodeTracks() const;

private:
    SGBReader(SGNodeLoader* loader, const std::string& rootPath,
              std::vector<std::string> openDocuments, int nodeDepth);

    SGNode* readDocument(SGData* data, const std::string& name);
    void startLoad(SGData* data, const std::string& name);
    bool hasFailed() const;

    SGNode* readNode(SGNode* parent);
    void readTracks(SGNode* node);
    void readProperties(SGNode* node, SGNode* parent);
    SGArray* readFields(const std::vector<sgb::FieldType>& fields);
    SGNode* readSubDocument(const std::string& storedName);

    SGNodeLoader* m_loader = nullptr;
    std::string m_rootPath;
    // Resolved paths of the documents being read, outermost first, this one last.
    std::vector<std::string> m_openDocuments;
    // How deep the node being read sits, counting the documents that embed this one.
    int m_nodeDepth = 0;

    Retained<SGData> m_data;
    sgb::DocumentCursor m_cursor;
    // A sub-document failed to decode; it logged the line, so this load fails quietly.
    bool m_hasFailedSubDocument = false;

    bool m_isScriptControlled = false;
    Retained<SGArray> m_sequences;
    Retained<SGArray> m_keyframeCallbacks;
    int m_autoPlaySequenceId = -1;
    std::string m_documentControllerName;
    std::vector<SGBNamedNode> m_namedNodes;
    std::vector<SGBNodeTrack> m_nodeTracks;
};

} // namespace engine2d::extension
