/*
 * Runs the examples in the format documentation through the program's readers and checks what they
 * produce. SetUp writes the blocks that carry a file name into a temporary folder, so the readers
 * can find shared pictures and sheets there. Then load() picks a loader by the block's format, the
 * loader writes the text or decoded bytes under a numbered name, and most loaders draw the result
 * and compare pixels. An empty string means success and other text says what failed. One test
 * expects success from the pages, the other expects failure from broken input, and both empty the
 * shared caches after each example.
 */
#include "core/actions/SGRepeatForever.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/sprite_actions/SGAnimate.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/tilemap_parallax_nodes/SGTMXLayer.h"
#include "core/tilemap_parallax_nodes/SGTMXTiledMap.h"
#include "docs/format_page_blocks.h"
#include "effects/data/CEffectData.h"
#include "effects/data/CEffectDataCache.h"
#include "effects/node/CEffect.h"
#include "effects/picani/CPicAniCache.h"
#include "effects/xml/CXmlReader.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/scene/components/scene_components.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/sgb/loaders/SGNodeLoaderLibrary.h"
#include "extension/sgb/reader/SGBReader.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/NodeReader.h"
#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionManager.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "package/FileData.h"
#include "package/PackageDiff.h"
#include "package/PackageRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

namespace
{

using namespace engine2d;
using namespace format_pages;

// Gives 0 for a null node and for a node whose child array is null, so callers can test a reader's
// result without checking either first.
unsigned int childCount(SGNode* node)
{
    return node != nullptr && node->getChildren() != nullptr ? node->getChildren()->count() : 0;
}

// A pixel the example must draw: its colour (alpha left out: the scene's layers decide it), or
// with anyInk any colour but the cleared window's.
struct Probe
{
    // Window pixels with y growing upwards: tilesCentredOn() puts the picture's top row at y + 16.
    int x;
    int y;
    engine2d_test::Rgba8 colour;
    // When this is true, colour is not compared at all; whatever stands there is only a filler.
    bool anyInk = false;
};

const engine2d_test::Rgba8 kRed{255, 0, 0, 255};
const engine2d_test::Rgba8 kGreen{0, 255, 0, 255};
const engine2d_test::Rgba8 kBlue{0, 0, 255, 255};
const engine2d_test::Rgba8 kWhite{255, 255, 255, 255};
const engine2d_test::Rgba8 kNothing{0, 0, 0, 0};

// The four squares of "tiles.png" drawn 64 × 64 with their centre at (x, y).
std::vector<Probe> tilesCentredOn(int x, int y)
{
    // Each square is 32 pixels wide, so a probe sits in the middle of its square, 16 pixels from
    // the edges. For a centre of (32, 32) the probes are red (16, 48), green (48, 48), blue (16,
    // 16) and white (48, 16). A picture that is flipped or has its channels swapped fails at least
    // one of them.
    return {{x - 16, y + 16, kRed}, {x + 16, y + 16, kGreen}, {x - 16, y - 16, kBlue},
            {x + 16, y - 16, kWhite}};
}

// Loads examples with the program's readers from a temporary folder that holds the files the
// pages give names (the picture "tiles.png", the sheet "tiles.plist"...), draws what they make
// in the 128 × 128 window and probes its pixels. Each loader answers "" when the example draws
// what its page says, else what went wrong.
class FormatExamplesTest : public engine2d_test::SpriteSceneTest
{
protected:
    // The base fixture goes first. The search path must point at the folder before a loader runs,
    // because the loaders hand most readers bare names such as "example1.json" and the examples
    // name their pictures the same way.
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        SGFileUtils::purgeFileUtils();
        SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        extension::ObjectFactory::purgeFactory();
        extension::registerSceneComponents();
        for (const std::filesystem::path& page : pagePaths(FORMAT_PAGES_DIR))
        {
            // The named blocks of all pages are written before the first example loads, so an
            // example can use a file that a different page gives.
            for (const Block& block : fencedBlocks(readPage(page)))
            {
                if (!block.fileName.empty())
                {
                    SCOPED_TRACE(page.filename().string() + ":" + std::to_string(block.line));
                    // ASSERT leaves SetUp at the first block that is not a valid dump, with the
                    // page and line from the trace in the message.
                    ASSERT_TRUE(writeBlock(block, block.fileName));
                }
            }
        }
        // Most drawing loaders expect the colours of this picture, so its absence is reported here
        // once rather than as a wrong pixel in many examples.
        ASSERT_TRUE(std::filesystem::exists(folder.file("tiles.png")));
    }

