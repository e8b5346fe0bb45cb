/*
 * Builds a node tree from a scene file in JSON or CSB form and then passes the scene's triggers to
 * TriggerMng. The file extension picks the form, and both forms follow the same steps for a game
 * object: load its components, settle which node it becomes, apply the entry's properties, attach
 * the components, then recurse into the children. Loading comes first because a render component
 * can supply the node itself. The attach mode and the watched root are kept in the reader between
 * calls, so a new scene read replaces what getNodeByTag searches.
 */
#include "extension/scene/reader/SceneReader.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/node/SGNode.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/editor_format/json_file.h"
#include "extension/scene/components/SGComRender.h"
#include "extension/scene/components/scene_components.h"
#include "extension/scene/components/scene_files.h"
#include "extension/scene/reader/TriggerMng.h"
#include "extension/scene/reader/factory_ownership.h"
#include "sound/SimpleAudioEngine.h"

#include <cstdlib>
#include <cstring>

namespace engine2d::extension
{

namespace
{

// Positions in a CSB scene: the root's children, triggers and components, a child object's
// class name, children and components, a component's class name.
constexpr unsigned int kCsbRootChildren = 11;
constexpr unsigned int kCsbRootComponents = 15;
constexpr unsigned int kCsbClassName = 1;
constexpr unsigned int kCsbChildren = 12;
constexpr unsigned int kCsbComponents = 13;

// Set by sharedSceneReader and cleared by the destructor or purge; readers made directly do not
// touch it.
SceneReader* g_sharedReader = nullptr;

const JsonHelper& json()
{
    static const JsonHelper helper;
    return helper;
}

// An entry without a class name arrives here as null, which strcmp must not be given.
bool isGameObjectClass(const char* className)
{
    return className != nullptr && std::strcmp(className, "SGNode") == 0;
}

// The member at the position when it has the name; null otherwise.
const CSBNode* namedMember(const CSBLoader& document, const CSBChildren& members,
                           unsigned int position, const char* name)
{
    // The size test has to come first, so that a short entry is not indexed past its end.
    if (members.size() <= position || std::strcmp(members[position].getName(document), name) != 0)
    {
        return nullptr;
    }
    return &members[position];
}

// Sets every property, with a default for an absent one. Where the node is a render component's
// display node, the defaults therefore replace its own values: without "scalex" its horizontal
// scale becomes 1.
void applyJsonProperties(SGNode* node, const rapidjson::Value& entry)
{
    node->setPosition(json().getFloatValue(entry, "x", 0.0f),
                      json().getFloatValue(entry, "y", 0.0f));
    node->setVisible(json().getIntValue(entry, "visible", 1) != 0);
    node->setTag(json().getIntValue(entry, "objecttag", -1));
    node->setZOrder(json().getIntValue(entry, "zorder", 0));
    node->setScaleX(json().getFloatValue(entry, "scalex", 1.0f));
    node->setScaleY(json().getFloatValue(entry, "scaley", 1.0f));
    node->setRotation(json().getFloatValue(entry, "rotation", 0.0f));
}

// Only the members present are applied; the node keeps its own defaults for the rest.
void applyCsbProperties(SGNode* node, const CSBLoader& document, const CSBNode& entry)
{
    // Properties are matched by name, not by position, so their order is free and members with
    // other names are passed over.
    for (const CSBNode& member : CSBChildren(document, entry))
    {
        const std::string name = member.getName(document);
        const char* value = member.getValue(document);
        if (name == "x")
        {
            node->setPositionX(static_cast<float>(std::atof(value)));
        }
        else if (name == "y")
        {
            node->setPositionY(static_cast<float>(std::atof(value)));
        }
        else if (name == "visible")
        {
            // Any non-zero number shows the node. Text that does not start with a number reads as
            // 0 and hides it, so "1" shows and "true" hides.
            node->setVisible(std::atoi(value) != 0);
        }
        else if (name == "objecttag")
        {
            node->setTag(std::atoi(value));
        }
        else if (name == "zorder")
        {
            node->setZOrder(std::atoi(value));
        }
        else if (name == "scalex")
        {
            node->setScaleX(static_cast<float>(std::atof(value)));
        }
        else if (name == "scaley")
        {
            node->setScaleY(static_cast<float>(std::atof(value)));
        }
        else if (name == "rotation")
        {
            node->setRotation(static_cast<float>(std::atof(value)));
        }
    }
}

} // namespace

// The components of one entry that accepted their data, in order; the render component (the
// last one the entry lists) apart.
struct SceneReader::Components
{
    std::vector<Retained<SGComponent>> others;
    Retained<SGComRender> render;

