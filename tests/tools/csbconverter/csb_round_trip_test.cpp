/*
 * Converts JSON documents to the binary form and back, loads all three versions through the
 * engine's readers and compares text dumps of what was built. everyJsonSource gathers the
 * documents, and the describe functions dump a widget tree, a node tree or the armature data. The
 * fixture's load chooses the reader by the start of the file name and the form by its ending. The
 * readers are shared objects that keep state, so load resets them before each file; otherwise one
 * version's data could show up in the dump of the next.
 */
#include "csbconverter/CsbConverter.h"

#include "armaturewriter/ArmatureLayout.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/text/freetype/FontFaceStore.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/scene/components/scene_components.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/scene/reader/TriggerMng.h"
#include "extension/ui/base/Widget.h"
#include "extension/ui/widgets/Label.h"
#include "extension/uiaction/ActionManager.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "scenewriter/sample_scenes.h"
#include "support/TempFolder.h"
#include "uiwriter/UiLayout.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <typeinfo>

namespace
{

using namespace engine2d;
using csbconverter::CsbConverter;

// A JSON document to convert, and where it comes from.
struct Source
{
    // Shown in the trace of a failed check, so it has to identify one document: a path, a page
    // with an offset, or a fixture's name.
    std::string origin;
    std::string json;
};

// A file that cannot be opened gives an empty text, with no error raised.
std::string readText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The fuzz seeds of the JSON readers of the three formats, the examples of their pages and
// the fixture writers' documents (the sample's card dialog and character among them).
std::vector<Source> everyJsonSource()
{
    std::vector<Source> sources;
    // A missing corpus folder throws from directory_iterator. The order of entries is unspecified,
    // so the number a seed later gets in its file name can differ between machines; the origin
    // identifies it.
    for (const char* corpus : {"gui_reader_json", "scene_json", "armature_json"})
    {
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(FUZZ_CORPUS_DIR) + "/" + corpus))
        {
            sources.push_back({entry.path().string(), readText(entry.path())});
        }
    }
    // Group 1 is the fence's language tag and group 2 the document. The class [^`] also matches
    // line breaks, so one match spans the whole block up to the next backquote; an example with a
    // backquote inside would not match.
    const std::regex example("```(studio-ui-json|studio-scene-json|armature-json)\n([^`]*)```");
    for (const char* page : {"studio-ui.md", "studio-scene.md", "armature.md"})
    {
        // The text needs a name of its own, because the regex iterator keeps iterators into it for
        // the whole loop.
        const std::string text = readText(std::string(FORMAT_PAGES_DIR) + "/" + page);
        for (std::sregex_iterator match(text.begin(), text.end(), example), end; match != end;
             ++match)
        {
            sources.push_back(
                {std::string(page) + " example at offset " + std::to_string(match->position()),
                 (*match)[2].str()});
        }
    }
    // A separate copy, so the plain card dialog written below keeps its default order.
    uiwriter::UiDocumentLayout sizesLast = uiwriter::makeCardDialogLayout();
    sizesLast.designSizeLast = true;
    sources.push_back({"card dialog", uiwriter::writeUiJson(uiwriter::makeCardDialogLayout())});
    // Labels in a font file: a .ttf converts, another font file has no binary form.
    const auto inFontFile = [](const char* font)
    {
        uiwriter::UiDocumentLayout layout = uiwriter::makeCardDialogLayout();
        // Walks the widget tree with an explicit stack of pointers. They stay valid because the
        // walk changes only option texts and never adds or removes a widget.
        std::vector<uiwriter::WidgetLayout*> pending = {&layout.widgetTree};
        while (!pending.empty())
        {
            uiwriter::WidgetLayout* widget = pending.back();
            pending.pop_back();
            for (uiwriter::Field& option : widget->options)
            {
                // Replaces the font of each widget that has a fontName option; other options get
                // their own text back.
                option.text = option.key == "fontName" ? font : option.text;
            }
            for (uiwriter::WidgetLayout& child : widget->children)
            {
                pending.push_back(&child);
            }
        }
        return layout;
    };
    uiwriter::UiDocumentLayout fontFile = inFontFile("card.ttf");
    sources.push_back({"card dialog in a font file", uiwriter::writeUiJson(fontFile)});
    // The same layout is changed after its first form has been written out, so this line must stay
    // between the two calls.
    fontFile.designSizeLast = true;
    sources.push_back({"the same with its design size last", uiwriter::writeUiJson(fontFile)});
    // This document is there to be refused: the test accepts a failure that names card.otf.
    sources.push_back(
        {"card dialog in an OpenType file", uiwriter::writeUiJson(inFontFile("card.otf"))});
    sources.push_back({"dialog with its design size last", uiwriter::writeUiJson(sizesLast)});
    sources.push_back({"wide UI", uiwriter::writeUiJson(uiwriter::makeWideTreeLayout(40))});
    sources.push_back({"legacy UI", uiwriter::writeUiJson(uiwriter::makeLegacyLayout())});
    sources.push_back({"sample scene", scenewriter::sampleSceneJson()});
    sources.push_back({"hero armature", armaturewriter::writeArmatureJson(
                                            armaturewriter::makeSampleArmature(3, 2, 3))});
    sources.push_back({"character armature",
                       armaturewriter::writeArmatureJson(armaturewriter::makeCharacterArmature())});
    return sources;
}

