/*
 * Checks where the triggers of a scene end up when it is read from JSON or CSB. With a script
 * engine set, the trigger list goes as compact JSON text to a sink function and no native trigger
 * is built; without one, TriggerMng files native trigger objects by id and by event. The test
 * conditions and actions are made by class name through the object factory and note what they do
 * in g_calls, while the sink notes its texts in g_configs. These lists and the manager are shared
 * by the tests, so the fixture resets them. A script engine has to be set before the scene is
 * read.
 */
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/reader/widgets/WidgetKindReader.h"
#include "extension/reader/widgets/widget_readers.h"
#include "extension/scene/reader/BaseTriggerAction.h"
#include "extension/scene/reader/BaseTriggerCondition.h"
#include "extension/scene/reader/TriggerObj.h"
#include "lib/engine2d/core/script/FakeScriptEngine.h"
#include "lib/engine2d/extension/scene/scene_fixture.h"
#include "support/LogLines.h"

#include <algorithm>
#include <cstdlib>

namespace engine2d::test
{
namespace
{

using extension::BaseTriggerAction;
using extension::BaseTriggerCondition;
using extension::CSBChildren;
using extension::CSBLoader;
using extension::CSBNode;
using extension::ObjectFactory;
using extension::SceneReader;
using extension::TriggerMng;
using extension::TriggerObj;

// What the test conditions and actions did, in order.
std::vector<std::string> g_calls;

// Holds when its first data item's value is not 0; the item comes from "dataitems" in JSON and
// from the node handed over in CSB (the data item list).
class TestCondition : public BaseTriggerCondition
{
public:
    bool detect() override
    {
        // The value goes into the log, so a test can tell which trigger's condition was asked.
        g_calls.push_back("detect " + std::to_string(m_value));
        return m_value != 0;
    }

    void loadFromJson(const rapidjson::Value& entry) override
    {
        m_value = entry["dataitems"][0]["value"].GetInt();
    }

    void loadFromBinary(const CSBLoader& document, const CSBNode& node) override
    {
        // Members are taken by position, not by name: items[0] is the first data item and item[1]
        // its second member, the value. A data item written with the value before the key would be
        // misread. Values are held as text here, hence the conversion.
        const CSBChildren items(document, node);
        const CSBChildren item(document, items[0]);
        m_value = std::atoi(item[1].getValue(document));
    }

    void removeAll() override
    {
        // Noted so that a test can see a trigger letting go of its conditions.
        g_calls.push_back("remove condition");
    }

private:
    // Until data is loaded the condition does not hold.
    int m_value = 0;
};

// Takes no data, so its log entry is the same whichever trigger runs it.
class TestAction : public BaseTriggerAction
{
public:
    void done() override
    {
        g_calls.push_back("done");
    }
};

// Conditions and actions are handed over with one reference the trigger takes.
SGObject* newCondition()
{
    return new TestCondition();
}

SGObject* newAction()
{
    return new TestAction();
}

// Classes other than conditions and actions come autoreleased, like the components.
SGObject* newPlainObject()
{
    // The pool already owes this object a release, so whoever rejects it must not release it
    // again.
    auto* object = new SGObject();
    object->autorelease();
    return object;
}

// The configurations handed to the scripts, as "<kind> <text>".
std::vector<std::string> g_configs;

// Stands in for the scripts. It writes to a global because a free function has no fixture to write
// to.
bool recordConfig(int kind, const char* text)
{
    g_configs.push_back(std::to_string(kind) + " " + text);
    return true;
}

// Trigger 1 on events 3 (twice) and 5 with a holding condition and an action; trigger 2 on
// event 3 whose condition fails; a second trigger 2 on event 6; a trigger whose parts are of
// unknown or wrong classes.
const char* const kTriggers = R"([
  {"id": 1, "events": [{"id": 3}, {"id": 3}, {"id": 5}, {"id": -1}],
   "conditions": [{"classname": "TestCondition", "dataitems": [{"key": "v", "value": 1}]}],
   "actions": [{"classname": "TestAction", "dataitems": []}]},
  {"id": 2, "events": [{"id": 3}],
   "conditions": [{"classname": "TestCondition", "dataitems": [{"key": "v", "value": 0}]}],
   "actions": [{"classname": "TestAction", "dataitems": []}]},
  {"id": 2, "events": [{"id": 6}], "conditions": [], "actions": []},
  {"id": 9, "events": [{"id": 7}],
   "conditions": [{"classname": "NoSuchCondition", "dataitems": []},
                  {"classname": "TestAction", "dataitems": []},
                  {"classname": "PlainObject", "dataitems": []}],
   "actions": [{"classname": "TestCondition", "dataitems": [{"key": "v", "value": 1}]}]}
])";

