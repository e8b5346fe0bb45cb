/*
 * Checks how the audio component reads scene entries and drives the shared audio engine. jsonEntry
 * and csbEntry build an entry as text, loadJson and loadCsb turn it into SceneComponentData and
 * pass it to loadFromSceneData, and the tests then compare the component's file, loop flag and
 * name with what the engine is playing. The engine and the file utilities are shared objects, so
 * they are torn down after each test.
 */
#include "core/file_utils/SGFileUtils.h"
#include "core/node/SGNode.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/CSBWriter.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/scene/components/SGComAudio.h"
#include "extension/scene/components/scene_components.h"
#include "lib/engine2d/sound/SoundTest.h"
#include "sound/SimpleAudioEngine.h"
#include "sound/platform/sound_notifications.h"

#include <rapidjson/document.h>

namespace sound::test
{
namespace
{

using engine2d::extension::CSBLoader;
using engine2d::extension::SceneComponentData;
using engine2d::extension::SGComAudio;

// The component over a fresh audio engine on the loopback output, with the sound fixtures on
// the search paths.
class SGComAudioTest : public SoundTest
{
protected:
    void SetUp() override
    {
        SoundTest::SetUp();
        engine2d::SGFileUtils::sharedFileUtils()->addSearchPath(SOUND_FIXTURES "/");
    }

    // The engine ends while the base fixture is still set up, and the file utilities are purged so
    // that the added search path does not carry over into another test.
    void TearDown() override
    {
        SimpleAudioEngine::end();
        engine2d::SGFileUtils::purgeFileUtils();
        SoundTest::TearDown();
    }

    // Reads the entry as JSON, and as CSB with the members at the positions the format
    // gives them (class name 1, name 2, file data 4, loop 5; path and resource type at 0 and
    // 2 of the file data).
    bool loadJson(SGComAudio* component, const std::string& json)
    {
        rapidjson::Document document;
        document.Parse(json.c_str());
        // A non-fatal check, because fatal GoogleTest assertions need a function that returns
        // void.
        EXPECT_FALSE(document.HasParseError()) << json;
        // The document and this data are locals, so the component cannot rely on them once the
        // call has returned.
        SceneComponentData data;
        data.jsonEntry = &document;
        return component->loadFromSceneData(&data);
    }

    bool loadCsb(SGComAudio* component, const std::string& json)
    {
        rapidjson::Document document;
        document.Parse(json.c_str());
        std::vector<uint8_t> bytes = engine2d::extension::writeCsb(document);
        CSBLoader loader;
        EXPECT_TRUE(loader.parse(bytes.data(), bytes.size()));
        SceneComponentData data;
        // The CSB entry goes in together with its loader, and the bytes, the loader and the data
        // all stay alive until the call returns.
        data.csbEntry = loader.getRootNode();
        data.csbDocument = &loader;
        return component->loadFromSceneData(&data);
    }

    // The text in more is spliced in after the path, so a test can change or drop the resource
    // type: "x": 0 in its place leaves file data without one.
    static std::string jsonEntry(const std::string& className, const std::string& path,
                                 const std::string& more = R"("resourceType": 0)", int loop = 1)
    {
        return R"({"classname": ")" + className + R"(", "name": "", "fileData": {"path": ")" +
               path + R"(", )" + more + R"(}, "loop": )" + std::to_string(loop) + "}";
    }

    // CSB members are found by position, so the order here matters. The "_" and "__" members fill
    // positions 0 and 3, and plistFile fills position 1 of the file data, which keeps the resource
    // type at 2. Numbers are written as strings, unlike in the JSON entry.
    static std::string csbEntry(const std::string& className, const std::string& path,
                                const std::string& resourceType = "0", int loop = 1)
    {
        return R"({"_": "", "classname": ")" + className + R"(", "name": "", "__": "",
                  "fileData": {"path": ")" +
               path + R"(", "plistFile": "", "resourceType": ")" + resourceType +
               R"("}, "loop": ")" + std::to_string(loop) + R"("})";
    }

    static std::string fixturePath(const std::string& name)
    {
        return SOUND_FIXTURES "/" + name;
    }

    static SimpleAudioEngine* audio()
    {
        return SimpleAudioEngine::sharedEngine();
    }
};

TEST_F(SGComAudioTest, SceneFilesMakeItByEitherClassName)
{
    using engine2d::extension::ObjectFactory;
    // Starts from an empty factory, so the lookup depends on registerSceneComponents alone; the
    // purge at the end removes these registrations again.
    ObjectFactory::purgeFactory();
    engine2d::extension::registerSceneComponents();
    for (const char* name : {"SGComAudio", "SGBackgroundAudio"})
    {
        SCOPED_TRACE(name);
        // The cast gives null both for a missing component and for one of another type, and the
        // next line stops the test in either case.
        auto* component = dynamic_cast<SGComAudio*>(
            ObjectFactory::sharedFactory()->createComponentByClassName(name));
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getName(), "SGComAudio");
    }
    ObjectFactory::purgeFactory();
}

