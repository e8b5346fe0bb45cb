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
// being read, and trees nested deeper than kMaxDepth, are refused with a log line. Main thread.
class NodeReader : public engine2d::SGObject
{
public:
    // Makes a widget from its whole entry (its options and children included); null when it
    // cannot. The GUI reader provides it; without one, widget entries are skipped.
    using WidgetBuilder = std::function<engine2d::ui::Widget*(const rapidjson::Value& entry)>;

    static constexpr unsigned int kMaxDepth = 128;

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
};

} // namespace studio::timeline
