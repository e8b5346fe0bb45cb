/*
 * Builds a node tree from JSON entries. A read passes from createNode or one of the load functions
 * to readDocument, which loads the sprite sheets before the tree because sprites look up their
 * frames by name. readEntry then picks a creator by class name and calls itself for the children.
 * A plain node entry that names a file goes back through createNode, so nested files share the
 * depth, the set of files being read and the counters, which start afresh only at depth zero. init
 * must have filled the creator table first, and widget entries give nothing until a widget builder
 * is set.
 */
#include "extension/timeline/NodeReader.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/node/SGNode.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/json_document.h"
#include "extension/editor_format/json_file.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/TimelineActionData.h"
#include "extension/ui/base/TouchGroup.h"
#include "extension/ui/base/Widget.h"

namespace studio::timeline
{

namespace
{

// Carries the reference that new gave, which destroyInstance releases.
NodeReader* sharedReader = nullptr;

// The widget classes, made from their whole entry by the widget builder.
const char* const kWidgetClasses[] = {
    "Button",     "CheckBox", "ImageView", "LabelAtlas", "LabelBMFont",
    "LoadingBar", "Slider",   "Layout",    "ScrollView", "ListView",
    "PageView",   "Widget",   "Panel",     "Label",      "TextField",
};

const engine2d::extension::JsonHelper& json()
{
    static const engine2d::extension::JsonHelper helper;
    return helper;
}

// Keeps the slash so that a file name can be appended directly: "ui/menu/main.json" gives
// "ui/menu/", and "main.json" gives an empty string. Only '/' counts as a separator.
std::string folderOf(const std::string& fileName)
{
    const size_t slash = fileName.rfind('/');
    return slash == std::string::npos ? std::string() : fileName.substr(0, slash + 1);
}

// Counts one level of entry nesting for as long as it lives.
class DepthScope
{
public:
    // Bound by reference to the reader's own counter, so each way out of readEntry takes the level
    // back, early returns included.
    explicit DepthScope(unsigned int& depth) : m_depth(depth)
    {
        ++m_depth;
    }
    ~DepthScope()
    {
        --m_depth;
    }
    // A copy would take the same level back twice.
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;

private:
    unsigned int& m_depth;
};

} // namespace

NodeReader::NodeReader() = default;

// A script may delete the shared reader: the next getInstance then makes a new one.
NodeReader::~NodeReader()
{
    if (sharedReader == this)
    {
        sharedReader = nullptr;
    }
}

NodeReader* NodeReader::getInstance()
{
    if (sharedReader == nullptr)
    {
        sharedReader = new NodeReader();
        sharedReader->init();
    }
    return sharedReader;
}

void NodeReader::destroyInstance()
{
    NodeReader* reader = sharedReader;
    // Cleared before release, so that getInstance cannot return a reader that is being destroyed.
    sharedReader = nullptr;
    if (reader != nullptr)
    {
        reader->release();
    }
}

bool NodeReader::init()
{
    // The keys are compared with "classname" exactly. The creators registered by these three lines
    // receive the entry's "options"; loadWidget receives the whole entry, and readEntry tells them
    // apart by the pointer stored here.
    m_nodeCreators["Node"] = &NodeReader::loadSimpleNode;
    m_nodeCreators["Sprite"] = &NodeReader::loadSprite;
    m_nodeCreators["Particle"] = &NodeReader::loadParticle;
    for (const char* widgetClass : kWidgetClasses)
    {
        m_nodeCreators[widgetClass] = &NodeReader::loadWidget;
    }
    return true;
}

void NodeReader::purge()
{
}

engine2d::SGNode* NodeReader::createNode(const std::string& fileName)
{
    // Must be set before the file is read, since sheet and sprite names are appended to it.
    // loadNodeWithFile on its own leaves the path as it was.
    m_jsonPath = m_recordJsonPath ? folderOf(fileName) : std::string();
    engine2d::extension::setReaderFilePath(m_jsonPath);
    return loadNodeWithFile(fileName);
}

engine2d::SGNode* NodeReader::loadNodeWithFile(const std::string& fileName)
{
    engine2d::SGFileUtils* files = engine2d::SGFileUtils::sharedFileUtils();
    const std::string fullPath = files->fullPathForFilename(fileName);
    // Compared by full path, so different spellings that resolve to one file are caught. If A
    // nests B and B nests A, the second A is refused here; the same file nested twice side by side
    // is allowed, as it has left the set by then.
    if (m_filesBeingRead.count(fullPath) != 0)
    {
        engine2d::SGLogError("NodeReader: %s leads back to itself through nested node files; refused",
                    fileName.c_str());
        return nullptr;
    }
    // A nested file is read from inside readEntry, where the depth is at least 1, so it adds to
    // the counts of the outer read instead of clearing them.
    if (m_depth == 0)
    {
        beginRead(fileName);
    }
    rapidjson::Document document;
    engine2d::SGNode* node = nullptr;
    if (engine2d::extension::readJsonFile(kTimelineReaderName, fullPath, document) ==
        engine2d::extension::JsonFileRead::kParsed)
    {
        // The path is in the set only while the tree is being built, the one step that can open
        // further files.
        m_filesBeingRead.insert(fullPath);
        node = readDocument(document);
        m_filesBeingRead.erase(fullPath);
        // Asked only when no node came back; an empty answer means the cause lies elsewhere and
        // nothing is logged here.
        const std::string cause = node == nullptr ? describeMissingRoot(document) : "";
        if (!cause.empty())
        {
            engine2d::SGLogLoadFailure(kTimelineReaderName, fullPath, cause);
        }
    }
    // The cache takes the same document (null when the file could not be loaded), so the file
    // is read, parsed and logged once.
    ActionTimelineCache::getInstance()->loadAnimationActionWithDocument(fileName, document);
    return node;
}

engine2d::SGNode* NodeReader::loadNodeWithContent(const char* text, size_t length)
{
    if (m_depth == 0)
    {
        beginRead("node file text");
    }
    rapidjson::Document document;
    // Text that is null or does not parse gives null. Unlike a file, text leaves the animation
    // cache untouched, and its entries resolve against whatever JSON path is set.
    if (text == nullptr || !engine2d::extension::parseJsonDocument(document, text, length))
    {
        return nullptr;
    }
    return readDocument(document);
}

void NodeReader::beginRead(const std::string& name)
{
    m_readName = name;
    m_nodesRead = 0;
    m_nestedFilesRead = 0;
    m_isReadCut = false;
}

void NodeReader::cutRead(const char* what, unsigned int bound)
{
    // The flag does two jobs: it keeps the warning to one line per read, and readEntry tests it to
    // turn down the entries that follow, whichever of the two bounds was reached.
    if (!m_isReadCut)
    {
        engine2d::SGLogWarning("NodeReader: %s reads more than %u %s; the read stops there and "
                              "the entries after it are skipped",
                              m_readName.c_str(), bound, what);
    }
    m_isReadCut = true;
}

std::string NodeReader::describeMissingRoot(const rapidjson::Value& document) const
{
    // These checks mirror the first steps of readDocument and readEntry. A new reason for refusing
    // the root there needs its own text here, or a log line of its own.
    const rapidjson::Value& tree = json().getSubDict(document, "nodeTree");
    if (!tree.IsObject())
    {
        return "it has no \"nodeTree\" object";
    }
    const char* className = json().getStringValue(tree, "classname");
    if (className == nullptr)
    {
        return "its \"nodeTree\" has no \"classname\" text";
    }
    if (m_nodeCreators.count(className) == 0)
    {
        return "the root entry's class \"" + std::string(className) +
               "\" is no class the reader makes";
    }
    return "";
}

engine2d::SGNode* NodeReader::readDocument(const rapidjson::Value& document)
{
    // Must come before the tree: loadSprite asks the frame cache first and would otherwise miss
    // the frames of these sheets.
    loadSpriteSheets(document);
    return readEntry(json().getSubDict(document, "nodeTree"), nullptr);
}

engine2d::SGNode* NodeReader::loadNodeWithContent(const std::string& text)
{
    return loadNodeWithContent(text.data(), text.size());
}

void NodeReader::setRecordJsonPath(bool record)
{
    m_recordJsonPath = record;
}

bool NodeReader::isRecordJsonPath() const
{
    return m_recordJsonPath;
}

void NodeReader::setJsonPath(const std::string& path)
{
    m_jsonPath = path;
}

const std::string& NodeReader::getJsonPath() const
{
    return m_jsonPath;
}

void NodeReader::setWidgetBuilder(WidgetBuilder builder)
{
    m_widgetBuilder = std::move(builder);
}

void NodeReader::loadSpriteSheets(const rapidjson::Value& document)
{
    // The two arrays are paired by position: "textures" sets the count, and an extra name in
    // "texturesPng" is never looked at.
    const int count = json().getArrayCount(document, "textures", 0);
    for (int i = 0; i < count; ++i)
    {
        const char* sheet = json().getStringFromArray(document, "textures", i);
        const char* texture = json().getStringFromArray(document, "texturesPng", i);
        if (sheet == nullptr || texture == nullptr)
        {
            engine2d::SGLogWarning("NodeReader: sprite sheet %d has no sheet or texture name; skipped", i);
            continue;
        }
        engine2d::SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
            (m_jsonPath + sheet).c_str(), (m_jsonPath + texture).c_str());
    }
}