TEST_F(SGComAudioTest, BackgroundEntriesStartLoopingMusicWhileRead)
{
    struct Case
    {
        const char* name;
        bool isCsb;
    };
    for (const Case& c : {Case{"JSON", false}, Case{"CSB", true}})
    {
        SCOPED_TRACE(c.name);
        SGComAudio* component = SGComAudio::create();
        // Loading a background entry is enough to start the music; no play call follows.
        EXPECT_TRUE(c.isCsb ? loadCsb(component, csbEntry("SGBackgroundAudio", "song.ogg"))
                            : loadJson(component, jsonEntry("SGBackgroundAudio", "song.ogg")));
        EXPECT_TRUE(audio()->isBackgroundMusicPlaying());
        EXPECT_TRUE(component->isLoop());
        // The entry holds only "song.ogg"; the component keeps the path found through the search
        // paths.
        EXPECT_EQ(component->getFile(), fixturePath("song.ogg"));
        // The entry's own name is empty, so the class name from the entry is used.
        EXPECT_EQ(component->getName(), "SGBackgroundAudio");
        // Without this stop, music left from the JSON case would satisfy the playing check of the
        // CSB case.
        audio()->stopBackgroundMusic();
    }
}

TEST_F(SGComAudioTest, EffectEntriesPreloadWithoutLooping)
{
    SGComAudio* component = SGComAudio::create();
    EXPECT_TRUE(loadJson(component, jsonEntry("SGComAudio", "tone.ogg")));
    // The entry says loop 1, yet an entry of the effect class leaves the flag off.
    EXPECT_FALSE(component->isLoop());
    EXPECT_EQ(component->getFile(), fixturePath("tone.ogg"));
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    EXPECT_NE(component->playEffect(), platform::kSoundRefused);
}

TEST_F(SGComAudioTest, EntriesAreCheckedBeforeAnythingChanges)
{
    struct Case
    {
        const char* name;
        bool isCsb;
        std::string entry;
        bool accepted;
    };
    // The two formats differ in what they return: an empty path or another class is refused in
    // JSON but accepted in CSB, though neither changes the component. The last row names its
    // members differently because only their positions count; its file data has one member, so
    // there is no resource type at position 2.
    const Case cases[] = {
        {"JSON without resource type", false, jsonEntry("SGComAudio", "tone.ogg", "\"x\": 0"),
         false},
        {"JSON of resource type 1", false,
         jsonEntry("SGComAudio", "tone.ogg", "\"resourceType\": 1"), false},
        {"JSON without file data", false, R"({"classname": "SGComAudio"})", false},
        {"JSON without class name", false, R"({"fileData": {"path": "a", "resourceType": 0}})",
         false},
        {"JSON with an empty path", false, jsonEntry("SGComAudio", ""), false},
        {"JSON of another class", false, jsonEntry("SGComOther", "tone.ogg"), false},
        {"CSB with an empty path", true, csbEntry("SGComAudio", ""), true},
        {"CSB of another class", true, csbEntry("SGComOther", "tone.ogg"), true},
        {"CSB of resource type 1", true, csbEntry("SGComAudio", "tone.ogg", "1"), false},
        {"CSB with too few members", true, R"({"_": "", "classname": "SGComAudio"})", false},
        {"CSB with file data too short", true,
         R"({"_": "", "c": "SGComAudio", "n": "", "_2": "", "f": {"path": "tone.ogg"}})", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGComAudio* component = SGComAudio::create();
        // Marker values that none of the entries contains, so that any partial read would show in
        // the checks below.
        component->setFile("kept");
        component->setLoop(true);
        EXPECT_EQ(c.isCsb ? loadCsb(component, c.entry) : loadJson(component, c.entry), c.accepted);
        EXPECT_STREQ(component->getFile(), "kept");
        EXPECT_TRUE(component->isLoop());
    }
    EXPECT_FALSE(SGComAudio::create()->loadFromSceneData(nullptr));
}

TEST_F(SGComAudioTest, PreloadsResetTheLoopAndLeavingStopsEverySound)
{
    SGComAudio* component = SGComAudio::create();
    component->setLoop(true);
    // Preloading stores the name as given, without resolving it to a full path, and switches the
    // loop flag off.
    component->preloadBackgroundMusic("song.ogg");
    EXPECT_FALSE(component->isLoop());
    EXPECT_STREQ(component->getFile(), "song.ogg");
    component->setLoop(true);
    // Arguments passed to the play call apply to that call only: neither "other.ogg" nor false
    // replaces the stored file and loop flag.
    component->playBackgroundMusic("other.ogg", false);
    EXPECT_STREQ(component->getFile(), "song.ogg");
    EXPECT_TRUE(component->isLoop());

    // Music a script started stops when any audio component leaves its node.
    audio()->playBackgroundMusic("song.ogg", true);
    // Looped, so that the silence measured at the end cannot come from the effect simply running
    // out.
    const unsigned int effect = audio()->playEffect("level.wav", true);
    EXPECT_NE(effect, platform::kSoundRefused);
    engine2d::SGNode* node = engine2d::SGNode::create();
    node->addComponent(component);
    // The component started neither sound, yet its leaving the node stops both.
    node->removeComponent(component);
    EXPECT_FALSE(audio()->isBackgroundMusicPlaying());
    // The music query says nothing about effects, so the rendered output itself has to be silent.
    EXPECT_FLOAT_EQ(renderPeak(), 0.0f);
}

} // namespace
} // namespace sound::test
