#pragma once

#include "core/base/SGObject.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>

namespace engine2d
{
class SGNode;
}

namespace engine2d::ui
{
class Widget;
}

namespace studio::timeline
{

// Builds a node tree from a timeline node file: loads the sprite sheets it lists, then makes
// the "nodeTree" entries (plain nodes, sprites, particle systems, nested node files, widgets)
// by class name, each with its action tag in a TimelineActionData user object; reading a file
// also reads its animation into the timeline action cache under the same name. Entries it
// cannot make are skipped with their subtrees. Nested node files that lead back to a file
// being read, and trees nested deeper than kMaxDepth, are refused with a log line. One read,
// its nested files included, reads at most kMaxNodesPerRead node entries and
// kMaxNestedFilesPerRead nested files: past either it stops with one log line and returns
// what it has made. Main thread.
class NodeReader : public engine2d::SGObject
{
public:
    // Makes a widget from its whole entry (its options and children included); null when it
    // cannot. The GUI reader provides it; without one, widget entries are skipped.
    using WidgetBuilder = std::function<engine2d::ui::Widget*(const rapidjson::Value& entry)>;

    static constexpr unsigned int kMaxDepth = 128;
    // Files that each nest the next one many times multiply: five of them, each naming the
    // next thirty times, would make 810,000 nodes. A node file's entry and its root count apiece.
    static constexpr unsigned int kMaxNodesPerRead = 50000;
    static constexpr unsigned int kMaxNestedFilesPerRead = 1000;

    // Records the JSON path; init not run.
    NodeReader();
    ~NodeReader() override;

    // Created, with init, on first use; destroyInstance releases it.
    static NodeReader* getInstance();
    static void destroyInstance();

    // Registers the node classes; true.
    bool init();
    // Nothing to purge: sheets and animations live in their caches.
    void purge();

    // The file's root node (autoreleased), or null. With JSON paths recorded, the file's
    // folder becomes the JSON path and the reader file path first; otherwise both are cleared.
    engine2d::SGNode* createNode(const std::string& fileName);
    engine2d::SGNode* loadNodeWithFile(const std::string& fileName);
    engine2d::SGNode* loadNodeWithContent(const char* text, size_t length);
    engine2d::SGNode* loadNodeWithContent(const std::string& text);

    void setRecordJsonPath(bool record);
    bool isRecordJsonPath() const;
    // The folder prefix of the files that entries name.
    void setJsonPath(const std::string& path);
    const std::string& getJsonPath() const;

    void setWidgetBuilder(WidgetBuilder builder);

private:
    using NodeCreator = engine2d::SGNode* (NodeReader::*)(const rapidjson::Value& value);

    // Starts counting a new read of the named file or text: called by the entry points when
    // no read is under way.
    void beginRead(const std::string& name);
    // Stops the current read, logging the bound it reached once.
    void cutRead(const char* what, unsigned int bound);
    engine2d::SGNode* readDocument(const rapidjson::Value& document);
    // Why a document gave no root node when its tree is missing or its root entry's class is
    // none the reader makes; empty otherwise (the entry's own failure is logged where it is).
    std::string describeMissingRoot(const rapidjson::Value& document) const;
    engine2d::SGNode* readEntry(const rapidjson::Value& entry, engine2d::SGNode* parent);
    void loadSpriteSheets(const rapidjson::Value& document);

    engine2d::SGNode* loadSimpleNode(const rapidjson::Value& options);
    engine2d::SGNode* loadSprite(const rapidjson::Value& options);
    engine2d::SGNode* loadParticle(const rapidjson::Value& options);
    engine2d::SGNode* loadWidget(const rapidjson::Value& entry);
    engine2d::SGNode* loadNestedFile(const std::string& fileName);
    // The common node properties: transform, colour, order, visibility, tag and action tag.
    void initNode(engine2d::SGNode* node, const rapidjson::Value& options);

    std::map<std::string, NodeCreator> m_nodeCreators;
    bool m_recordJsonPath = true;
    std::string m_jsonPath;
    WidgetBuilder m_widgetBuilder;
    // Full paths of the files being read, outermost first, and the entry nesting depth
    // across them.
    std::set<std::string> m_filesBeingRead;
    unsigned int m_depth = 0;
    // The current read: its file name (or a note that it reads text), what it has read so far
    // and whether it reached a bound.
    std::string m_readName;
    unsigned int m_nodesRead = 0;
    unsigned int m_nestedFilesRead = 0;
    bool m_isReadCut = false;
};

} // namespace studio::timeline
