/*
 * Turns a scene entry into one display node and keeps it attached to the owner between onEnter and
 * onExit. Loading resolves the entry's file names to full paths and picks a builder by resource
 * type: 1 for a sprite from a sheet, 0 for a node made from a file. Class name and file extension
 * then decide the kind of node. A builder returns null for a combination it doesn't handle, and a
 * failed load leaves the previously held node in place. Loading attaches nothing, so it has to
 * happen before onEnter for the node to be shown.
 */
#include "extension/scene/components/SGComRender.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/tilemap_parallax_nodes/SGTMXTiledMap.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/json_file.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/scene/components/create_initialized.h"
#include "extension/scene/components/scene_entry.h"
#include "extension/scene/components/scene_files.h"
#include "extension/ui/base/TouchGroup.h"
#include "extension/ui/base/Widget.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

// The file data sits at member 4 of a CSB render entry.
constexpr unsigned int kCsbFileData = 4;
// The armature action's blend settings: the movement's own durations and loop.
constexpr int kMovementDefault = -1;

// The match is case-sensitive and may sit anywhere in the text, so "hero.PNG" doesn't count as a
// ".png" file.
bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// The name of the first armature of a JSON armature file; empty when it has none.
std::string firstArmatureNameInJson(const std::string& path)
{
    // The component's own words lead the one line of a file that cannot be read or parsed.
    const std::string reader = "read json file[" + path + "] error! " + kSceneReaderName;
    rapidjson::Document document;
    // An unreadable file and a parse error both end as an empty name, which makeArmature turns
    // into a null node.
    if (readJsonFile(reader.c_str(), path, document) != JsonFileRead::kParsed)
    {
        return {};
    }
    const JsonHelper& json = sceneJson();
    if (json.getArrayCount(document, "armature_data", 0) < 1)
    {
        return {};
    }
    const char* name =
        json.getStringValue(json.getSubDictAt(document, "armature_data", 0), "name", "");
    // The conversion to std::string copies the text while the document is still alive.
    return name;
}

// The same from a CSB armature file: member "name" of element 0 of member "armature_data".
std::string firstArmatureNameInCsb(const std::string& path)
{
    // Declared before the document, so the bytes outlive the loader that parsed them.
    ByteBuffer bytes = readEditorFile(kSceneReaderName, path);
    CSBLoader document;
    // The root has to be an object, because its members are searched by name below.
    if (bytes.empty() || !document.parse(bytes.data(), bytes.size()) ||
        document.getRootNode()->getType(document) != CSBNode::kObject)
    {
        return {};
    }
    for (const CSBNode& member : CSBChildren(document, *document.getRootNode()))
    {
        if (std::strcmp(member.getName(document), "armature_data") != 0)
        {
            continue;
        }
        const CSBChildren armatures(document, member);
        // Guards the access to armatures[0] below.
        if (armatures.size() == 0)
        {
            return {};
        }
        for (const CSBNode& field : CSBChildren(document, armatures[0]))
        {
            if (std::strcmp(field.getName(document), "name") == 0)
            {
                return field.getValue(document);
            }
        }
        // The first "armature_data" member settles the result; later members aren't searched when
        // its first armature has no name.
        return {};
    }
    return {};
}

} // namespace

SGComRender::SGComRender()
{
    setName("SGComRender");
}

SGComRender::~SGComRender() = default;

SGComRender* SGComRender::create()
{
    return createInitialized<SGComRender>();
}

SGComRender* SGComRender::create(SGNode* node, const char* name)
{
    SGComRender* component = create();
    if (component != nullptr)
    {
        component->setNode(node);
        // Replaces the constructor's name even when the argument is null, so such a component is
        // named "" and not "SGComRender".
        component->setName(name != nullptr ? name : "");
    }
    return component;
}

void SGComRender::onEnter()
{
    if (getOwner() != nullptr && m_node)
    {
        getOwner()->addChild(m_node.get());
    }
}

void SGComRender::onExit()
{
    // A node that was moved to another parent since onEnter is left where it is. After a removal
    // m_node still holds the node, so the next onEnter can add it again.
    if (getOwner() != nullptr && m_node && m_node->getParent() == getOwner())
    {
        getOwner()->removeChild(m_node.get(), true);
    }
}

SGNode* SGComRender::getNode() const
{
    return m_node.get();
}

void SGComRender::setNode(SGNode* node)
{
    // Changes only the held reference and not the owner's children: a node set after onEnter is
    // first added by the next onEnter.
    m_node.reset(node);
}