    // forgetLoadedFiles() uses the scene and draws a frame, so it must run while the base fixture
    // is still up; the base TearDown therefore comes last. The readers and managers purged in
    // between are shared objects that would otherwise carry state into the next test.
    void TearDown() override
    {
        forgetLoadedFiles();
        extension::SceneReader::purge();
        extension::ActionManager::purge();
        extension::GUIReader::purge();
        studio::timeline::NodeReader::destroyInstance();
        studio::timeline::ActionTimelineCache::destroyInstance();
        extension::ObjectFactory::purgeFactory();
        extension::setReaderFilePath("");
        SGLabelBMFont::purgeCachedData();
        extension::SGArmatureDataManager::purge();
        SGFileUtils::purgeFileUtils();
        SpriteSceneTest::TearDown();
    }

    // Empties every cache a load fills, so that each example draws from its own files alone.
    void forgetLoadedFiles()
    {
        // The nodes leave the scene, with their actions stopped, and a frame runs without them
        // before the caches they drew from are emptied.
        scene->removeAllChildrenWithCleanup(true);
        drawFrame();
        qkfx::CEffectDataCache::purgeForTests();
        qkfx::CPicAniCache::purgeForTests();
        SGLabelBMFont::purgeCachedData();
        extension::SGArmatureDataManager::purge();
        // Animations refer to sprite frames and sprite frames to textures, so these caches are
        // emptied from the user down to what it uses.
        SGAnimationCache::purgeSharedAnimationCache();
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGTextureCache::purgeSharedTextureCache();
    }

    // A hex dump is decoded and stored as bytes; other formats are stored exactly as the page
    // shows them. The result is false only for a dump that does not decode, and then nothing is
    // written.
    bool writeBlock(const Block& block, const std::string& name)
    {
        if (!isHexDump(block.format))
        {
            folder.write(name, std::vector<uint8_t>(block.text.begin(), block.text.end()));
            return true;
        }
        std::vector<uint8_t> bytes;
        if (!hexBytes(block.text, bytes))
        {
            return false;
        }
        folder.write(name, bytes);
        return true;
    }

    // Adds the node to the scene, draws `frames` frames and reads the probes; "" when each
    // shows its colour.
    std::string expectDrawn(SGNode* node, const std::vector<Probe>& probes, int frames = 2)
    {
        // Loaders that check two moments call this twice with the same node, and some add the node
        // themselves before starting its action. A node that has a parent is therefore left where
        // it is.
        if (node->getParent() == nullptr)
        {
            scene->addChild(node);
        }
        // Frames add up over calls, since nothing restarts the actions in between: a check after 2
        // frames followed by one with 9 looks at the state after 11.
        for (int frame = 0; frame < frames; ++frame)
        {
            drawFrame();
        }
        return checkProbes(probes);
    }

    // Stops at the first probe that does not match and saves the frame for inspection. Later
    // probes are not reported, so one message may stand for several wrong pixels.
    std::string checkProbes(const std::vector<Probe>& probes)
    {
        // Allows for rounding in blending and sampling. With an expected 255, a channel of 252
        // passes and 251 fails; for ink, (3, 3, 3) still counts as the cleared window and (4, 0,
        // 0) as drawn.
        constexpr int kTolerance = 3;
        for (const Probe& probe : probes)
        {
            const engine2d_test::Rgba8 seen = readPixel(probe.x, probe.y);
            // The bytes are promoted to int before the subtraction, so 0 - 255 gives -255 rather
            // than wrapping round.
            const auto near = [&](uint8_t a, uint8_t b) { return std::abs(a - b) <= kTolerance; };
            const bool isInk = seen.r > kTolerance || seen.g > kTolerance || seen.b > kTolerance;
            const bool isExpected =
                probe.anyInk ? isInk
                             : near(seen.r, probe.colour.r) && near(seen.g, probe.colour.g) &&
                                   near(seen.b, probe.colour.b);
            if (!isExpected)
            {
                std::ostringstream message;
                message << "the pixel at (" << probe.x << ", " << probe.y << ") is " << seen
                        << ", not " << (probe.anyInk ? std::string("ink") : describe(probe.colour))
                        << "; the frame is " << saveFrame(failureName());
                return message.str();
            }
        }
        return "";
    }

    // Turns the colour into a std::string through its stream operator, so that both branches of
    // the conditional in checkProbes() have the same type.
    static std::string describe(const engine2d_test::Rgba8& colour)
    {
        std::ostringstream text;
        text << colour;
        return text.str();
    }

    // Uses the same number as the example's own file, so "format_example_7" is the frame drawn
    // from "example7" with its extension.
    std::string failureName() const
    {
        return "format_example_" + std::to_string(m_fileNumber);
    }

    using Loader = std::string (FormatExamplesTest::*)(const std::string& text);

