/*
 * Exercises the scene components one by one: the factory that makes them by class name, the input
 * a controller registers, the values an attribute store answers with, and the display a render
 * component builds. An entry text is parsed and handed to loadFromSceneData directly as JSON, or
 * first written as a one-object CSB scene and picked out of it by position, so one text can test
 * both forms. Entries name files by path, so each test writes its files into the fixture's folder
 * before loading. The input dispatchers are shared by the whole process, so tests that set the
 * accelerometer delegate also leave it cleared.
 */
#include "armaturewriter/ArmatureLayout.h"
#include "core/device/AccelerometerDispatcher.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/textures/SGTextureCache.h"
#include "core/touch/SGTargetedTouchHandler.h"
#include "core/touch/SGTouchDispatcher.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/ObjectFactory.h"
#include "extension/scene/components/SGComAttribute.h"
#include "extension/scene/components/SGComAudio.h"
#include "extension/scene/components/SGComController.h"
#include "extension/scene/components/SGComRender.h"
#include "extension/ui/base/TouchGroup.h"
#include "extension/ui/base/Widget.h"
#include "lib/engine2d/extension/scene/scene_fixture.h"
#include "support/LogLines.h"
#include "uiwriter/UiLayout.h"

namespace engine2d::test
{
namespace
{

using extension::CSBLoader;
using extension::ObjectFactory;
using extension::SceneComponentData;
using extension::SGComAttribute;
using extension::SGComController;
using extension::SGComRender;

// A controller that counts the back keys it hears.
class KeyCountingController : public SGComController
{
public:
    // Reached through the keypad dispatcher when it sends kTypeBackClicked, so the count shows
    // both that the controller was registered and how often it was told.
    void keyBackClicked() override
    {
        ++backKeys;
    }

    int backKeys = 0;
};

// A component that counts its updates.
class UpdateCounter : public SGComponent
{
public:
    UpdateCounter()
    {
        // A node looks its components up by name, so the counter gets one that differs from the
        // controller's.
        setName("counter");
    }

    void update(float seconds) override
    {
        ++updates;
    }

    int updates = 0;
};

// Adds a loader for each entry form and a builder of entry texts to the scene fixture. Both
// loaders return the component's own verdict unchanged, so a test can compare the two forms on the
// same text.
class SceneComponentsTest : public SceneTest
{
protected:
    // Loads the component from the entry as JSON, or as CSB laid out as the scene writer
    // lays out components.
    bool loadJson(SGComponent* component, const std::string& entry)
    {
        const rapidjson::Document document = parse(entry);
        SceneComponentData data;
        // The data only points at the parsed document, which therefore has to stay in scope until
        // loadFromSceneData has returned.
        data.jsonEntry = &document;
        return component->loadFromSceneData(&data);
    }

    bool loadCsb(SGComponent* component, const std::string& entry)
    {
        // The writer lays out a component as the "components" element of a one-object scene.
        const rapidjson::Document scene =
            parse(R"({"classname": "SGNode", "components": [)" + entry + "]}");
        // The scene writer puts each member at the position the reader expects, which a plain
        // conversion of the entry text would not do.
        std::vector<uint8_t> bytes = scenewriter::writeSceneCsb(scene);
        CSBLoader document;
        EXPECT_TRUE(document.parse(bytes.data(), bytes.size()));
        const extension::CSBChildren root(document, *document.getRootNode());
        // CSB members are reached by position, not by name. In the root record the components sit
        // at 15; in the record of a child object they sit at 13, as the scene reader's tests show.
        const extension::CSBChildren components(document, root[15]);
        SceneComponentData data;
        // The entry points into the components of the parsed document, and the document goes along
        // with it because the members of a CSB record can only be followed with it. The bytes, the
        // document and both child lists are locals that outlive the call.
        data.csbEntry = &components[0];
        data.csbDocument = &document;
        return component->loadFromSceneData(&data);
    }

    // Pastes an entry together from raw text. The call entry("SGSprite", "cards.png", "", 0) gives
    // {"classname": "SGSprite", "fileData": {"path": "cards.png", "plistFile": "", "resourceType":
    // 0}}. Nothing is escaped, so names must hold no quotes or backslashes. The last argument
    // lands after the closed fileData object and has to start with its own comma, or the text no
    // longer parses.
    static std::string entry(const std::string& className, const std::string& path,
                             const std::string& sheet, int resourceType,
                             const std::string& more = "")
    {
        return R"({"classname": ")" + className + R"(", "fileData": {"path": ")" + path +
               R"(", "plistFile": ")" + sheet + R"(", "resourceType": )" +
               std::to_string(resourceType) + "}" + more + "}";
    }