engine2d::SGNode* NodeReader::readEntry(const rapidjson::Value& entry, engine2d::SGNode* parent)
{
    const char* className = json().getStringValue(entry, "classname");
    if (className == nullptr)
    {
        return nullptr;
    }
    const auto creator = m_nodeCreators.find(className);
    if (creator == m_nodeCreators.end())
    {
        return nullptr;
    }
    // An entry without a known class has already been turned down and does not count. With the
    // bound at 50000, that many entries are made or tried, and the next one stops the read.
    if (m_nodesRead >= kMaxNodesPerRead)
    {
        cutRead("node entries", kMaxNodesPerRead);
    }
    // Also true when the bound on nested files was reached, so later entries of each class are
    // refused, not just those that name files.
    if (m_isReadCut)
    {
        return nullptr;
    }
    // The root sees depth 0, so 128 levels pass, the last of them seeing 127, and the next level
    // is skipped. A nested file uses two levels: one for the entry that names it and one for its
    // own root.
    if (m_depth >= kMaxDepth)
    {
        engine2d::SGLogWarning("NodeReader: entries nest deeper than %u; the %s entry is skipped",
                    kMaxDepth, className);
        return nullptr;
    }
    const DepthScope depth(m_depth);
    ++m_nodesRead;
    // A widget's creator needs the children as well as the options, so it gets the whole entry.
    const bool isWidgetEntry = creator->second == &NodeReader::loadWidget;
    engine2d::SGNode* node =
        (this->*creator->second)(isWidgetEntry ? entry : json().getSubDict(entry, "options"));
    // Returning before the children are looked at is what drops the whole subtree.
    if (node == nullptr)
    {
        return nullptr;
    }
    // Tested on the object and not on the class name: a nested file whose root is a widget comes
    // here as well, and the "children" of the entry that names the file are then not read.
    if (auto* widget = dynamic_cast<engine2d::ui::Widget*>(node))
    {
        // A widget reads its own children; under a node it needs a touch group to get touches.
        if (parent != nullptr)
        {
            engine2d::ui::TouchGroup* group = engine2d::ui::TouchGroup::create();
            if (group == nullptr)
            {
                return nullptr;
            }
            // The group stands among the siblings in the widget's place, so it needs the widget's
            // order.
            group->setZOrder(widget->getZOrder());
            group->addWidget(widget);
            parent->addChild(group);
        }
        return widget;
    }
    const int count = json().getArrayCount(entry, "children", 0);
    for (int i = 0; i < count; ++i)
    {
        engine2d::SGNode* child = readEntry(json().getSubDictAt(entry, "children", i), node);
        // A child that already has a parent was attached further down, as a widget in a touch
        // group is, and must not be added a second time.
        if (child != nullptr && child->getParent() == nullptr)
        {
            node->addChild(child);
        }
    }
    return node;
}