    // Creates the component, lets it read its data and files it only if it accepts. Both forms end
    // up here; they differ just in which pointers of the data are filled.
    void load(const std::string& className, SceneComponentData& data)
    {
        SGObject* object = ObjectFactory::sharedFactory()->createComponentByClassName(className);
        auto* component = dynamic_cast<SGComponent*>(object);
        if (component == nullptr)
        {
            // Reached for an unknown class, where the object is null, and for an object that is no
            // component.
            letGoOfFactoryObject(object);
            return;
        }
        if (!component->loadFromSceneData(&data))
        {
            return;
        }
        if (auto* render = dynamic_cast<SGComRender*>(component))
        {
            // A later render component takes the place of an earlier one, but only once it has
            // accepted its data; one that refuses leaves the earlier in place.
            this->render.reset(render);
        }
        else
        {
            others.emplace_back(component);
        }
    }

    void loadJson(const rapidjson::Value& entry)
    {
        const int count = json().getArrayCount(entry, "components", 0);
        for (int i = 0; i < count; ++i)
        {
            const rapidjson::Value& element = json().getSubDictAt(entry, "components", i);
            // A null element ends the whole list, while an element without a class name is merely
            // skipped.
            if (element.IsNull())
            {
                break;
            }
            const char* className = json().getStringValue(element, "classname");
            if (className != nullptr)
            {
                SceneComponentData data;
                // The data only points at the entry, which stays valid for the length of the load
                // call.
                data.jsonEntry = &element;
                load(className, data);
            }
        }
    }

    void loadCsb(const CSBLoader& document, const CSBNode* list)
    {
        // Null means that the entry has no member called "components" at the expected position,
        // which counts as an empty list.
        if (list == nullptr)
        {
            return;
        }
        for (const CSBNode& element : CSBChildren(document, *list))
        {
            const CSBNode* className =
                namedMember(document, CSBChildren(document, element), kCsbClassName, "classname");
            if (className != nullptr)
            {
                SceneComponentData data;
                data.csbEntry = &element;
                data.csbDocument = &document;
                load(className->getValue(document), data);
            }
        }
    }