class TriggerMngTest : public SceneTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it prepares the search path and the scene components the readers
        // rely on.
        SceneTest::SetUp();
        // Destroying the manager at the end of an earlier test can still log "remove condition",
        // so leftovers are dropped here.
        g_calls.clear();
        g_configs.clear();
        TriggerMng::setScriptConfigSink(recordConfig);
        // Constructing the info is what makes the class known to the factory by name; the three
        // locals are not used again.
        const ObjectFactory::TInfo condition("TestCondition", newCondition);
        const ObjectFactory::TInfo action("TestAction", newAction);
        const ObjectFactory::TInfo plain("PlainObject", newPlainObject);
    }

    void TearDown() override
    {
        // Triggers must not carry over into the next test, where the same ids are used again. This
        // also runs removeAll on the conditions still filed.
        TriggerMng::destroyInstance();
        TriggerMng::setScriptConfigSink(nullptr);
        SceneTest::TearDown();
    }

    void useScriptEngine()
    {
        // The engine writes to the fixture's log. SceneTest::TearDown takes it out of the holder
        // before that member is destroyed.
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(new FakeScriptEngine(log));
    }

    void writeSceneWithTriggers(const std::string& stem, const std::string& triggers)
    {
        // The trigger text is pasted in as it stands, so it has to be valid JSON. The scene is
        // written both as stem.json and as stem.csb.
        writeScene(stem, R"({"classname": "SGNode", "Triggers": )" + triggers + "}");
    }

    static TriggerMng* manager()
    {
        return TriggerMng::getInstance();
    }

    ScriptEngineLog log;
    // Another name for the global the sink fills, not a copy, so clearing it here empties the
    // sink's list too.
    std::vector<std::string>& configs = g_configs;
    SceneReader reader;
};

TEST_F(TriggerMngTest, ScriptEngineGetsEachSceneTriggerListOnceAsCompactJson)
{
    useScriptEngine();
    // The line break and spaces in this list must be gone from the text the sink receives.
    writeSceneWithTriggers("two", R"([{"id": 1, "events": [{"id": 3}]},
                                      {"id": 2, "conditions": [], "actions": []}])");
    writeSceneWithTriggers("none", "[]");
    writeScene("absent", R"({"classname": "SGNode"})");

    ASSERT_NE(reader.createNodeWithSceneFile("two.json"), nullptr);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0],
              R"(1 [{"id":1,"events":[{"id":3}]},{"id":2,"conditions":[],"actions":[]}])");
    EXPECT_EQ(manager()->getTriggerObj(1), nullptr) << "nothing native is built";
    EXPECT_EQ(manager()->getTriggers(3), nullptr);

    // An empty list and a missing one are both silent: the count stays at the 1 left by two.json.
    for (const char* file : {"none.json", "none.csb", "absent.json", "absent.csb"})
    {
        SCOPED_TRACE(file);
        ASSERT_NE(reader.createNodeWithSceneFile(file), nullptr);
        EXPECT_EQ(configs.size(), 1u);
    }
}