    // Looks the format up in a table of member functions and runs the loader on the block's text.
    // A new format needs an entry here; without one its blocks fail, unless isIllustration() makes
    // the page test skip them.
    std::string load(const Block& block)
    {
        static const std::map<std::string, Loader> loaders = {
            {"studio-ui-json", &FormatExamplesTest::loadUiJson},
            {"studio-ui-hex", &FormatExamplesTest::loadUiBinary},
            {"studio-scene-json", &FormatExamplesTest::loadScene},
            {"studio-scene-hex", &FormatExamplesTest::loadSceneBinary},
            {"timeline-json", &FormatExamplesTest::loadTimeline},
            {"sgbi-hex", &FormatExamplesTest::loadSgbi},
            {"effect-xml", &FormatExamplesTest::loadEffect},
            {"picani-xml", &FormatExamplesTest::loadPictureAnimation},
            {"pak-hex", &FormatExamplesTest::loadPak},
            {"pak-diff-hex", &FormatExamplesTest::loadPakDiff},
            {"tmx", &FormatExamplesTest::loadTileMap},
            {"sprite-frames-plist", &FormatExamplesTest::loadSpriteFrames},
            {"particle-plist", &FormatExamplesTest::loadParticles},
            {"animation-plist", &FormatExamplesTest::loadAnimations},
            {"fnt", &FormatExamplesTest::loadBitmapFont},
            {"armature-json", &FormatExamplesTest::loadArmatureJson},
            {"armature-xml", &FormatExamplesTest::loadArmatureXml},
        };
        const auto loader = loaders.find(block.format);
        if (loader == loaders.end())
        {
            // This text is a failure like the others, so a misspelt format on a page shows up in
            // the test instead of being passed over.
            return "no reader for the block format \"" + block.format + "\"";
        }
        // Raised before the loader runs, so that the file it writes and a frame saved on failure
        // share the new number. The first example loaded in a test is number 1, and an unknown
        // format uses up no number.
        ++m_fileNumber;
        // The arrow to second binds more tightly than the member-pointer operator, so the pointer
        // is fetched first. The outer parentheses are required, because a call would otherwise
        // bind before the member pointer is applied.
        return (this->*loader->second)(block.text);
    }

    // Returns the bare name, such as "example3.json", which readers resolve through the search
    // path set in SetUp. Code that opens the file by its full path wraps the name in
    // folder.file().
    std::string writeText(const std::string& extension, const std::string& text)
    {
        const std::string name = "example" + std::to_string(m_fileNumber) + extension;
        folder.write(name, std::vector<uint8_t>(text.begin(), text.end()));
        return name;
    }

    // Writes the dump's bytes; "" when it is no hex dump.
    std::string writeHex(const std::string& extension, const std::string& dump)
    {
        std::vector<uint8_t> bytes;
        // Nothing is written when decoding fails, so each caller must test for the empty name
        // before passing it to a reader.
        if (!hexBytes(dump, bytes))
        {
            return "";
        }
        const std::string name = "example" + std::to_string(m_fileNumber) + extension;
        folder.write(name, bytes);
        return name;
    }

    // Checks only the shape of what a reader returned; the word in what goes into the message.
    // Loaders that draw call this first, so expectDrawn(), which dereferences its node at once,
    // does not receive null.
    static std::string expectChildren(SGNode* node, const char* what)
    {
        if (node == nullptr)
        {
            return std::string("the reader gave no ") + what;
        }
        // A root alone is not enough: the examples describe a tree, and a reader that built the
        // root but lost its contents would otherwise pass.
        return childCount(node) > 0 ? "" : std::string("the ") + what + " has no child";
    }

    // The panel fills the window's bottom-left corner with its colour.
    std::string loadUiJson(const std::string& text)
    {
        const std::string name = writeText(".json", text);
        ui::Widget* root = extension::GUIReader::shareReader()->widgetFromJsonFile(name.c_str());
        const std::string loaded = expectChildren(root, "widget");
        // The probe lies 8 pixels in from both edges of the corner. Drawing happens only when the
        // structure check returned no message.
        return loaded.empty() ? expectDrawn(root, {{8, 8, {40, 80, 40, 255}}}) : loaded;
    }

    // Checks that the binary reader builds a root with children. Unlike loadUiJson() it draws
    // nothing, so the widgets' positions and colours are not tested here.
    std::string loadUiBinary(const std::string& dump)
    {
        const std::string name = writeHex(".csb", dump);
        if (name.empty())
        {
            return "not a hex dump";
        }
        return expectChildren(
            extension::GUIReader::shareReader()->widgetFromBinaryFile(name.c_str()), "widget");
    }

    // "tiles.png" centred on (32, 32) and the sheet's green frame on (96, 96).
    std::string loadScene(const std::string& text)
    {
        const std::string name = writeText(".json", text);
        SGNode* root = extension::SceneReader::sharedSceneReader()->createNodeWithSceneFile(name);
        const std::string loaded = expectChildren(root, "node");
        if (!loaded.empty())
        {
            return loaded;
        }
        std::vector<Probe> probes = tilesCentredOn(32, 32);
        probes.push_back({96, 96, kGreen});
        // This point is 12 pixels left of and above the green frame's centre. A 32-pixel frame
        // reaches 16 pixels each way, so the probe hits only if the frame has about its full size
        // and is centred on (96, 96).
        probes.push_back({84, 108, kGreen});
        return expectDrawn(root, probes);
    }