    // For a child object this must follow attachObject, which may still move the render component
    // into the list walked here.
    void attachTo(SGNode* node)
    {
        for (const Retained<SGComponent>& component : others)
        {
            node->addComponent(component.get());
        }
    }
};

// Registering here means that the component classes are known to the factory before this reader
// can read a scene.
SceneReader::SceneReader()
{
    registerSceneComponents();
}

// A script may delete the shared reader: the next sharedSceneReader then makes a new one.
SceneReader::~SceneReader()
{
    // Destroying some other reader must leave the shared one registered.
    if (g_sharedReader == this)
    {
        g_sharedReader = nullptr;
    }
}

SceneReader* SceneReader::sharedSceneReader()
{
    if (g_sharedReader == nullptr)
    {
        g_sharedReader = new SceneReader();
    }
    return g_sharedReader;
}

const char* SceneReader::sceneReaderVersion()
{
    return "1.2.0.0";
}

SGNode* SceneReader::createNodeWithSceneFile(const std::string& fileName, int attachMode)
{
    // Upper case makes the comparison independent of spelling: "map.Json" gives ".JSON".
    const std::string extension = upperCaseExtension(fileName);
    if (extension != ".JSON" && extension != ".CSB")
    {
        const std::string reader =
            "read json file extension [" + fileName + "] error! " + kSceneReaderName;
        SGLogLoadFailure(reader.c_str(), fileName, "the extension is neither .json nor .csb");
        return nullptr;
    }
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    // Kept in a member because attachObject needs it deep in the recursion. A refused extension
    // returns earlier and leaves the previous mode.
    m_attachMode = attachMode;
    return extension == ".JSON" ? readJsonScene(fullPath) : readCsbScene(fullPath);
}

SGNode* SceneReader::readJsonScene(const std::string& fullPath)
{
    rapidjson::Document document;
    // A failed read returns before m_root changes, so getNodeByTag goes on searching the previous
    // scene.
    if (readJsonFile(kSceneReaderName, fullPath, document) != JsonFileRead::kParsed)
    {
        return nullptr;
    }
    SGNode* root = buildJsonObject(document, nullptr, 0);
    if (root == nullptr)
    {
        const char* className = json().getStringValue(document, "classname");
        // At depth 0 the nesting limit cannot be the cause, so the class name is the only reason
        // left to report.
        SGLogLoadFailure(kSceneReaderName, fullPath,
                         className == nullptr
                             ? std::string("the root has no \"classname\" text")
                             : "the root's class \"" + std::string(className) +
                                   "\" is no game object (\"SGNode\")");
    }
    // A null root is stored too; after that getNodeByTag finds nothing instead of searching the
    // earlier scene.
    m_root.reset(root);
    // Triggers are read even when the root is no game object.
    TriggerMng::getInstance()->parse(document);
    return root;
}

SGNode* SceneReader::readCsbScene(const std::string& fullPath)
{
    ByteBuffer bytes = readEditorFile(kSceneReaderName, fullPath);
    CSBLoader document;
    if (bytes.empty())
    {
        return nullptr;
    }
    if (!document.parse(bytes.data(), bytes.size()))
    {
        SGLogLoadFailure(kSceneReaderName, fullPath,
                         "damaged binary container: " + document.getFailure());
        return nullptr;
    }
    const CSBNode& entry = *document.getRootNode();
    const CSBChildren members(document, entry);
    // The root's class name is not checked in this form; it has to be an object with at least one
    // member.
    if (entry.getType(document) != CSBNode::kObject || members.size() == 0)
    {
        SGLogLoadFailure(kSceneReaderName, fullPath,
                         "the root is no game object: an object with its members at the "
                         "positions of the binary form");
        return nullptr;
    }
    SGNode* root = SGNode::create();
    m_root.reset(root);
    Components components;
    // The root keeps its components at position 15, whereas a child object keeps them at 13.
    components.loadCsb(document, namedMember(document, members, kCsbRootComponents, "components"));
    applyCsbProperties(root, document, entry);
    components.attachTo(root);
    if (members.size() > kCsbRootChildren)
    {
        // The root counts as depth 0, so its children start at 1.
        for (const CSBNode& child : CSBChildren(document, members[kCsbRootChildren]))
        {
            buildCsbObject(document, child, root, 1);
        }
    }
    TriggerMng::getInstance()->parseBinary(document, entry);
    return root;
}

// Builds the entry and everything below it. A null result means that the entry was left out
// together with its whole subtree; its siblings are still built.
SGNode* SceneReader::buildJsonObject(const rapidjson::Value& entry, SGNode* parent, int depth)
{
    if (!isGameObjectClass(json().getStringValue(entry, "classname")))
    {
        return nullptr;
    }
    // The test is strict: an object at depth 256 is still built and one at 257 is not.
    if (depth > kMaxDepth)
    {
        SGLogError("scene reader: game objects nested deeper than %d levels are left out",
                   kMaxDepth);
        return nullptr;
    }
    // Only the root gets its node here. A child has to wait for its components, since one of them
    // may provide the node.
    SGNode* node = parent == nullptr ? SGNode::create() : nullptr;
    Components components;
    components.loadJson(entry);
    if (parent != nullptr)
    {
        node = attachObject(components, parent);
    }
    // Applied after attachObject so that the values land on the final node, whichever one that is.
    applyJsonProperties(node, entry);
    components.attachTo(node);
    const int count = json().getArrayCount(entry, "gameobjects", 0);
    for (int i = 0; i < count; ++i)
    {
        const rapidjson::Value& child = json().getSubDictAt(entry, "gameobjects", i);
        if (child.IsNull())
        {
            break;
        }
        // The result can be ignored: the child has already been added to this node by
        // attachObject.
        buildJsonObject(child, node, depth + 1);
    }
    return node;
}

// The CSB counterpart of buildJsonObject, for children only: the parent must not be null, because
// attachObject adds to it unchecked.
SGNode* SceneReader::buildCsbObject(const CSBLoader& document, const CSBNode& entry, SGNode* parent,
                                    int depth)
{
    const CSBChildren members(document, entry);
    const CSBNode* className = namedMember(document, members, kCsbClassName, "classname");
    if (className == nullptr || !isGameObjectClass(className->getValue(document)))
    {
        return nullptr;
    }
    if (depth > kMaxDepth)
    {
        SGLogError("scene reader: game objects nested deeper than %d levels are left out",
                   kMaxDepth);
        return nullptr;
    }
    Components components;
    components.loadCsb(document, namedMember(document, members, kCsbComponents, "components"));
    SGNode* node = attachObject(components, parent);
    applyCsbProperties(node, document, entry);
    components.attachTo(node);
    if (members.size() > kCsbChildren)
    {
        for (const CSBNode& child : CSBChildren(document, members[kCsbChildren]))
        {
            buildCsbObject(document, child, node, depth + 1);
        }
    }
    return node;
}

SGNode* SceneReader::attachObject(Components& components, SGNode* parent) const
{
    SGNode* node = nullptr;
    if (m_attachMode != 0 && components.render && components.render->getNode() != nullptr)
    {
        // The display node is the game object itself; the component is not kept.
        const Retained<SGNode> held(components.render->getNode());
        // The held reference bridges the hand-over: the component lets go of the node before the
        // parent has taken it.
        components.render->setNode(nullptr);
        components.render.reset();
        parent->addChild(held.get());
        return held.get();
    }
    node = SGNode::create();
    if (components.render)
    {
        // From here on it is an ordinary component, attached after the others wherever the entry
        // listed it. This covers mode 0 and a render component without a display node.
        components.others.emplace_back(components.render.get());
        components.render.reset();
    }
    parent->addChild(node);
    return node;
}

// The root itself is tested as well. When several nodes share the tag, the first in traversal
// order wins.
SGNode* SceneReader::getNodeByTag(int tag) const
{
    SGNode* root = m_root.get();
    if (root == nullptr)
    {
        return nullptr;
    }
    // Depth first in child order, each node before its children, without recursion.
    std::vector<SGNode*> pending{root};
    // The vector serves as a stack. For a root with children A and B, B is pushed before A, so A
    // and all its descendants are visited before B.
    while (!pending.empty())
    {
        SGNode* node = pending.back();
        pending.pop_back();
        if (node->getTag() == tag)
        {
            return node;
        }
        if (SGArray* children = node->getChildren())
        {
            // Counting down to 1 and indexing with i - 1 keeps the unsigned counter from wrapping
            // below zero, also for an empty list.
            for (unsigned int i = children->count(); i > 0; --i)
            {
                pending.push_back(static_cast<SGNode*>(children->objectAtIndex(i - 1)));
            }
        }
    }
    return nullptr;
}

// Pointers obtained earlier from sharedSceneReader or TriggerMng::getInstance must not be used
// after this call.
void SceneReader::purge()
{
    JsonHelper::purgeHelper();
    TriggerMng::destroyInstance();
    sound::SimpleAudioEngine::end();
    delete g_sharedReader;
    g_sharedReader = nullptr;
}

} // namespace engine2d::extension