TEST_F(TriggerMngTest, CsbTriggersReachTheScriptsAsTheJsonTheyStandFor)
{
    useScriptEngine();
    // Covers the value forms a CSB text can stand for: 2.0 comes back as the integer 2, 2.5 as a
    // fraction, "text" as a string, and a data item without a value stays without one.
    writeSceneWithTriggers("numbers", R"([{"id": 1, "events": [{"id": 4}, {"id": 7}],
        "conditions": [{"classname": "C", "dataitems": [{"key": "a", "value": 2.0},
            {"key": "b", "value": 2.5}, {"key": "c", "value": "text"}, {"key": "d"}]}],
        "actions": [{"classname": "A", "dataitems": []}]}])");
    ASSERT_NE(reader.createNodeWithSceneFile("numbers.csb"), nullptr);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0], R"(1 [{"id":1,"events":[{"id":4},{"id":7}],)"
                          R"("conditions":[{"classname":"C","dataitems":[{"key":"a","value":2},)"
                          R"({"key":"b","value":2.5},{"key":"c","value":"text"},{"key":"d"}]}],)"
                          R"("actions":[{"classname":"A","dataitems":[]}]}])");

    // A number text that reads as no finite number reaches the scripts as text.
    configs.clear();
    writeSceneWithTriggers("huge", R"([{"id": 1, "conditions": [{"classname": "C",
        "dataitems": [{"key": "a", "value": 77777}]}]}])");
    // The scene is written with a plain number first and its text is then patched in the file,
    // since JSON input could not carry 1e999 as a finite number.
    std::vector<uint8_t> bytes = folder.read("huge.csb");
    const std::string number = "77777";
    auto at = std::search(bytes.begin(), bytes.end(), number.begin(), number.end());
    ASSERT_NE(at, bytes.end());
    // Both texts are five characters long, so nothing in the file moves and the stored offsets
    // stay right.
    std::copy_n("1e999", number.size(), at);
    folder.write("huge.csb", bytes);
    ASSERT_NE(reader.createNodeWithSceneFile("huge.csb"), nullptr);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0], R"(1 [{"id":1,"conditions":[{"classname":"C","dataitems":)"
                          R"([{"key":"a","value":"1e999"}]}]}])");

    // Event elements whose first member is not "id" add nothing; other members are left out.
    configs.clear();
    // Thirteen filler members, _0 to _12, put "Triggers" at position 13, where the reader looks
    // for it. _11 is an array because that position holds the child objects.
    writeRawCsb("odd.csb", R"({"_0": "", "_1": "", "_2": "", "_3": "", "_4": "", "_5": "",
        "_6": "", "_7": "", "_8": "", "_9": "", "_10": "", "_11": [], "_12": "",
        "Triggers": [{"events": [{"key": 4}, {}], "colour": 3}]})");
    ASSERT_NE(reader.createNodeWithSceneFile("odd.csb"), nullptr);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0], R"(1 [{"events":[]}])");
}

// The scripts get every kind of JSON value back in the form it was read, at any depth.
TEST_F(TriggerMngTest, TriggerListsReachTheScriptsWhateverTheirValuesAndDepth)
{
    useScriptEngine();
    // Picks values that a careless conversion would change: -9007199254740993 has no exact double,
    // 18446744073709551615 fits only an unsigned 64-bit integer, and -0.0 and 2.0 must keep their
    // sign and fraction.
    const std::string values =
        R"([{"s":"q\"b\\s/\n\t\b\f\r\u0001\u001F \u00e9","n":null,"t":true,"f":false,)"
        R"("i":-7,"u":4294967295,"i64":-9007199254740993,"u64":18446744073709551615,)"
        R"("d":0.1,"e":1e300,"z":-0.0,"w":2.0,"o":{},"a":[]}])";
    writeSceneWithTriggers("values", values);
    ASSERT_NE(reader.createNodeWithSceneFile("values.json"), nullptr);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_EQ(configs[0], "1 " + std::string(R"([{"s":"q\"b\\s/\n\t\b\f\r\u0001\u001F é",)") +
                              values.substr(values.find(R"("n":)")));

    // Far deeper than the thread's stack would hold one call per level (written as it is: the
    // scene writer reads its input recursively).
    constexpr size_t kDepth = 200000;
    const std::string deep = std::string(kDepth, '[') + std::string(kDepth, ']');
    configs.clear();
    writeText("deep.json", R"({"classname": "SGNode", "Triggers": )" + deep + "}");
    ASSERT_NE(reader.createNodeWithSceneFile("deep.json"), nullptr);
    ASSERT_EQ(configs.size(), 1u);
    // Compared inside EXPECT_TRUE so that a failure does not print the 400000 brackets.
    EXPECT_TRUE(configs[0] == "1 " + deep);
}