engine2d::SGNode* NodeReader::loadSimpleNode(const rapidjson::Value& options)
{
    const char* fileName = json().getStringValue(options, "fileName");
    // With a "fileName" the nested file's root becomes this entry's node, and this entry's options
    // are then applied over those the root got from its own file.
    engine2d::SGNode* node =
        fileName != nullptr ? loadNestedFile(fileName) : engine2d::SGNode::create();
    if (node != nullptr)
    {
        initNode(node, options);
    }
    return node;
}

engine2d::SGNode* NodeReader::loadNestedFile(const std::string& fileName)
{
    // Tested before the file is opened: 1000 nested files are tried, and the next one ends the
    // whole read, not just this entry.
    if (m_nestedFilesRead >= kMaxNestedFilesPerRead)
    {
        cutRead("nested node files", kMaxNestedFilesPerRead);
        return nullptr;
    }
    ++m_nestedFilesRead;
    // The nested file's folder serves its own entries only: the entries after it in this
    // file resolve against this file's folder again.
    const std::string jsonPath = m_jsonPath;
    const std::string readerFilePath = engine2d::extension::getReaderFilePath();
    // The name is passed on as written, without the current JSON path in front. createNode
    // replaces both paths, which is why both were saved.
    engine2d::SGNode* node = createNode(fileName);
    m_jsonPath = jsonPath;
    engine2d::extension::setReaderFilePath(readerFilePath);
    return node;
}