    SGTouchDispatcher* touches()
    {
        return director->getTouchDispatcher();
    }
};

// Several scene names may lead to one component type. The component's default name tells which
// type was made, so "SGBackgroundAudio" has to answer with "SGComAudio", and the sprite, armature
// and UI names all with "SGComRender".
TEST_F(SceneComponentsTest, FactoryMakesEveryComponentKindByItsSceneNames)
{
    // Registering again keeps the first records.
    extension::registerSceneComponents();
    struct Case
    {
        const char* name;
        const char* componentName;
    };
    for (const Case& c :
         {Case{"SGComAttribute", "SGComAttribute"}, Case{"SGComController", "SGComController"},
          Case{"SGComAudio", "SGComAudio"}, Case{"SGBackgroundAudio", "SGComAudio"},
          Case{"SGSprite", "SGComRender"}, Case{"SGArmature", "SGComRender"},
          Case{"GUIComponent", "SGComRender"}})
    {
        SCOPED_TRACE(c.name);
        auto* component = dynamic_cast<SGComponent*>(
            ObjectFactory::sharedFactory()->createComponentByClassName(c.name));
        // Stops here on null, because the next check reads the component's name. The cast also
        // gives null when the factory made something that is no component.
        ASSERT_NE(component, nullptr);
        EXPECT_EQ(component->getName(), c.componentName);
    }
}

TEST_F(SceneComponentsTest, ControllerRegistersInputByModeAndPriority)
{
    SGComController* controller = SGComController::create();
    // With touch disabled there is no handler to change, so the 5 is kept in the controller until
    // a later registration can use it.
    controller->setTouchPriority(5);
    EXPECT_EQ(touches()->findHandler(controller), nullptr) << "only stored while disabled";

    controller->setTouchEnabled(true);
    SGTouchHandler* handler = touches()->findHandler(controller);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(dynamic_cast<SGTargetedTouchHandler*>(handler), nullptr) << "mode 0: standard";
    // A standard handler is registered with priority 0 even though 5 is stored; the stored value
    // takes effect only in the targeted mode below.
    EXPECT_EQ(handler->getPriority(), 0);

    // Changing the mode while touch is enabled registers the controller anew with another kind of
    // handler. The handler pointer fetched above belongs to the old registration, so it is looked
    // up again from here on.
    controller->setTouchMode(1);
    auto* targeted = dynamic_cast<SGTargetedTouchHandler*>(touches()->findHandler(controller));
    ASSERT_NE(targeted, nullptr);
    EXPECT_EQ(targeted->getPriority(), 5);
    EXPECT_TRUE(targeted->isSwallowsTouches());
    // Setting the priority while enabled has to reach the dispatcher at once, without switching
    // touch off and on.
    controller->setTouchPriority(-3);
    ASSERT_NE(touches()->findHandler(controller), nullptr);
    EXPECT_EQ(touches()->findHandler(controller)->getPriority(), -3);
    // The default answer claims the touch, and it does so without looking at the touch or the
    // event, so null is accepted for both.
    EXPECT_TRUE(controller->sgTouchBegan(nullptr, nullptr));

    // Disabling removes the handler but keeps the settings: priority -3 and mode 1 are still there
    // for the next time touch is enabled.
    controller->setTouchEnabled(false);
    EXPECT_EQ(touches()->findHandler(controller), nullptr);
    EXPECT_EQ(controller->getTouchPriority(), -3);
    EXPECT_EQ(controller->getTouchMode(), 1);

    controller->setAccelerometerEnabled(true);
    // The dispatcher holds one delegate, typed as the delegate base, so the controller is
    // converted to that base before the pointers are compared.
    EXPECT_EQ(AccelerometerDispatcher::sharedAccelerometerDispather()->getDelegate(),
              static_cast<SGAccelerometerDelegate*>(controller));
    controller->setAccelerometerEnabled(false);
    EXPECT_EQ(AccelerometerDispatcher::sharedAccelerometerDispather()->getDelegate(), nullptr);
}