bool SGComRender::loadFromSceneData(SceneComponentData* data)
{
    SceneEntry entry;
    // CSB entries carry both flags once they are read, so the second test turns away only JSON
    // entries with neither a path nor a sheet.
    if (!readSceneEntry(data, kCsbFileData, entry) || (!entry.hasPath && !entry.hasSheet))
    {
        return false;
    }
    // The name is set before the node is made, so it changes even when the load fails further
    // down.
    setName(entry.name.empty() ? entry.className : entry.name);
    SGFileUtils* files = SGFileUtils::sharedFileUtils();
    // An empty name skips the lookup and stays empty, so the builders' extension tests reject it.
    const std::string path = entry.path.empty() ? "" : files->fullPathForFilename(entry.path);
    const std::string sheet = entry.sheet.empty() ? "" : files->fullPathForFilename(entry.sheet);

    SGNode* node = nullptr;
    // Any other type, such as the -1 of a JSON entry without one, leaves the node null and the
    // load fails.
    if (entry.resourceType == 1)
    {
        node = makeSheetSprite(entry, path, sheet);
    }
    else if (entry.resourceType == 0)
    {
        node = makeFileNode(entry, path);
    }
    if (node == nullptr)
    {
        return false;
    }
    setNode(node);
    return true;
}

SGNode* SGComRender::makeSheetSprite(const SceneEntry& entry, const std::string& path,
                                     const std::string& sheet) const
{
    // The cut is at the first ".plist": "ui/hero.plist" gives position 7 and so the texture
    // "ui/hero.png".
    const size_t plist = sheet.find(".plist");
    if (entry.className != "SGSprite" || plist == std::string::npos)
    {
        return nullptr;
    }
    // The image is the sheet's name with ".png", whatever the sheet itself names.
    const std::string texture = sheet.substr(0, plist) + ".png";
    SGSpriteFrameCache* cache = SGSpriteFrameCache::sharedSpriteFrameCache();
    cache->noteDerivedTexture(kSceneReaderName, sheet, texture);
    // The frames go into the cache first, because the sprite below is made from a frame name
    // alone.
    cache->addSpriteFramesWithFile(sheet.c_str(), texture.c_str());
    return SGSprite::createWithSpriteFrameName(path.c_str());
}

// A class whose file has the wrong extension falls through the remaining tests to the final null,
// as with "SGSprite" and a ".tmx" file.
SGNode* SGComRender::makeFileNode(const SceneEntry& entry, const std::string& path) const
{
    if (entry.className == "SGSprite" && (contains(path, ".png") || contains(path, ".pvr.sgz")))
    {
        return SGSprite::create(path.c_str());
    }
    if (entry.className == "SGTMXTiledMap" && contains(path, ".tmx"))
    {
        return SGTMXTiledMap::create(path.c_str());
    }
    if (entry.className == "SGParticleSystemQuad" && contains(path, ".plist"))
    {
        SGParticleSystemQuad* particles = SGParticleSystemQuad::create(path.c_str());
        if (particles != nullptr)
        {
            // Overrides whatever position the system got from its file, so the effect sits at the
            // owner's origin.
            particles->setPosition(0.0f, 0.0f);
        }
        return particles;
    }
    if (entry.className == "SGArmature")
    {
        return makeArmature(entry, path);
    }
    if (entry.className == "GUIComponent")
    {
        return makeWidgetGroup(path);
    }
    return nullptr;
}

SGNode* SGComRender::makeArmature(const SceneEntry& entry, const std::string& path) const
{
    // Comparing in upper case accepts ".json" and ".Json" alike.
    const std::string extension = upperCaseExtension(path);
    std::string name;
    if (extension == ".JSON" || extension == ".EXPORTJSON")
    {
        name = firstArmatureNameInJson(path);
    }
    else if (extension == ".CSB")
    {
        name = firstArmatureNameInCsb(path);
    }
    // Covers an unknown extension, an unreadable file and a file without a named armature. Nothing
    // has been registered with the data manager at this point.
    if (name.empty())
    {
        return nullptr;
    }
    // Registered before the creation, since create is given only the armature's name and not the
    // file it comes from.
    SGArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(path);
    SGArmature* armature = SGArmature::create(name.c_str());
    if (armature == nullptr)
    {
        return nullptr;
    }
    // An empty action name (CSB entries always carry one) plays nothing.
    if (entry.hasSelectedAction && !entry.selectedAction.empty() &&
        armature->getAnimation() != nullptr)
    {
        armature->getAnimation()->play(entry.selectedAction.c_str(), kMovementDefault,
                                       kMovementDefault, kMovementDefault, EASE_FROM_DATA);
    }
    return armature;
}

SGNode* SGComRender::makeWidgetGroup(const std::string& path) const
{
    const std::string extension = upperCaseExtension(path);
    GUIReader* reader = GUIReader::shareReader();
    ui::Widget* widget = nullptr;
    if (extension == ".JSON" || extension == ".EXPORTJSON")
    {
        widget = reader->widgetFromJsonFile(path.c_str());
    }
    else if (extension == ".CSB")
    {
        widget = reader->widgetFromBinaryFile(path.c_str());
    }
    // Reached with null for an unknown extension as well as for a file the reader can't turn into
    // a widget.
    if (widget == nullptr)
    {
        return nullptr;
    }
    // The display node is the touch group and not the widget itself, so getNode returns the group.
    ui::TouchGroup* group = ui::TouchGroup::create();
    if (group != nullptr)
    {
        group->addWidget(widget);
    }
    return group;
}

} // namespace engine2d::extension