engine2d::SGNode* NodeReader::loadSprite(const rapidjson::Value& options)
{
    const char* fileName = json().getStringValue(options, "fileName");
    engine2d::SGSprite* sprite = nullptr;
    // Without a name the sprite is created empty. A name is tried first as a sprite frame, without
    // the folder, and only then as an image file under the JSON path, so a frame wins over a file
    // of the same name.
    if (fileName == nullptr)
    {
        sprite = engine2d::SGSprite::create();
    }
    else if (engine2d::SGSpriteFrame* frame =
                 engine2d::SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(
                     fileName))
    {
        sprite = engine2d::SGSprite::createWithSpriteFrame(frame);
    }
    else
    {
        sprite = engine2d::SGSprite::create((m_jsonPath + fileName).c_str());
    }
    if (sprite == nullptr)
    {
        return nullptr;
    }
    initNode(sprite, options);
    if (json().getBoolValue(options, "flipX", false))
    {
        sprite->setFlipX(true);
    }
    if (json().getBoolValue(options, "flipY", false))
    {
        sprite->setFlipY(true);
    }
    return sprite;
}

engine2d::SGNode* NodeReader::loadParticle(const rapidjson::Value& options)
{
    const char* plistFile = json().getStringValue(options, "plistFile");
    if (plistFile == nullptr)
    {
        engine2d::SGLogWarning("NodeReader: a Particle entry without \"plistFile\" is skipped");
        // Null makes readEntry skip the entry together with its children.
        return nullptr;
    }
    engine2d::SGParticleSystemQuad* particles = engine2d::SGParticleSystemQuad::create(plistFile);
    if (particles != nullptr)
    {
        initNode(particles, options);
    }
    return particles;
}

engine2d::SGNode* NodeReader::loadWidget(const rapidjson::Value& entry)
{
    // Tested first because calling an empty std::function throws.
    return m_widgetBuilder ? m_widgetBuilder(entry) : nullptr;
}