TEST_F(SceneComponentsTest, ControllerUpdatesItsNodeAndUnregistersWhenItLeavesIt)
{
    SGNode* node = SGNode::create();
    scene->addChild(node);
    auto* counter = new UpdateCounter();
    node->addComponent(counter);
    // The node holds its own reference after addComponent, so the test gives up the one from new
    // and the counter lives as long as the node keeps it.
    counter->release();

    // Unlike the counter, this one keeps the reference from new, so its state can still be read
    // after the node has let go of it.
    auto* controller = new KeyCountingController();
    node->addComponent(controller);
    // The controller asked for the node's update, which reaches every component.
    drawFrame();
    EXPECT_GT(counter->updates, 0);

    controller->setTouchEnabled(true);
    controller->setKeypadEnabled(true);
    controller->setAccelerometerEnabled(true);
    // Sent while the controller is still on the node, as a check that the later silence comes from
    // the removal and not from a registration that was missing all along.
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
    EXPECT_EQ(controller->backKeys, 1);

    // Leaving the node has to switch off touch, keypad and accelerometer by itself; the test calls
    // no setter for it. A registration left behind would keep an outside pointer to the
    // controller.
    node->removeComponent(controller);
    EXPECT_FALSE(controller->isTouchEnabled());
    EXPECT_FALSE(controller->isKeypadEnabled());
    EXPECT_FALSE(controller->isAccelerometerEnabled());
    EXPECT_EQ(touches()->findHandler(controller), nullptr);
    EXPECT_EQ(AccelerometerDispatcher::sharedAccelerometerDispather()->getDelegate(), nullptr);
    // Nothing holds it any more; a dangling receiver would be called here.
    controller->release();
    director->getKeypadDispatcher()->dispatchKeypadMSG(kTypeBackClicked);
}

TEST_F(SceneComponentsTest, DestroyedControllerLeavesNoReceiverBehind)
{
    // The touch and keypad dispatchers keep their receivers alive; the accelerometer does not,
    // so the controller itself lets go of it.
    auto* controller = new SGComController();
    controller->setAccelerometerEnabled(true);
    ASSERT_NE(AccelerometerDispatcher::sharedAccelerometerDispather()->getDelegate(), nullptr);
    // This drops the only reference, so the destructor runs here. The controller was on no node,
    // so the clean-up done on leaving a node cannot have helped.
    controller->release();
    EXPECT_EQ(AccelerometerDispatcher::sharedAccelerometerDispather()->getDelegate(), nullptr);
    // Sends a sample with no delegate set, which has to do nothing. Had the delegate stayed, this
    // call would reach the destroyed controller.
    AccelerometerDispatcher::sharedAccelerometerDispather()->didAccelerate(0.1, 0.2, 0.3, 1.0);

    // A receiver another object set since is kept.
    SGComController* first = SGComController::create();
    SGComController* second = SGComController::create();
    first->setAccelerometerEnabled(true);
    second->setAccelerometerEnabled(true);
    // By now the second controller has replaced the first as delegate. The first may clear the
    // delegate only if it is still the one set, otherwise it would cut off the second.
    first->setAccelerometerEnabled(false);
    EXPECT_EQ(AccelerometerDispatcher::sharedAccelerometerDispather()->getDelegate(),
              static_cast<SGAccelerometerDelegate*>(second));
    // Leaves the shared dispatcher without a delegate, as later tests expect to find it.
    second->setAccelerometerEnabled(false);
}