    // A structure check only, as in loadUiBinary(): the scene is built from the decoded bytes but
    // neither added nor drawn.
    std::string loadSceneBinary(const std::string& dump)
    {
        const std::string name = writeHex(".csb", dump);
        if (name.empty())
        {
            return "not a hex dump";
        }
        return expectChildren(
            extension::SceneReader::sharedSceneReader()->createNodeWithSceneFile(name), "node");
    }

    // "tiles.png" slides right from (32, 64): about halfway after 16 frames.
    std::string loadTimeline(const std::string& text)
    {
        const std::string name = writeText(".json", text);
        // The same file is read twice, here for the node tree and below for the animation that
        // moves it.
        SGNode* root = studio::timeline::NodeReader::getInstance()->createNode(name);
        const std::string nodes = expectChildren(root, "node");
        if (!nodes.empty())
        {
            return nodes;
        }
        studio::timeline::ActionTimeline* action =
            studio::timeline::ActionTimelineCache::getInstance()->createAction(name);
        if (action == nullptr || action->getDuration() <= 0 || action->getTimelines().empty())
        {
            return "the animation has no duration or no timeline";
        }
        // The root joins the scene before its action starts, and runAction() ties the action to
        // the root before the playhead is set to frame 0. expectDrawn() then finds a parent and
        // adds nothing.
        scene->addChild(root);
        root->runAction(action);
        action->gotoFrameAndPlay(0, true);
        // After a single frame the picture has hardly moved, and the probes sit 16 pixels inside
        // their squares, so a small step does not disturb them.
        const std::string start = expectDrawn(root, tilesCentredOn(32, 64), 1);
        if (!start.empty())
        {
            return "at the start, " + start;
        }
        std::vector<Probe> halfway = tilesCentredOn(64, 64);
        // At the start the picture spans x 0 to 64 and y 32 to 96, so this point is red. Centred
        // on (64, 64) it spans x 32 to 96, and the point must be empty. That shows the picture
        // moved rather than being stretched or drawn twice.
        halfway.push_back({8, 80, kNothing});
        const std::string moved = expectDrawn(root, halfway, 16);
        return moved.empty() ? "" : "after 16 frames, " + moved;
    }

    std::string loadSgbi(const std::string& dump)
    {
        const std::string name = writeHex(".sgbi", dump);
        if (name.empty())
        {
            return "not a hex dump";
        }
        // The holder takes over the reference that new created, so the reader stays alive until
        // the function returns, after the node has been drawn.
        Retained<extension::SGBReader> reader =
            Retained<extension::SGBReader>::adopt(
            new extension::SGBReader(extension::SGNodeLoaderLibrary::sharedLoaderLibrary()));
        SGNode* root = reader->load(name);
        if (root == nullptr)
        {
            return "the reader gave no node";
        }
        // The sheet's green frame at (64, 48), tinted (255, 128, 255).
        const engine2d_test::Rgba8 darkGreen{0, 128, 0, 255};
        // Tinting multiplies each channel: green (0, 255, 0) with (255, 128, 255) gives (0, 128,
        // 0). Two probes lie 14 pixels diagonally from the centre, just inside a 32-pixel frame.
        // The last lies 20 pixels to the left, just outside, so a frame drawn too large is caught
        // as well.
        return expectDrawn(root, {{64, 48, darkGreen}, {50, 34, darkGreen}, {78, 62, darkGreen},
                                  {44, 48, kNothing}});
    }

    // Played at (64, 64): "tiles.png" centred there, then after half a second its red square.
    std::string loadEffect(const std::string& text)
    {
        const std::string name = writeText(".xml", text);
        // This object serves only to inspect the parsed file, so that an effect without frames or
        // children gets its own message. The node below is given the file name, not this data.
        Retained<qkfx::CEffectData> data = Retained<qkfx::CEffectData>::adopt(
            new qkfx::CEffectData());
        if (!data->load(name.c_str()))
        {
            return "the effect does not load";
        }
        if (data->getFrames() <= 0 || data->getChildren().empty())
        {
            return "the effect has no frames or no child";
        }
        Retained<qkfx::CEffect> effect = Retained<qkfx::CEffect>::adopt(new qkfx::CEffect());
        if (!effect->init(name.c_str(), nullptr, nullptr))
        {
            return "the effect node does not load the file";
        }
        scene->addChild(effect.get());
        effect->setPosition(64.0f, 64.0f);
        effect->play(0);
        const std::string first = expectDrawn(effect.get(), tilesCentredOn(64, 64));
        if (!first.empty())
        {
            return "the first picture: " + first;
        }
        // By now 32 frames have run. A red square centred on (64, 64) spans 48 to 80 both ways, so
        // (52, 76) is inside it. The point (40, 88) was red in the first picture and must now be
        // empty, which shows that the picture was replaced and not covered.
        const std::string second =
            expectDrawn(effect.get(), {{64, 64, kRed}, {52, 76, kRed}, {40, 88, kNothing}}, 30);
        return second.empty() ? "" : "the second picture: " + second;
    }

