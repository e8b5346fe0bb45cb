#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/png_writer.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/tilemap_parallax_nodes/SGTMXLayer.h"
#include "core/tilemap_parallax_nodes/SGTMXTiledMap.h"
#include "effects/data/CEffectData.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGMovementData.h"
#include "extension/reader/format/ObjectFactory.h"
#include "extension/reader/format/reader_file_path.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/scene/components/scene_components.h"
#include "extension/sgb/loaders/SGNodeLoaderLibrary.h"
#include "extension/sgb/reader/SGBReader.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/NodeReader.h"
#include "extension/uiaction/ActionManager.h"
#include "extension/ui/base/Widget.h"
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"
#include "package/FileData.h"
#include "package/PackageDiff.h"
#include "package/PackageRun.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace
{

using namespace engine2d;

// A fenced block of a page: its info string, its text and the line its fence opens on.
struct Block
{
    std::string format;
    std::string text;
    int line = 0;
};

std::vector<Block> fencedBlocks(const std::string& page)
{
    std::vector<Block> blocks;
    std::istringstream lines(page);
    std::string line;
    int number = 0;
    Block* open = nullptr;
    while (std::getline(lines, line))
    {
        ++number;
        if (line.rfind("```", 0) == 0)
        {
            if (open != nullptr)
            {
                open = nullptr;
                continue;
            }
            blocks.push_back(Block{line.substr(3), std::string(), number});
            open = &blocks.back();
            continue;
        }
        if (open != nullptr)
        {
            open->text += line + "\n";
        }
    }
    return blocks;
}

// The bytes of a hex dump: pairs of hex digits, each line optionally led by an offset that
// ends in ':'.
bool hexBytes(const std::string& dump, std::vector<uint8_t>& bytes)
{
    std::istringstream lines(dump);
    std::string line;
    while (std::getline(lines, line))
    {
        const size_t colon = line.find(':');
        std::istringstream words(colon == std::string::npos ? line : line.substr(colon + 1));
        std::string word;
        while (words >> word)
        {
            if (word.size() != 2 || !std::isxdigit(static_cast<unsigned char>(word[0])) ||
                !std::isxdigit(static_cast<unsigned char>(word[1])))
            {
                return false;
            }
            bytes.push_back(static_cast<uint8_t>(std::stoi(word, nullptr, 16)));
        }
    }
    return !bytes.empty();
}

unsigned int childCount(SGNode* node)
{
    return node != nullptr && node->getChildren() != nullptr ? node->getChildren()->count() : 0;
}

// Blocks that show commands or layouts rather than a file.
bool isIllustration(const std::string& format)
{
    return format == "sh" || format == "lua" || format == "text";
}

std::string readPage(const std::filesystem::path& path)
{
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// Loads examples with the program's readers from a temporary folder that also holds
// "tiles.png", the 64 × 64 picture the examples may refer to. Each loader answers "" when the
// example reads as a real object, else what went wrong.
class FormatExamplesTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        SGFileUtils::purgeFileUtils();
        SGFileUtils::sharedFileUtils()->setSearchPaths({folder.getPath()});
        extension::ObjectFactory::purgeFactory();
        extension::registerSceneComponents();
        const std::vector<uint8_t> pixels(64 * 64 * 4, 200);
        ASSERT_TRUE(writePngRgba8(folder.file("tiles.png"), pixels.data(), 64, 64));
    }

    void TearDown() override
    {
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

    using Loader = std::string (FormatExamplesTest::*)(const std::string& text);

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
            return "no reader for the block format \"" + block.format + "\"";
        }
        ++m_fileNumber;
        return (this->*loader->second)(block.text);
    }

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
        if (!hexBytes(dump, bytes))
        {
            return "";
        }
        const std::string name = "example" + std::to_string(m_fileNumber) + extension;
        folder.write(name, bytes);
        return name;
    }

    static std::string expectChildren(SGNode* node, const char* what)
    {
        if (node == nullptr)
        {
            return std::string("the reader gave no ") + what;
        }
        return childCount(node) > 0 ? "" : std::string("the ") + what + " has no child";
    }

    std::string loadUiJson(const std::string& text)
    {
        const std::string name = writeText(".json", text);
        return expectChildren(
            extension::GUIReader::shareReader()->widgetFromJsonFile(name.c_str()), "widget");
    }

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

    std::string loadScene(const std::string& text)
    {
        const std::string name = writeText(".json", text);
        return expectChildren(
            extension::SceneReader::sharedSceneReader()->createNodeWithSceneFile(name), "node");
    }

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

    std::string loadTimeline(const std::string& text)
    {
        const std::string name = writeText(".json", text);
        const std::string nodes = expectChildren(
            studio::timeline::NodeReader::getInstance()->createNode(name), "node");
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
        return "";
    }

    std::string loadSgbi(const std::string& dump)
    {
        const std::string name = writeHex(".sgbi", dump);
        if (name.empty())
        {
            return "not a hex dump";
        }
        Retained<extension::SGBReader> reader =
            Retained<extension::SGBReader>::adopt(
            new extension::SGBReader(extension::SGNodeLoaderLibrary::sharedLoaderLibrary()));
        // A document's smallest complete form is one node without children.
        return reader->load(name) != nullptr ? "" : "the reader gave no node";
    }

    std::string loadEffect(const std::string& text)
    {
        const std::string name = writeText(".xml", text);
        Retained<qkfx::CEffectData> data = Retained<qkfx::CEffectData>::adopt(
            new qkfx::CEffectData());
        if (!data->load(name.c_str()))
        {
            return "the effect does not load";
        }
        return data->getFrames() > 0 && !data->getChildren().empty()
                   ? ""
                   : "the effect has no frames or no child";
    }

    std::string loadPak(const std::string& dump)
    {
        const std::string name = writeHex(".pak", dump);
        if (name.empty())
        {
            return "not a hex dump";
        }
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
        for (SGObject* child : *map->getChildren())
        {
            auto* layer = dynamic_cast<SGTMXLayer*>(child);
            if (layer == nullptr || layer->getTexture()->getPixelsWide() == 0)
            {
                return "a layer has no tileset picture";
            }
            if (layer->tileGIDAt(SGPoint(0, 0)) == 0)
            {
                return std::string("layer \"") + layer->getLayerName() + "\" has no tile at 0, 0";
            }
        }
        return "";
    }

    // Every frame the sheet names must be in the frame cache.
    std::string loadSpriteFrames(const std::string& text)
    {
        const std::string name = writeText(".plist", text);
        SGSpriteFrameCache* cache = SGSpriteFrameCache::sharedSpriteFrameCache();
        cache->addSpriteFramesWithFile(name.c_str());
        SGDictionary* sheet = SGDictionary::createWithContentsOfFile(folder.file(name));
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
        return "";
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
        if (total <= 0 || emitter->getTotalParticles() != static_cast<unsigned int>(total))
        {
            return "the emitter holds " + std::to_string(emitter->getTotalParticles()) +
                   " particles, the example " + std::to_string(total);
        }
        return emitter->getTexture()->getPixelsWide() > 0 ? "" : "the emitter has no picture";
    }

    // The example names "cards.plist": the sheet of the sprite-sheet example.
    std::string loadAnimations(const std::string& text)
    {
        for (const Block& block : fencedBlocks(readPage(FORMAT_PAGES_DIR "/plist.md")))
        {
            if (block.format == "sprite-frames-plist")
            {
                folder.write("cards.plist", std::vector<uint8_t>(block.text.begin(),
                                                                 block.text.end()));
                break;
            }
        }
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
            if (animation == nullptr || listed == nullptr ||
                animation->getFrames()->count() != listed->count())
            {
                return std::string("animation \"") + element.getStrKey() +
                       "\" is missing or lacks frames";
            }
        }
        return "";
    }

    // A label of the font's first glyph lays that glyph out from the font's picture.
    std::string loadBitmapFont(const std::string& text)
    {
        const std::string name = writeText(".fnt", text);
        SGBMFontConfiguration* font = loadFontConfiguration(name.c_str());
        if (font == nullptr || font->getCharacterSet()->empty())
        {
            return "the font has no glyph";
        }
        const std::string glyph(1, static_cast<char>(*font->getCharacterSet()->begin()));
        SGLabelBMFont* label = SGLabelBMFont::create(glyph.c_str(), name.c_str());
        if (label == nullptr || childCount(label) == 0 || label->getContentSize().width <= 0)
        {
            return "a label of \"" + glyph + "\" lays out no glyph";
        }
        return label->getTexture()->getPixelsWide() > 0 ? "" : "the font has no picture";
    }

    std::string loadArmatureJson(const std::string& text)
    {
        return expectArmature(writeText(".json", text));
    }

    std::string loadArmatureXml(const std::string& text)
    {
        return expectArmature(writeText(".xml", text));
    }

    // Every armature the file adds must have bones and an animation with a movement.
    static std::string expectArmature(const std::string& name)
    {
        auto* manager = extension::SGArmatureDataManager::sharedArmatureDataManager();
        manager->addArmatureFileInfo(name);
        SGDictionary* armatures = manager->getArmatureDatas();
        if (armatures == nullptr || armatures->count() == 0)
        {
            return "the file adds no armature";
        }
        for (const SGDictElement& element : *armatures)
        {
            const auto* armature = static_cast<extension::SGArmatureData*>(element.getObject());
            extension::SGAnimationData* animation =
                manager->getAnimationData(element.getStringKey());
            if (armature->boneDataDic.count() == 0 || animation == nullptr ||
                animation->getMovementCount() == 0)
            {
                return "armature \"" + element.getStringKey() + "\" lacks bones or movements";
            }
        }
        return "";
    }

    TempFolder folder;
    int m_fileNumber = 0;
};