// A getter asks the values set in code first, then the loaded JSON file, and only when neither
// knows the key gives the caller's default. The file is given keys of several types, and "hp" is
// set in both places to show the order.
TEST_F(SceneComponentsTest, AttributeLooksUpStoredValuesThenItsDocument)
{
    writeText("attributes.json", R"({"hp": 30, "speed": 1.5, "alive": true, "title": "hero",
                                     "none": null})");
    SGComAttribute* attributes = SGComAttribute::create();
    ASSERT_TRUE(loadJson(attributes, R"({"classname": "SGComAttribute", "name": "stats",
        "fileData": {"path": "attributes.json", "resourceType": 0}})"));
    EXPECT_EQ(attributes->getName(), "stats");
    attributes->setFloat("level", 2.5f);
    attributes->setCString("hp", "many");
    attributes->setBool("flag", true);
    // A null key must be ignored by the setter, and the getter at the end answers it with the
    // default.
    attributes->setInt(nullptr, 1);

    EXPECT_FLOAT_EQ(attributes->getFloat("level", 0.0f), 2.5f);
    // There is no conversion between stored types: the float 2.5 under "level" is not cut to 2,
    // the caller's -1 comes back instead.
    EXPECT_EQ(attributes->getInt("level", -1), -1) << "stored as another type";
    // The text "many" is found first and is no integer, so the result is -1. Falling through to
    // the file would have given 30.
    EXPECT_EQ(attributes->getInt("hp", -1), -1) << "a stored value hides the document's";
    EXPECT_STREQ(attributes->getCString("hp"), "many");
    EXPECT_TRUE(attributes->getBool("flag"));
    EXPECT_FLOAT_EQ(attributes->getFloat("speed", -1.0f), 1.5f);
    EXPECT_TRUE(attributes->getBool("alive"));
    EXPECT_STREQ(attributes->getCString("title"), "hero");
    // The key exists with the value null, so the file is asked and answers 0. For "absent" the
    // file is not asked for a value, and the caller's -1 is returned.
    EXPECT_EQ(attributes->getInt("none", -1), 0) << "the document's fallback, not the caller's";
    EXPECT_EQ(attributes->getInt("absent", -1), -1);
    // One side is made a std::string so that the characters are compared and not the two
    // addresses.
    EXPECT_EQ(attributes->getCString(nullptr, "d"), std::string("d"));
}

TEST_F(SceneComponentsTest, AttributeEntriesNameAJsonFileOfResourceTypeZero)
{
    writeText("attributes.json", R"({"hp": 30})");
    // The text ends where the value should start, so the file is found and read but fails to
    // parse.
    writeText("broken.json", R"({"hp": )");
    // A CSB entry holds every position, so only JSON entries can lack a datum.
    struct Case
    {
        const char* what;
        std::string entry;
        bool ok;
        // False for the entries whose fault is a member left out, as the CSB form would carry that
        // member anyway. Leaving out the whole file data is refused in both forms, so that case
        // keeps the default.
        bool isCsbToo = true;
    };
    const std::string fileData = R"("fileData": {"path": "attributes.json", "resourceType": 0})";
    const Case cases[] = {
        {"accepted", R"({"classname": "SGComAttribute", )" + fileData + "}", true},
        {"no class", "{" + fileData + "}", false, false},
        {"no file data", R"({"classname": "SGComAttribute"})", false},
        {"no resource type", R"({"classname": "SGComAttribute", "fileData": {"path":
            "attributes.json"}})",
         false, false},
        {"resource type 1", R"({"classname": "SGComAttribute", "fileData": {"path":
            "attributes.json", "resourceType": 1}})",
         false},
        {"missing file", R"({"classname": "SGComAttribute", "fileData": {"path": "none.json",
            "resourceType": 0}})",
         false},
        {"broken file", R"({"classname": "SGComAttribute", "fileData": {"path": "broken.json",
            "resourceType": 0}})",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SGComAttribute* json = SGComAttribute::create();
        EXPECT_EQ(loadJson(json, c.entry), c.ok);
        // The value in the file doubles as proof of the load: 30 means the file was read and kept,
        // while -1 after a refused entry means that no document was left in the component.
        EXPECT_EQ(json->getInt("hp", -1), c.ok ? 30 : -1);
        if (c.isCsbToo)
        {
            SGComAttribute* csb = SGComAttribute::create();
            EXPECT_EQ(loadCsb(csb, c.entry), c.ok);
            EXPECT_EQ(csb->getInt("hp", -1), c.ok ? 30 : -1);
        }
    }
    EXPECT_FALSE(SGComAttribute::create()->loadFromSceneData(nullptr));
}