    // Every picture of the file, one a second, on a sprite at (64, 64): the example's first is
    // "tiles.png" with its top-left corner there.
    std::string loadPictureAnimation(const std::string& text)
    {
        const std::string name = writeText(".xml", text);
        QKXML::CXmlReader reader;
        reader.load(name.c_str());
        QKXML::CXmlNode root;
        if (!reader.getRoot(root) || root.getInt("pic_count", 0) <= 0)
        {
            return "the file lists no picture";
        }
        // The picture indexes are inclusive and start at 0, so a pic_count of 2 asks for pictures
        // 0 to 1. The count comes from the file itself, and the check above keeps the last index
        // from becoming negative.
        SGAnimation* animation = qkfx::CPicAniCache::getInstance()->animationByName(
            name.c_str(), 0, root.getInt("pic_count", 0) - 1, 1.0f);
        if (animation == nullptr || animation->getFrames()->count() == 0)
        {
            return "the animation has no frame";
        }
        SGSprite* sprite = SGSprite::create();
        sprite->setPosition(64.0f, 64.0f);
        sprite->runAction(SGRepeatForever::create(SGAnimate::create(animation)));
        // A 64 × 64 picture whose top-left corner is at (64, 64) has its centre 32 to the right
        // and 32 below, at (96, 32). Only the default 2 frames are drawn, so this checks the first
        // picture and not the later ones.
        return expectDrawn(sprite, tilesCentredOn(96, 32));
    }

    std::string loadPak(const std::string& dump)
    {
        const std::string name = writeHex(".pak", dump);
        if (name.empty())
        {
            return "not a hex dump";
        }
        // Takes the full path, not the bare name the other readers get.
        PackageRun pak(folder.file(name));
        const int opened = pak.open();
        if (opened != pak::kResultOk)
        {
            return "the pak does not open: result " + std::to_string(opened);
        }
        if (pak.getIndex().empty())
        {
            return "the pak has no entry";
        }
        // An index can be read while an entry's data cannot, so each entry is read in full. The
        // contents are not compared with anything; only the result code counts.
        for (const auto& entry : pak.getIndex())
        {
            ::FileData data;
            const int read = pak.readFile(entry.first, data);
            if (read != pak::kResultOk)
            {
                return "entry \"" + entry.first + "\" does not read: result " +
                       std::to_string(read);
            }
        }
        return "";
    }

    // The example must show both kinds of change. Additions are read through their payload, while
    // for deletions it is enough that the list is not empty.
    std::string loadPakDiff(const std::string& dump)
    {
        const std::string name = writeHex(".diff", dump);
        if (name.empty())
        {
            return "not a hex dump";
        }
        PackageDiff diff(folder.file(name));
        const int opened = diff.open();
        if (opened != pak::kResultOk)
        {
            return "the diff does not open: result " + std::to_string(opened);
        }
        if (diff.getAdditions().empty() || diff.getDeletions().empty())
        {
            return "the diff lacks an addition or a deletion";
        }
        for (const FileHeader& entry : diff.getAdditions())
        {
            ::FileData data;
            if (diff.readPayload(entry, data) != pak::kResultOk)
            {
                return "addition \"" + entry.name + "\" does not read";
            }
        }
        return "";
    }

    std::string loadTileMap(const std::string& text)
    {
        const std::string name = writeText(".tmx", text);
        SGTMXTiledMap* map = SGTMXTiledMap::create(name.c_str());
        if (map == nullptr || childCount(map) == 0)
        {
            return "the reader gave no map or no layer";
        }
        // The array cannot be null here, because childCount() was above 0. Each child must be a
        // tile layer, and a texture of width 0 is treated as a tileset picture that did not load.
        for (SGObject* child : *map->getChildren())
        {
            auto* layer = dynamic_cast<SGTMXLayer*>(child);
            if (layer == nullptr || layer->getTexture()->getPixelsWide() == 0)
            {
                return "a layer has no tileset picture";
            }
            // In a TMX map the tile number 0 marks an empty cell, so the example's layers must
            // fill their first cell.
            if (layer->tileGIDAt(SGPoint(0, 0)) == 0)
            {
                return std::string("layer \"") + layer->getLayerName() + "\" has no tile at 0, 0";
            }
        }
        // The four tiles in the picture's own order: the map shows "tiles.png" again.
        return expectDrawn(map, tilesCentredOn(32, 32));
    }