// Gives " name=value", with a leading space so that fields can be chained. Streams print six
// significant digits by default, so 1.0000001 and 1 look the same; this lets tiny float
// differences between the forms pass, and it also limits how fine a difference the test can see.
template <typename Value> std::string field(const char* name, const Value& value)
{
    std::ostringstream out;
    out << ' ' << name << '=' << value;
    return out.str();
}

// Writes one line per widget, parent before children, indented by two spaces a level, so both
// nesting and child order count in the comparison. A null widget becomes "none".
std::string describeWidget(ui::Widget* widget, int depth)
{
    if (widget == nullptr)
    {
        return "none\n";
    }
    std::string text =
        std::string(static_cast<size_t>(depth) * 2, ' ') + widget->getDescription() +
        field("name", widget->getName()) + field("tag", widget->getTag()) +
        field("actionTag", widget->getActionTag()) + field("x", widget->getPositionX()) +
        field("y", widget->getPositionY()) + field("width", widget->getSize().width) +
        field("height", widget->getSize().height) + field("visible", widget->isVisible()) +
        field("children", widget->getChildrenCount());
    if (auto* label = dynamic_cast<ui::Label*>(widget))
    {
        // The face the label is drawn in: the binary reader puts the UI file's folder in front
        // of a system font's name, which the font lookup passes over.
        static const std::unique_ptr<FontFaceStore> fonts = FontFaceStore::create();
        // The store is static: it is made at the first label and serves all later ones. A font
        // without a face prints as "none" instead of being dereferenced.
        const FT_Face face = fonts->faceFor(label->getFontName());
        text += field("font", face != nullptr ? face->family_name : "none") +
                field("text", label->getStringValue());
    }
    text += "\n";
    for (ui::Widget* child : widget->getWidgetChildren())
    {
        text += describeWidget(child, depth + 1);
    }
    return text;
}

// The scene counterpart of describeWidget, with the same order and indentation. typeid of the
// dereferenced node gives its dynamic class; the spelling of that name depends on the compiler,
// which does no harm as dumps are compared only within one run.
std::string describeNode(SGNode* node, int depth)
{
    if (node == nullptr)
    {
        return "none\n";
    }
    std::string text = std::string(static_cast<size_t>(depth) * 2, ' ') + typeid(*node).name() +
                       field("tag", node->getTag()) + field("x", node->getPositionX()) +
                       field("y", node->getPositionY()) + field("z", node->getZOrder()) +
                       field("scaleX", node->getScaleX()) + field("scaleY", node->getScaleY()) +
                       field("rotation", node->getRotation()) +
                       field("visible", node->isVisible()) + "\n";
    SGArray* children = node->getChildren();
    // The array may be null for a node without children, so it is tested before count is called.
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        text += describeNode(static_cast<SGNode*>(children->objectAtIndex(i)), depth + 1);
    }
    return text;
}

// The transform and colour values that bones and frames share through their base class;
// describeArmatures appends them to both kinds of line.
std::string describeBase(const extension::SGBaseData& data)
{
    return field("x", data.x) + field("y", data.y) + field("z", data.zOrder) +
           field("skewX", data.skewX) + field("skewY", data.skewY) + field("scaleX", data.scaleX) +
           field("scaleY", data.scaleY) + field("colour", data.isUseColorInfo) +
           field("a", data.a) + field("r", data.r) + field("g", data.g) + field("b", data.b);
}