TEST_F(SceneComponentsTest, RenderEntriesMakeTheDisplayTheirClassAndFileDescribe)
{
    // The copies differ from the originals in name only, so a different verdict can come only from
    // the name. The sheet is accepted because ".plist" need not be at the end of its name, while
    // the image is refused for lacking the png extension.
    folder.write("cards.plist.bak", folder.read("cards.plist"));
    folder.write("cards.jpg", folder.read("cards.png"));
    armaturewriter::ArmatureLayout hero = armaturewriter::makeSampleArmature(1, 2, 2);
    const std::string heroJson = armaturewriter::writeArmatureJson(hero);
    writeText("hero.ExportJson", heroJson);
    folder.write("hero.csb", scenewriter::writeCsbDocument(parse(heroJson)));
    // Holds the same armature as hero.csb but is written by writeCsb instead of writeCsbDocument,
    // and the table expects it to be refused.
    folder.write("zero.csb", engine2d::extension::writeCsb(parse(heroJson)));
    // Valid JSON with an empty armature list, so the load has to fail for want of an armature and
    // not for a parse error.
    writeText("none.json", R"({"armature_data": []})");
    writeText("broken.json", R"({"armature_data": )");
    // Starts with a comma because entry() pastes it in directly after the file data.
    const std::string walk = R"(, "selectedactionname": "move1")";
    const uiwriter::UiDocumentLayout dialog = uiwriter::makeCardDialogLayout();
    writeText("dialog.ExportJson", uiwriter::writeUiJson(dialog));
    folder.write("dialog.csb", uiwriter::writeUiCsb(dialog));
    // The same valid dialog text under an extension the UI loader does not take, so only the
    // extension can cause the refusal.
    writeText("dialog.txt", uiwriter::writeUiJson(dialog));

    struct Case
    {
        const char* what;
        std::string entry;
        bool ok;
    };
    // With resource type 0 the path is itself the file to load, and its extension has to fit the
    // class. With type 1 the path is the name of a frame, such as card_back.png, inside the sheet
    // given as plistFile. Type 2 is refused even for a file that loads under type 0.
    const Case cases[] = {
        {"file sprite", entry("SGSprite", "cards.png", "", 0), true},
        {"sprite of no png", entry("SGSprite", "cards.jpg", "", 0), false},
        {"missing sprite file", entry("SGSprite", "none.png", "", 0), false},
        {"sheet sprite", entry("SGSprite", "card_back.png", "cards.plist", 1), true},
        {"sheet named .plist.bak", entry("SGSprite", "pip.png", "cards.plist.bak", 1), true},
        {"sheet without .plist", entry("SGSprite", "pip.png", "cards.png", 1), false},
        {"sheet particles", entry("SGParticleSystemQuad", "p.plist", "cards.plist", 1), false},
        {"resource type 2", entry("SGSprite", "cards.png", "", 2), false},
        {"tile map of no tmx", entry("SGTMXTiledMap", "cards.png", "", 0), false},
        {"armature ExportJson", entry("SGArmature", "hero.ExportJson", "", 0, walk), true},
        {"armature csb", entry("SGArmature", "hero.csb", "", 0, walk), true},
        {"armature without armatures", entry("SGArmature", "none.json", "", 0), false},
        {"armature file broken", entry("SGArmature", "broken.json", "", 0), false},
        {"armature csb starting with 0", entry("SGArmature", "zero.csb", "", 0), false},
        {"armature other extension", entry("SGArmature", "hero.txt", "", 0), false},
        {"UI ExportJson", entry("GUIComponent", "dialog.ExportJson", "", 0), true},
        {"UI csb", entry("GUIComponent", "dialog.csb", "", 0), true},
        {"UI other extension", entry("GUIComponent", "dialog.txt", "", 0), false},
        {"UI file missing", entry("GUIComponent", "none.json", "", 0), false},
        {"unknown class", entry("SGLabel", "cards.png", "", 0), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        for (bool isCsb : {false, true})
        {
            SCOPED_TRACE(isCsb ? "CSB" : "JSON");
            SGComRender* render = SGComRender::create();
            EXPECT_EQ(isCsb ? loadCsb(render, c.entry) : loadJson(render, c.entry), c.ok);
            // A node has to be there exactly when the load succeeded, so a refused entry leaves no
            // half-built display in the component.
            EXPECT_EQ(render->getNode() != nullptr, c.ok);
            // The cast is null for sprites and for failed loads, so this check runs only for the
            // armature cases, both of which ask for "move1" in their entry.
            if (auto* armature = dynamic_cast<extension::SGArmature*>(render->getNode()))
            {
                EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "move1");
            }
            if (auto* group = dynamic_cast<ui::TouchGroup*>(render->getNode()))
            {
                // The dialog is hung below the touch group's own root widget, which should then
                // have that one child.
                EXPECT_EQ(group->getRootWidget()->getChildrenCount(), 1u);
            }
        }
    }
    EXPECT_FALSE(SGComRender::create()->loadFromSceneData(nullptr));
    // A broken armature file gives one whole line, once, whatever the number of loads.
    writeText("damaged.json", R"({"armature_data": )");
    const std::string broken = folder.file("damaged.json");
    testing::internal::CaptureStderr();
    for (int load = 0; load < 2; ++load)
    {
        EXPECT_FALSE(loadJson(SGComRender::create(), entry("SGArmature", "damaged.json", "", 0)));
    }
    // The text {"armature_data": with its trailing space is 18 characters long, so offset 18 is
    // the end of the text, where the parser still wanted a value.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: read json file[" + broken + "] error! scene reader: cannot load \"" +
                  broken + "\": JSON parse error at offset 18: Invalid value.\n");
}