    // Every frame the sheet names must be in the frame cache.
    std::string loadSpriteFrames(const std::string& text)
    {
        const std::string name = writeText(".plist", text);
        SGSpriteFrameCache* cache = SGSpriteFrameCache::sharedSpriteFrameCache();
        cache->addSpriteFramesWithFile(name.c_str());
        // Reads the sheet a second time as a plain dictionary, so the names it lists can be
        // checked against what the cache took in.
        SGDictionary* sheet = SGDictionary::createWithContentsOfFile(folder.file(name));
        // A missing file, a missing "frames" key and a value of the wrong type all end as null
        // here and share one message.
        auto* frames = sheet != nullptr ? dynamic_cast<SGDictionary*>(sheet->objectForKey("frames"))
                                        : nullptr;
        if (frames == nullptr || frames->count() == 0)
        {
            return "the sheet names no frame";
        }
        for (const SGDictElement& element : *frames)
        {
            if (cache->spriteFrameByName(element.getStrKey()) == nullptr)
            {
                return std::string("frame \"") + element.getStrKey() + "\" is not in the cache";
            }
        }
        // The frames the other examples show: the red and the green square.
        SGSprite* red = SGSprite::createWithSpriteFrameName("card0.png");
        SGSprite* green = SGSprite::createWithSpriteFrameName("card1.png");
        if (red == nullptr || green == nullptr)
        {
            return "the sheet lacks card0.png or card1.png";
        }
        red->setPosition(32.0f, 96.0f);
        green->setPosition(96.0f, 96.0f);
        // Only the red sprite is added here; expectDrawn() adds the green one, and both are drawn
        // together. With 32-pixel frames red spans x 16 to 48 and green 80 to 112, so the probe at
        // (64, 96) checks that the gap stays empty.
        scene->addChild(red);
        return expectDrawn(green, {{32, 96, kRed}, {20, 108, kRed}, {96, 96, kGreen},
                                   {108, 84, kGreen}, {64, 96, kNothing}});
    }

    std::string loadParticles(const std::string& text)
    {
        const std::string name = writeText(".plist", text);
        SGParticleSystemQuad* emitter = SGParticleSystemQuad::create(name.c_str());
        if (emitter == nullptr)
        {
            return "the reader gave no emitter";
        }
        SGDictionary* values = SGDictionary::createWithContentsOfFile(folder.file(name));
        const int total = values->valueForKey("maxParticles")->intValue();
        // The test for a positive total comes first, so a negative count from the file is rejected
        // before the cast could turn it into a huge unsigned number.
        if (total <= 0 || emitter->getTotalParticles() != static_cast<unsigned int>(total))
        {
            return "the emitter holds " + std::to_string(emitter->getTotalParticles()) +
                   " particles, the example " + std::to_string(total);
        }
        if (emitter->getTexture()->getPixelsWide() == 0)
        {
            return "the emitter has no picture";
        }
        // Particles are born at the emitter's position.
        emitter->setPosition(64.0f, 64.0f);
        // The ten frames give the emitter time to release particles. Their exact colour depends on
        // blending and age, so the probe accepts any ink.
        return expectDrawn(emitter, {{64, 64, kNothing, true}}, 10);
    }

    // Every animation must hold the frames it lists; the example's "flip" shows the red frame
    // for 0.1 s, then the green one.
    std::string loadAnimations(const std::string& text)
    {
        const std::string name = writeText(".plist", text);
        SGAnimationCache::sharedAnimationCache()->addAnimationsWithFile(name.c_str());
        SGDictionary* file = SGDictionary::createWithContentsOfFile(folder.file(name));
        auto* animations =
            file != nullptr ? dynamic_cast<SGDictionary*>(file->objectForKey("animations"))
                            : nullptr;
        if (animations == nullptr || animations->count() == 0)
        {
            return "the file names no animation";
        }
        for (const SGDictElement& element : *animations)
        {
            const auto* entry = dynamic_cast<SGDictionary*>(element.getObject());
            const auto* listed =
                entry != nullptr ? dynamic_cast<SGArray*>(entry->objectForKey("frames")) : nullptr;
            SGAnimation* animation =
                SGAnimationCache::sharedAnimationCache()->animationByName(element.getStrKey());
            // The counts are compared because an animation can exist and still be short: if the
            // file lists 2 frames and the cache holds 1, the example fails here, before anything
            // is drawn.
            if (animation == nullptr || listed == nullptr ||
                animation->getFrames()->count() != listed->count())
            {
                return std::string("animation \"") + element.getStrKey() +
                       "\" is missing or lacks frames";
            }
        }
        SGAnimation* flip = SGAnimationCache::sharedAnimationCache()->animationByName("flip");
        if (flip == nullptr)
        {
            return "the file has no animation \"flip\"";
        }
        SGSprite* sprite = SGSprite::create();
        sprite->setPosition(64.0f, 64.0f);
        sprite->runAction(SGAnimate::create(flip));
        const std::string first = expectDrawn(sprite, {{64, 64, kRed}});
        if (!first.empty())
        {
            return "the first frame: " + first;
        }
        // Together with the 2 frames above this makes 11, which must fall after the red frame's
        // 0.1 s.
        const std::string second = expectDrawn(sprite, {{64, 64, kGreen}}, 9);
        return second.empty() ? "" : "the second frame: " + second;
    }