// Most setters run only when the value differs from the default, which keeps what the node already
// has. This matters for the root of a nested file: if its own file gave it a scaleX of 2, an entry
// with scaleX 1 or none leaves it at 2, while an entry with 3 replaces it.
void NodeReader::initNode(engine2d::SGNode* node, const rapidjson::Value& options)
{
    const float x = json().getFloatValue(options, "x", 0.0f);
    const float y = json().getFloatValue(options, "y", 0.0f);
    // One value off zero sets both: x 5 with no y gives (5, 0).
    if (x != 0.0f || y != 0.0f)
    {
        node->setPosition(engine2d::SGPoint(x, y));
    }
    const float scaleX = json().getFloatValue(options, "scaleX", 1.0f);
    if (scaleX != 1.0f)
    {
        node->setScaleX(scaleX);
    }
    const float scaleY = json().getFloatValue(options, "scaleY", 1.0f);
    if (scaleY != 1.0f)
    {
        node->setScaleY(scaleY);
    }
    const float rotation = json().getFloatValue(options, "rotation", 0.0f);
    if (rotation != 0.0f)
    {
        node->setRotation(rotation);
    }
    const float rotationSkewX = json().getFloatValue(options, "rotationSkewX", 0.0f);
    if (rotationSkewX != 0.0f)
    {
        node->setRotationX(rotationSkewX);
    }
    const float rotationSkewY = json().getFloatValue(options, "rotationSkewY", 0.0f);
    if (rotationSkewY != 0.0f)
    {
        node->setRotationY(rotationSkewY);
    }
    const float skewX = json().getFloatValue(options, "skewX", 0.0f);
    if (skewX != 0.0f)
    {
        node->setSkewX(skewX);
    }
    const float skewY = json().getFloatValue(options, "skewY", 0.0f);
    if (skewY != 0.0f)
    {
        node->setSkewY(skewY);
    }
    const float anchorX = json().getFloatValue(options, "anchorPointX", 0.5f);
    const float anchorY = json().getFloatValue(options, "anchorPointY", 0.5f);
    // Here too both go together: anchorPointX 0 alone gives (0, 0.5).
    if (anchorX != 0.5f || anchorY != 0.5f)
    {
        node->setAnchorPoint(engine2d::SGPoint(anchorX, anchorY));
    }
    // Meant for 0 to 255. The cast keeps the low eight bits, so 256 becomes 0, and -1 becomes 255
    // and counts as the default.
    const auto opacity = static_cast<uint8_t>(json().getIntValue(options, "opacity", 255));
    if (opacity != 255)
    {
        node->setOpacity(opacity);
    }
    const engine2d::sgColor3B color{
        static_cast<uint8_t>(json().getIntValue(options, "colorR", 255)),
        static_cast<uint8_t>(json().getIntValue(options, "colorG", 255)),
        static_cast<uint8_t>(json().getIntValue(options, "colorB", 255))};
    // A single channel off 255 sets the whole colour, with the absent channels at 255.
    if (color.r != 255 || color.g != 255 || color.b != 255)
    {
        node->setColor(color);
    }
    const int zOrder = json().getIntValue(options, "ZOrder", 0);
    if (zOrder != 0)
    {
        node->setZOrder(zOrder);
    }
    // An entry without "visible" is hidden: only the literal true keeps the node shown.
    if (!json().getBoolValue(options, "visible", false))
    {
        node->setVisible(false);
    }
    // Set without a test against the default, so the tag and user object of a nested file's root
    // are replaced by those of the entry that names the file. "actionTag" is also the key from
    // which ActionTimelineCache reads a track's tag.
    node->setTag(json().getIntValue(options, "tag", 0));
    node->setUserObject(TimelineActionData::create(json().getIntValue(options, "actionTag", 0)));
}

} // namespace studio::timeline