TEST_F(TriggerMngTest, WithoutScriptEngineFilesNativeTriggersByEventAndId)
{
    writeSceneWithTriggers("native", kTriggers);
    for (const char* file : {"native.json", "native.csb"})
    {
        SCOPED_TRACE(file);
        // Starts the second file with an empty manager; otherwise triggers from the JSON pass
        // could satisfy the checks on the CSB pass.
        TriggerMng::destroyInstance();
        ASSERT_NE(reader.createNodeWithSceneFile(file), nullptr);

        TriggerObj* first = manager()->getTriggerObj(1);
        ASSERT_NE(first, nullptr);
        // The event list keeps the repeated 3 but drops the -1.
        EXPECT_EQ(first->getEvents(), (std::vector<int>{3, 3, 5}));
        ASSERT_NE(manager()->getTriggers(3), nullptr);
        // Listed twice under event 3, filed once; the first trigger 2 stays in its list.
        ASSERT_EQ(manager()->getTriggers(3)->count(), 2u);
        EXPECT_EQ(manager()->getTriggers(3)->objectAtIndex(0), first);
        // The first trigger 2 can no longer be found by id, only through the list of event 3,
        // where it takes the second place.
        auto* replaced = static_cast<TriggerObj*>(manager()->getTriggers(3)->objectAtIndex(1));
        EXPECT_EQ(replaced->getId(), 2u);
        EXPECT_NE(manager()->getTriggerObj(2), replaced) << "the later trigger 2 replaced it";
        EXPECT_EQ(manager()->getTriggerObj(2)->getEvents(), (std::vector<int>{6}));
        EXPECT_EQ(manager()->getTriggers(5)->count(), 1u);

        // Only parts of the right kind are kept.
        TriggerObj* odd = manager()->getTriggerObj(9);
        // The trigger itself is filed although all its parts are rejected: an unknown class, an
        // action and a plain object as conditions, and a condition as an action.
        ASSERT_NE(odd, nullptr);
        EXPECT_EQ(odd->getConditions()->count(), 0u);
        EXPECT_EQ(odd->getActions()->count(), 0u);

        // On the second pass, destroying the first manager has already logged removals.
        g_calls.clear();
        EXPECT_TRUE(first->detect());
        first->done();
        EXPECT_FALSE(replaced->detect());
        // detect only asks the conditions; the action runs on the separate call to done.
        EXPECT_EQ(g_calls, (std::vector<std::string>{"detect 1", "done", "detect 0"}));
    }
}

TEST_F(TriggerMngTest, DisabledTriggerHoldsWithoutAskingAndDoesNothing)
{
    writeSceneWithTriggers("native", kTriggers);
    ASSERT_NE(reader.createNodeWithSceneFile("native.json"), nullptr);
    // This is the trigger whose condition has the value 0. Asked, it would fail, so a true result
    // below shows that it was not asked.
    TriggerObj* second = static_cast<TriggerObj*>(manager()->getTriggers(3)->objectAtIndex(1));
    second->setEnabled(false);
    EXPECT_TRUE(second->detect());
    second->done();
    // Nothing was cleared since the scene was read, so this also shows that loading calls none of
    // the logged methods.
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(manager()->getTriggerObj(2)->detect()) << "no conditions: holds";

    // Destroying the manager has every filed trigger drop its parts.
    TriggerMng::destroyInstance();
    // One entry is for trigger 1 and one for the replaced trigger 2, which was still filed under
    // event 3. The later trigger 2 and trigger 9 hold no conditions.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"remove condition", "remove condition"}));
}