    // A label of the font's first two glyphs, centred at (64, 64): the example cuts them from
    // the red and the green square of "tiles.png".
    std::string loadBitmapFont(const std::string& text)
    {
        const std::string name = writeText(".fnt", text);
        SGBMFontConfiguration* font = loadFontConfiguration(name.c_str());
        if (font == nullptr || font->getCharacterSet()->size() < 2)
        {
            return "the font has fewer than two glyphs";
        }
        // The size check above makes both reads valid. The cast keeps one byte per code, which
        // suits ASCII codes such as 48 for "0"; an example whose first glyphs have higher codes
        // would need them encoded as UTF-8.
        auto code = font->getCharacterSet()->begin();
        std::string glyphs(1, static_cast<char>(*code));
        glyphs += static_cast<char>(*++code);
        SGLabelBMFont* label = SGLabelBMFont::create(glyphs.c_str(), name.c_str());
        if (label == nullptr || childCount(label) < 2 || label->getContentSize().width <= 0)
        {
            return "a label of \"" + glyphs + "\" lays out no glyphs";
        }
        label->setPosition(64.0f, 64.0f);
        // Two glyphs 32 pixels wide make a label 64 wide, spanning x 32 to 96 when centred on 64.
        // The glyph centres are therefore at 48 and 80, and swapped glyphs would swap the colours.
        return expectDrawn(label, {{48, 64, kRed}, {80, 64, kGreen}});
    }

    // The JSON file names its sheet itself.
    std::string loadArmatureJson(const std::string& text)
    {
        return expectArmature(writeText(".json", text));
    }

    // The page loads the sheet before the XML file, which names none.
    std::string loadArmatureXml(const std::string& text)
    {
        // The sheet must be loaded for each example, since forgetLoadedFiles() empties the frame
        // cache after the one before. The file itself comes from a named block that SetUp wrote.
        SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile("tiles.plist");
        return expectArmature(writeText(".xml", text));
    }

    // Every armature the file adds must have bones and an animation with a movement; the
    // example's "dealer", playing "deal" at (64, 64), shows the sheet's red frame there.
    std::string expectArmature(const std::string& name)
    {
        auto* manager = extension::SGArmatureDataManager::sharedArmatureDataManager();
        manager->addArmatureFileInfo(name);
        // This lists what the manager holds, not just what this call added. It stands for this
        // file alone because the manager is purged after each example.
        SGDictionary* armatures = manager->getArmatureDatas();
        if (armatures == nullptr || armatures->count() == 0)
        {
            return "the file adds no armature";
        }
        for (const SGDictElement& element : *armatures)
        {
            const auto* armature = static_cast<extension::SGArmatureData*>(element.getObject());
            // Animation data is looked up under the armature's own name, so a file whose two names
            // differ is reported as lacking movements.
            extension::SGAnimationData* animation =
                manager->getAnimationData(element.getStringKey());
            if (armature->boneDataDic.count() == 0 || animation == nullptr ||
                animation->getMovementCount() == 0)
            {
                return "armature \"" + element.getStringKey() + "\" lacks bones or movements";
            }
        }
        extension::SGArmature* dealer = extension::SGArmature::create("dealer");
        if (dealer == nullptr)
        {
            return "the file has no armature \"dealer\"";
        }
        dealer->setPosition(64.0f, 64.0f);
        dealer->getAnimation()->play("deal");
        // The outer probes lie 4 pixels left of and 10 pixels above and below the centre, inside a
        // 32-pixel frame centred there.
        return expectDrawn(dealer, {{64, 64, kRed}, {60, 74, kRed}, {60, 54, kRed}});
    }

    // As a member it outlives TearDown, so the files still exist while the caches and readers are
    // purged.
    TempFolder folder;
    int m_fileNumber = 0;
};

// Uses EXPECT in the loop, so one failing example does not hide the others. A block that SetUp
// wrote as a named file is also loaded here as an example, unless its format is an illustration.
TEST_F(FormatExamplesTest, EveryExampleOfEveryPageDrawsWhatItsPageSays)
{
    int pages = 0;
    for (const std::filesystem::path& page : pagePaths(FORMAT_PAGES_DIR))
    {
        if (page.filename() == "index.md")
        {
            continue;
        }
        ++pages;
        int examples = 0;
        for (const Block& block : fencedBlocks(readPage(page)))
        {
            if (isIllustration(block.format))
            {
                continue;
            }
            ++examples;
            SCOPED_TRACE(page.filename().string() + ":" + std::to_string(block.line));
            EXPECT_EQ(load(block), "");
            // Runs whether the example passed or failed, so leftover nodes or cached frames cannot
            // make the next example pass or fail.
            forgetLoadedFiles();
        }
        // A page whose blocks are all illustrations, or that has none, would otherwise pass
        // without a check.
        EXPECT_GT(examples, 0) << page << " has no example";
    }
    // Fails when the folder yields no page besides the index; the loop would then have tested
    // nothing.
    EXPECT_GT(pages, 0);
}