// What the data manager holds: armatures with their bones and displays, animations with
// their movements and frames, texture placements.
std::string describeArmatures()
{
    auto* manager = extension::SGArmatureDataManager::sharedArmatureDataManager();
    std::string text;
    // Entries are dumped in the dictionary's own order, unsorted, so two loads match only when
    // they also give the same order.
    for (const SGDictElement& element : *manager->getArmatureDatas())
    {
        const auto* armature = static_cast<extension::SGArmatureData*>(element.getObject());
        text += "armature " + armature->name + field("version", armature->dataVersion) + "\n";
        for (const SGDictElement& entry : armature->boneDataDic)
        {
            const auto* bone = static_cast<extension::SGBoneData*>(entry.getObject());
            text += " bone " + bone->name + field("parent", bone->parentName) +
                    describeBase(*bone) + "\n";
            for (unsigned int i = 0; i < bone->displayDataList.count(); ++i)
            {
                const auto* display =
                    static_cast<extension::SGDisplayData*>(bone->displayDataList.objectAtIndex(i));
                text += "  display" + field("type", display->displayType) +
                        field("name", display->displayName) + "\n";
            }
        }
    }
    for (const SGDictElement& element : *manager->getAnimationDatas())
    {
        const auto* animation = static_cast<extension::SGAnimationData*>(element.getObject());
        text += "animation " + animation->name + "\n";
        // Movements follow the name list, which makes their order part of the comparison too.
        for (const std::string& name : animation->movementNames)
        {
            const extension::SGMovementData* movement = animation->getMovement(name);
            text += " movement " + name + field("duration", movement->duration) +
                    field("loop", movement->loop) + field("easing", movement->tweenEasing) + "\n";
            for (const SGDictElement& entry : movement->movBoneDataDic)
            {
                const auto* bone = static_cast<extension::SGMovementBoneData*>(entry.getObject());
                text += "  bone " + bone->name + field("delay", bone->delay) + "\n";
                for (unsigned int i = 0; i < bone->frameList.count(); ++i)
                {
                    const auto* frame =
                        static_cast<extension::SGFrameData*>(bone->frameList.objectAtIndex(i));
                    text += "   frame" + field("id", frame->frameID) +
                            field("duration", frame->duration) +
                            field("display", frame->displayIndex) +
                            field("event", frame->strEvent) + describeBase(*frame) + "\n";
                }
            }
        }
    }
    // Textures appear by key alone; their other data takes no part in the comparison.
    for (const SGDictElement& element : *manager->getTextureDatas())
    {
        text += "texture " + element.getStringKey() + "\n";
    }
    return text;
}