TEST_F(TriggerMngTest, ShortCsbTriggerRecordsAreSkipped)
{
    // Records that are too short appear at three levels: a trigger without members, an event
    // without an id, and conditions without a class name or data items. The complete neighbours
    // must still load.
    writeRawCsb("short.csb", R"({"_0": "", "_1": "", "_2": "", "_3": "", "_4": "", "_5": "",
        "_6": "", "_7": "", "_8": "", "_9": "", "_10": "", "_11": [], "_12": "",
        "Triggers": [{}, {"id": 4, "events": [{}, {"id": 8}],
                          "conditions": [{}, {"classname": "TestCondition"}],
                          "actions": [{"classname": "TestAction", "dataitems": []}]}]})");
    ASSERT_NE(reader.createNodeWithSceneFile("short.csb"), nullptr);
    TriggerObj* trigger = manager()->getTriggerObj(4);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->getEvents(), (std::vector<int>{8}));
    EXPECT_EQ(trigger->getConditions()->count(), 0u);
    // The action has both a class name and a data item list, so an empty list is enough to keep
    // it.
    EXPECT_EQ(trigger->getActions()->count(), 1u);
}

TEST_F(TriggerMngTest, PartsOfForeignClassesAreLetGoOfByTheirOwnershipAndLogged)
{
    // A component comes autoreleased and a widget reader shared: releasing either here frees
    // what the pool or the reader's owner still holds.
    extension::registerWidgetReaders();
    // The count to compare with after loading: one release too many or too few on the shared
    // reader would shift it.
    const unsigned int readerReferences = extension::ButtonReader::instance()->retainCount();
    writeSceneWithTriggers("foreign", R"([{"id": 4, "events": [{"id": 1}],
        "conditions": [{"classname": "SGComAttribute"}, {"classname": "ButtonReader"},
                       {"classname": "NoSuchClass"}],
        "actions": [{"classname": "SGComAttribute", "dataitems": []},
                    {"classname": "ButtonReader", "dataitems": []},
                    {"classname": "NoSuchClass", "dataitems": []}]}])");
    for (const char* file : {"foreign.json", "foreign.csb"})
    {
        SCOPED_TRACE(file);
        TriggerMng::destroyInstance();
        // Made anew for each file and after the old manager is gone, so it holds only the lines
        // this load writes.
        const LogLines lines;
        ASSERT_NE(reader.createNodeWithSceneFile(file), nullptr);
        // Gives the autorelease pool the chance to drop the rejected components, so that a double
        // release would come out within the test.
        drawFrame();

        TriggerObj* trigger = manager()->getTriggerObj(4);
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->getConditions()->count(), 0u);
        EXPECT_EQ(trigger->getActions()->count(), 0u);
        EXPECT_EQ(extension::ButtonReader::instance()->retainCount(), readerReferences);
        for (const char* kind : {"condition", "action"})
        {
            const std::string start = std::string("scene trigger 4: ") + kind + " class ";
            const std::string end = std::string("; the ") + kind + " is left out";
            EXPECT_TRUE(lines.contains(start + R"("SGComAttribute" does not make a trigger )" +
                                       kind + end));
            EXPECT_TRUE(
                lines.contains(start + R"("ButtonReader" does not make a trigger )" + kind + end));
            EXPECT_TRUE(
                lines.contains(start + R"("NoSuchClass" not found in the object factory)" + end));
        }
        const std::string text = lines.text();
        // Two kinds times three classes give six lines. The lines are joined by five line breaks,
        // hence the added 1; a further message would fail here.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n') + 1, 6) << text;
    }
}

} // namespace
} // namespace engine2d::test