TEST_F(FormatExamplesTest, EveryExampleOfEveryPageLoads)
{
    int pages = 0;
    for (const auto& entry : std::filesystem::directory_iterator(FORMAT_PAGES_DIR))
    {
        if (entry.path().extension() != ".md" || entry.path().filename() == "index.md")
        {
            continue;
        }
        ++pages;
        int examples = 0;
        for (const Block& block : fencedBlocks(readPage(entry.path())))
        {
            if (isIllustration(block.format))
            {
                continue;
            }
            ++examples;
            SCOPED_TRACE(entry.path().filename().string() + ":" + std::to_string(block.line));
            EXPECT_EQ(load(block), "");
        }
        EXPECT_GT(examples, 0) << entry.path() << " has no example";
    }
    EXPECT_GT(pages, 0);
}

TEST_F(FormatExamplesTest, BrokenExamplesAreCaught)
{
    const Block cases[] = {
        {"studio-ui-json", R"({"version": "1.6.0.0", "widgetTree": {"classname": "Panel"}})"},
        {"studio-ui-json", "{ not json"},
        {"timeline-json",
         R"({"nodeTree": {"classname": "Node", "children": [{"classname": "Node"}]}})"},
        {"pak-hex", "51 50 41 4b 00 00 00 14 00 31 2e 30 00 00 00 10 00 00 00"},
        {"pak-hex", "no hex"},
        {"effect-xml", "<effect frames=\"4\"/>"},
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
    for (const Block& block : cases)
    {
        SCOPED_TRACE(block.format + ": " + block.text);
        EXPECT_NE(load(block), "");
    }
}

} // namespace