// Gives each test a sprite scene, a scratch folder that the file utilities search, and readers
// that are cleared again afterwards.
class CsbRoundTripTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        SGFileUtils::purgeFileUtils();
        // With the scratch folder as the search path, the readers find a file that load has
        // written by its bare name, such as "ui0.json".
        SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        // Purged before registering, so the scene components go into a new factory and not on top
        // of what an earlier test left.
        extension::ObjectFactory::purgeFactory();
        extension::registerSceneComponents();
    }

    void TearDown() override
    {
        // The reverse of SetUp: the readers let go of what they hold while the file utilities and
        // the sprite scene still exist, and the base class comes last.
        resetReaders();
        SGFileUtils::purgeFileUtils();
        SpriteSceneTest::TearDown();
    }

    // Drops the shared readers and the armature data, so the next use starts from new ones. Needed
    // between two loads as well as between tests, since describeArmatures dumps everything the
    // manager holds.
    void resetReaders()
    {
        extension::SceneReader::purge();
        extension::ActionManager::purge();
        extension::GUIReader::purge();
        extension::setReaderFilePath("");
        extension::SGArmatureDataManager::purge();
    }

    // What the readers make of the file: the widget tree and design size of a UI file, the
    // node tree of a scene, the data an armature file adds.
    std::string load(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        resetReaders();
        extension::ObjectFactory::purgeFactory();
        extension::registerSceneComponents();
        folder.write(name, bytes);
        // The length check keeps the substr start in range and asks for a stem before the ending:
        // "ui0.csb" is binary, a bare ".csb" is not.
        const bool isBinary = name.size() > 4 && name.substr(name.size() - 4) == ".csb";
        // rfind with position 0 can match only at the start, so this is a prefix test: "ui0b.json"
        // goes to the UI reader.
        if (name.rfind("ui", 0) == 0)
        {
            auto* reader = extension::GUIReader::shareReader();
            // The tree is described before this call returns, so no pointer to it outlives the
            // reset at the start of the next load.
            ui::Widget* root = isBinary ? reader->widgetFromBinaryFile(name.c_str())
                                        : reader->widgetFromJsonFile(name.c_str());
            const SGSize design = reader->getFileDesignSize(name.c_str());
            return field("design", design.width) + field("x", design.height) + "\n" +
                   describeWidget(root, 0);
        }
        if (name.rfind("scene", 0) == 0)
        {
            return describeNode(
                extension::SceneReader::sharedSceneReader()->createNodeWithSceneFile(name), 0);
        }
        // Any other name is taken as an armature file. It returns nothing to describe, so the dump
        // comes from the manager, which was emptied above and holds just this file's data.
        extension::SGArmatureDataManager::sharedArmatureDataManager()->addArmatureFileInfo(name);
        return describeArmatures();
    }

    TempFolder folder;
};

// Each JSON document converts to a binary file and back to JSON, and the readers make the
// same of all three forms; a document the binary form cannot hold is refused with the reason.
TEST_F(CsbRoundTripTest, EveryJsonSeedAndExampleLoadsTheSameInBothForms)
{
    const CsbConverter converter;
    int converted = 0;
    int refused = 0;
    for (const Source& source : everyJsonSource())
    {
        SCOPED_TRACE(source.origin);
        std::vector<uint8_t> binary;
        std::string failure;
        // A refusal is an accepted outcome, but only for one of the reasons below; such a document
        // is counted and not loaded.
        if (!converter.toBinary(source.json, binary, failure))
        {
            // Only a text that does not parse, a legacy UI file and a label in a font file
            // other than a .ttf have no binary form.
            EXPECT_TRUE(failure.rfind("JSON parse error", 0) == 0 ||
                        failure.find("legacy file") != std::string::npos ||
                        failure.find("from the font file \"card.otf\"") != std::string::npos)
                << failure;
            ++refused;
            continue;
        }
        std::string back;
        // A failed ASSERT ends the whole test, leaving later documents unchecked, whereas a failed
        // EXPECT lets the loop go on.
        ASSERT_TRUE(converter.toJson(binary, back, failure)) << failure;
        std::vector<uint8_t> again;
        // Converting the returned JSON again checks the text itself: it may differ from the source
        // in layout, but it must give the same bytes.
        ASSERT_TRUE(converter.toBinary(back, again, failure)) << failure;
        EXPECT_EQ(again, binary) << "the JSON written back converts to the same file";

        // The stem steers load to the right reader, so it must begin with "ui" or "scene" for
        // those two. The kind is found by searching for a telling key, UI first, and a document
        // with neither key counts as a scene.
        const std::string stem = source.json.find("widgetTree") != std::string::npos ? "ui"
                                 : source.json.find("armature_data") != std::string::npos
                                     ? "armature"
                                     : "scene";
        // The number and the added "b" keep all file names distinct: the first converted document,
        // if a UI, is loaded as ui0.json, ui0.csb and ui0b.json.
        const std::string number = std::to_string(converted);
        const std::string fromJson = load(
            stem + number + ".json", std::vector<uint8_t>(source.json.begin(), source.json.end()));
        EXPECT_EQ(load(stem + number + ".csb", binary), fromJson);
        EXPECT_EQ(load(stem + number + "b.json", std::vector<uint8_t>(back.begin(), back.end())),
                  fromJson);
        EXPECT_NE(fromJson.find('\n'), std::string::npos);
        ++converted;
    }
    // Lower bounds, so new seeds need no change here, while a run in which nearly all documents
    // are refused, or hardly any, fails instead of passing with little compared.
    EXPECT_GE(converted, 8);
    EXPECT_GE(refused, 5);
}

} // namespace