// Guards the loaders themselves: one that returned an empty string for everything would satisfy
// the page test, but fails here.
TEST_F(FormatExamplesTest, BrokenExamplesAreCaught)
{
    struct Case
    {
        std::string format;
        std::string text;
    };
    // When a loader gains a check, a case that breaks just that rule belongs here. The first
    // timeline case, for instance, has a node tree but no action, and the font case has one glyph
    // where two are needed.
    const Case cases[] = {
        {"studio-ui-json", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel"}})"},
        {"studio-ui-json", "{ not json"},
        {"timeline-json",
         R"({"nodeTree": {"classname": "Node", "children": [{"classname": "Node"}]}})"},
        {"pak-hex", "51 50 41 4b 00 00 00 14 00 31 2e 30 00 00 00 10 00 00 00"},
        {"pak-hex", "no hex"},
        {"effect-xml", "<effect frames=\"4\"/>"},
        // Loads, but its picture-animation file is missing, so it draws nothing.
        {"effect-xml", R"(<effect frames="30"><picani file="none.xml" end="1" fps="2"/></effect>)"},
        // Fewer pictures than pic_count: an animation without frames.
        {"picani-xml", R"(<p pic_count="2"><q file="tiles.png" width="64" height="64"/></p>)"},
        // A node that draws nothing.
        {"sgbi-hex", "69 62 67 73 0c 00 02 00 06 53 47 4e 6f 64 65 01 02 01 01 01 01 01 01"},
        // A sprite left hidden: without "visible" an entry is not shown.
        {"timeline-json", R"({"nodeTree": {"classname": "Node", "options": {"visible": true},
             "children": [{"classname": "Sprite", "options": {"fileName": "tiles.png",
             "x": 32, "y": 64, "actionTag": 7}}]}, "action": {"duration": 30, "timelines": [
             {"frameType": "PositionFrame", "actionTag": 7, "frames": [
             {"frameIndex": 0, "x": 32, "y": 64}]}]}})"},
        {"studio-ui-xml", "<ui/>"},
        {"tmx", R"(<map orientation="orthogonal" width="2" height="2" tilewidth="32" tileheight="32">
             <tileset firstgid="1" tilewidth="32" tileheight="32"><image source="tiles.png"/>
             </tileset><layer name="short" width="2" height="2"><data encoding="csv">1,2,3</data>
             </layer></map>)"},
        {"tmx", R"(<map orientation="orthogonal" width="1" height="1" tilewidth="32" tileheight="32">
             <tileset firstgid="1" tilewidth="32" tileheight="32"><image source="felt.png"/>
             </tileset><layer name="t" width="1" height="1"><data encoding="csv">1</data>
             </layer></map>)"},
        {"sprite-frames-plist", R"(<plist><dict><key>frames</key><dict><key>a.png</key><dict>
             <key>frame</key><string>{{0,0},{8,8}}</string></dict></dict><key>metadata</key>
             <dict><key>format</key><integer>4</integer><key>textureFileName</key>
             <string>tiles.png</string></dict></dict></plist>)"},
        {"particle-plist", R"(<plist><dict><key>maxParticles</key><integer>5</integer>
             <key>emitterType</key><integer>2</integer></dict></plist>)"},
        {"animation-plist", R"(<plist><dict><key>animations</key><dict><key>flip</key><dict>
             <key>frames</key><array><dict><key>spriteframe</key><string>card9.png</string>
             </dict></array></dict></dict><key>properties</key><dict><key>format</key>
             <integer>2</integer><key>spritesheets</key><array><string>cards.plist</string>
             </array></dict></dict></plist>)"},
        {"armature-json", R"({"armature_data": [{"name": "a", "bone_data": [{"name": "b"}]}]})"},
        {"armature-xml", "<skeleton><armatures><armature name=\"a\"/></armatures></skeleton>"},
        {"fnt", "common lineHeight=32\nchar id=48 x=0 y=0 width=32 height=32 xadvance=32\n"},
    };
    for (const Case& example : cases)
    {
        SCOPED_TRACE(example.format + ": " + example.text);
        Block block;
        block.format = example.format;
        block.text = example.text;
        // Any message counts. The reason is not compared, so a case may be caught by an earlier
        // check than the one it was written for.
        EXPECT_NE(load(block), "");
        forgetLoadedFiles();
    }
}

} // namespace