// A sprite from a sheet is read with the image of the sheet's own name; when the sheet names
// another image, one line says which is read, once.
TEST_F(SceneComponentsTest, SheetSpriteReadsTheImageOfTheSheetsNameAndSaysSoOnce)
{
    // The card sheet names its image, cards.png; under the name deck it is read with deck.png.
    folder.write("deck.plist", folder.read("cards.plist"));
    // Both files are plain copies, so the sheet still names cards.png inside. That gives the
    // mismatch between the named image and the image of the sheet's own name.
    folder.write("deck.png", folder.read("cards.png"));
    testing::internal::CaptureStderr();
    for (int load = 0; load < 2; ++load)
    {
        SGComRender* render = SGComRender::create();
        ASSERT_TRUE(loadJson(render, entry("SGSprite", "card_back.png", "deck.plist", 1)));
        // The texture cache returns the same texture for the same path, so equal pointers show
        // that the sprite was really read with deck.png.
        EXPECT_EQ(static_cast<SGSprite*>(render->getNode())->getTexture(),
                  SGTextureCache::sharedTextureCache()->addImage(folder.file("deck.png").c_str()));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: scene reader: the sprite sheet \"" + folder.file("deck.plist") +
                  "\" names the image \"" + folder.file("cards.png") + "\"; it is read with \"" +
                  folder.file("deck.png") + "\", the image of the sheet's own name\n");
}

TEST_F(SceneComponentsTest, CsbRenderEntryWithAnEmptyActionPlaysNothing)
{
    armaturewriter::ArmatureLayout hero = armaturewriter::makeSampleArmature(1, 1, 2);
    writeText("hero.json", armaturewriter::writeArmatureJson(hero));
    SGComRender* render = SGComRender::create();
    // CSB records carry the action name even when it is empty, so the loader has to take an empty
    // text as no action instead of trying to play a movement of that name.
    ASSERT_TRUE(loadCsb(render, entry("SGArmature", "hero.json", "", 0,
                                      R"(, "loop": 0, "selectedactionname": "")")));
    auto* armature = dynamic_cast<extension::SGArmature*>(render->getNode());
    ASSERT_NE(armature, nullptr);
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
    EXPECT_FALSE(armature->getAnimation()->isPlaying());
}

TEST_F(SceneComponentsTest, RenderShowsItsNodeUnderTheOwnerWhileAttached)
{
    SGSprite* sprite = SGSprite::create("cards.png");
    SGComRender* render = SGComRender::create(sprite, "face");
    ASSERT_NE(render, nullptr);
    EXPECT_EQ(render->getName(), "face");
    // A null name becomes an empty one, and a render component may exist without a node.
    EXPECT_EQ(SGComRender::create(nullptr, nullptr)->getName(), "");
    // Set before attaching, because adding a child with a tag of its own could overwrite it; the
    // 12 has to survive addComponent.
    sprite->setTag(12);

    SGNode* owner = SGNode::create();
    scene->addChild(owner);
    owner->addComponent(render);
    EXPECT_EQ(sprite->getParent(), owner);
    EXPECT_EQ(sprite->getTag(), 12);
    // The owner is already in the running scene, so the sprite has to be started as it is added.
    EXPECT_TRUE(sprite->isRunning());

    owner->removeComponent(render);
    EXPECT_EQ(sprite->getParent(), nullptr);
    // Detaching takes the sprite off the owner, but the component still holds it. That is what
    // makes the second addComponent show the same sprite again.
    EXPECT_EQ(render->getNode(), sprite);
    owner->addComponent(render);
    EXPECT_EQ(sprite->getParent(), owner);

    // Dropping the node while the component is attached must be possible as well.
    render->setNode(nullptr);
    EXPECT_EQ(render->getNode(), nullptr);
}

} // namespace
} // namespace engine2d::test
