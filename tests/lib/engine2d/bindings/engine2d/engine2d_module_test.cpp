// Runs the Engine2d module's scripts in the real script host, with a shared director on a
// view without GL (480 × 320 points) so layers and scenes can be made and frames stepped.
#include "core/actions/SGActionManager.h"
#include "core/actions/SGEaseElastic.h"
#include "core/actions/SGEaseRateAction.h"
#include "core/actions/SGRepeatForever.h"
#include "core/actions/SGSequence.h"
#include "core/actions/catmull_rom_actions.h"
#include "core/base/TypeInfo.h"
#include "core/config/SGCamera.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/filters/SGColorFilters.h"
#include "core/filters/SGFilteredSpriteWithOne.h"
#include "core/grid_nodes/SGGrid3DEffects.h"
#include "core/image/SGImage.h"
#include "core/input/SGIMEDispatcher.h"
#include "core/input/SGKeypadDispatcher.h"
#include "core/label_nodes/SGLabelAtlas.h"
#include "core/label_nodes/SGLabelBMFont.h"
#include "core/label_nodes/SGTextFieldTTF.h"
#include "core/menu_nodes/SGMenu.h"
#include "core/menu_nodes/SGMenuItemFont.h"
#include "core/menu_nodes/SGMenuItemImage.h"
#include "core/menu_nodes/SGMenuItemToggle.h"
#include "core/node/SGComponent.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/sprite_actions/SGAnimate.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGAnimationFrame.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/text/font_definition.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"
#include "core/touch/SGTouchDispatcher.h"
#include "core/user_default/SGUserDefault.h"
#include "pakwriter/PakWriter.h"
#include "scripting/lua/kit/ownership.h"
#include "sound/SimpleAudioEngine.h"
#include "sound/linux/OpenALLoopbackDevice.h"
#include "sound/platform/SNSoundEngine.h"
#include "soundmaker/sound_writer.h"
#include "support/DirectorTest.h"
#include "support/geometry_printing.h"
#include "support/lua/LuaHostTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <typeinfo>

namespace
{

using engine2d::SGConfiguration;
using engine2d::SGDirector;

class Engine2dModuleScripts : public engine2d_test::LuaHostTest
{
protected:
    void SetUp() override
    {
        LuaHostTest::SetUp();
        SGConfiguration::purgeConfiguration();
        SGDirector* director = SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new engine2d::test::FakeGLView(viewLog, 480.0f, 320.0f));
        lua_pushlightuserdata(L, &clock);
        lua_pushcclosure(L, tick, 1);
        lua_setglobal(L, "tick");
        lua_register(L, "tap", tap);
        lua_register(L, "typeText", typeText);
        lua_pushstring(L, ENGINE2D_BINDINGS_TEST_DIR);
        lua_setglobal(L, "SCRIPT_DIR");
    }

    void TearDown() override
    {
        if (SGDirector::currentDirector() != nullptr)
        {
            SGDirector::currentDirector()->end();
            SGDirector::currentDirector()->frameTick();
        }
        SGConfiguration::purgeConfiguration();
        LuaHostTest::TearDown();
    }

    // tick(seconds): one director frame that many seconds after the last.
    static int tick(lua_State* L)
    {
        auto* clock =
            static_cast<engine2d::test::FakeDirectorClock*>(lua_touserdata(L, lua_upvalueindex(1)));
        clock->advance(luaL_checknumber(L, 1));
        SGDirector::currentDirector()->frameTick();
        return 0;
    }

    // tap(x, y): one touch that begins and ends at that point of the view (points from the
    // top left, as the view receives them).
    static int tap(lua_State* L)
    {
        const intptr_t id = 1;
        const float x = static_cast<float>(luaL_checknumber(L, 1));
        const float y = static_cast<float>(luaL_checknumber(L, 2));
        engine2d::SGEGLViewProtocol* view = SGDirector::currentDirector()->getOpenGLView();
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
        return 0;
    }

    // typeText(text): the text typed on the keyboard, handed to the input method's receiver as
    // the window's text input does; "\n" is the return key.
    static int typeText(lua_State* L)
    {
        size_t length = 0;
        const char* text = luaL_checklstring(L, 1, &length);
        engine2d::SGIMEDispatcher::sharedDispatcher()->dispatchInsertText(text,
                                                                          static_cast<int>(length));
        return 0;
    }

    void expectBindingScriptPasses(const std::string& fileName)
    {
        expectScriptPasses(ENGINE2D_BINDINGS_TEST_DIR "/" + fileName);
    }

    engine2d::test::ViewLog viewLog;
    engine2d::test::FakeDirectorClock clock;
};

TEST_F(Engine2dModuleScripts, Module)
{
    expectBindingScriptPasses("engine2d/engine2d_module_test.lua");
}

// Dead and nil object arguments, field accessors of another class, deletes of held objects and
// collected values made with new.
TEST_F(Engine2dModuleScripts, WrongArgumentsAreRefused)
{
    expectBindingScriptPasses("engine2d_wrong_arguments_test.lua");
}

// release, autorelease and delete give up only the references a script took.
TEST_F(Engine2dModuleScripts, ScriptsGiveUpOnlyTheReferencesTheyTook)
{
    expectBindingScriptPasses("engine2d_references_test.lua");
}

// Collectors, class events and tolua functions called by hand with values Lua never gives them.
TEST_F(Engine2dModuleScripts, RuntimeFunctionsCheckWhatTheyAreGiven)
{
    expectBindingScriptPasses("runtime_checks_test.lua");
}

// The classes of the Engine2d module's second part and of the Studio module against their
// manifests (registration_manifest.lua, studio_manifest.lua).
TEST_F(Engine2dModuleScripts, ModulesRegisterTheClassesOfTheirManifests)
{
    expectBindingScriptPasses("module_registration_test.lua");
}

// The audio bindings on the loopback output, with a short tone and a song in the bundle.
TEST_F(Engine2dModuleScripts, Audio)
{
    soundmaker::ToneSpec song;
    song.seconds = 1.0;
    song.channels = 2;
    std::string error;
    ASSERT_TRUE(soundmaker::writeTone(bundle.file("tone.wav"), soundmaker::ToneSpec(), error) &&
                soundmaker::writeTone(bundle.file("song.ogg"), song, error))
        << error;
    sound::platform::SNSoundEngine::setAudioDeviceFactory(
        [] { return std::make_unique<sound::platform::OpenALLoopbackDevice>(); });
    expectBindingScriptPasses("audio_test.lua");
    sound::SimpleAudioEngine::end();
    sound::platform::SNSoundEngine::setAudioDeviceFactory(nullptr);
}

TEST_F(Engine2dModuleScripts, Objects)
{
    expectBindingScriptPasses("engine2d_objects_test.lua");
}

TEST_F(Engine2dModuleScripts, Actions)
{
    expectBindingScriptPasses("engine2d_actions_test.lua");
}

TEST_F(Engine2dModuleScripts, Transitions)
{
    expectBindingScriptPasses("engine2d_transitions_test.lua");
}

// The lens, ripple and twirl effects take their position from a script as two numbers or as a
// point; any other argument list raises the setPosition error.
template <typename Effect> void expectPositionForms(lua_State* L, Effect* effect, const char* type)
{
    using engine2d::SGPoint;
    using engine2d_test::evalLua;
    SCOPED_TRACE(type);
    engine2d::pushEngineObject(L, effect, type);
    lua_setglobal(L, "effect");
    EXPECT_EQ(evalLua(L, "effect:setPosition(3.5, -4) or 'set'"), "set");
    EXPECT_EQ(effect->getPosition(), SGPoint(3.5f, -4.0f));
    EXPECT_EQ(evalLua(L, "effect:setPosition(sgp(20, 30)) or 'set'"), "set");
    EXPECT_EQ(effect->getPosition(), SGPoint(20.0f, 30.0f));
    EXPECT_EQ(evalLua(L, "select(2, pcall(effect.setPosition, effect, 1))"),
              "error in function 'setPosition'.\n     argument #2 is 'number'; 'SGPoint' "
              "expected.\n");
    EXPECT_EQ(evalLua(L, "select(2, pcall(effect.setPosition, effect, sgp(1, 2), 3))"),
              "error in function 'setPosition'.\n     argument #3 is 'number'; '[no object]' "
              "expected.\n");
    EXPECT_EQ(effect->getPosition(), SGPoint(20.0f, 30.0f)) << "a refused call changes nothing";
}

TEST_F(Engine2dModuleScripts, GridEffectsTakeTheirPositionAsNumbersOrAPoint)
{
    const engine2d::SGSize grid(4.0f, 4.0f);
    const engine2d::SGPoint centre(1.0f, 1.0f);
    expectPositionForms(L, engine2d::SGLens3D::create(1.0f, grid, centre, 10.0f), "SGLens3D");
    expectPositionForms(L, engine2d::SGRipple3D::create(1.0f, grid, centre, 10.0f, 2, 5.0f),
                        "SGRipple3D");
    expectPositionForms(L, engine2d::SGTwirl::create(1.0f, grid, centre, 2, 5.0f), "SGTwirl");
}

TEST_F(Engine2dModuleScripts, Controls)
{
    expectBindingScriptPasses("engine2d_controls_test.lua");
}

TEST_F(Engine2dModuleScripts, EditBox)
{
    expectBindingScriptPasses("engine2d_edit_box_test.lua");
}

TEST_F(Engine2dModuleScripts, ScrollAndTableViews)
{
    expectBindingScriptPasses("engine2d_scroll_table_test.lua");
}

TEST_F(Engine2dModuleScripts, Menus)
{
    expectBindingScriptPasses("engine2d_menus_test.lua");
}

TEST_F(Engine2dModuleScripts, UserDefault)
{
    std::filesystem::create_directories(bundle.file("writable"));
    std::filesystem::create_directories(bundle.file("cache"));
    engine2d::SGFileUtils::sharedFileUtils()->setCachePath(bundle.file("cache/").c_str());
    expectBindingScriptPasses("engine2d_user_default_test.lua");
    engine2d::SGUserDefault::purgeSharedUserDefault();
}

// The platform script finds a mounted pak whose entry holds a zero byte, a 4 × 2 PNG whose
// pixels count up from the first, and a headless view of 100 × 80 points.
TEST_F(Engine2dModuleScripts, Platform)
{
    pak::PakWriter writer;
    ASSERT_TRUE(writer.addFile("zeros.bin", {'a', 0, 'b'}, false));
    ASSERT_TRUE(writer.writeTo(bundle.file("game.pak")));
    engine2d::SGFileUtils::sharedFileUtils()->mountPackages("game.pak", nullptr);

    unsigned char pixels[4 * 2 * 4];
    for (unsigned int i = 0; i < sizeof pixels; ++i)
    {
        pixels[i] = static_cast<unsigned char>(i % 4 == 3 ? 255 : i * 7);
    }
    std::filesystem::create_directories(bundle.file("writable"));
    engine2d::SGImage image;
    ASSERT_TRUE(image.initWithRGBAData(pixels, 4, 2, 8));
    ASSERT_TRUE(image.saveToFile(bundle.file("grid.png").c_str(), false));

    engine2d::GLSurfaceOptions options;
    options.kind = engine2d::GLSurfaceKind::kHeadless;
    options.width = 100;
    options.height = 80;
    std::unique_ptr<engine2d::SGEGLView> view(engine2d::SGEGLView::create(options));
    ASSERT_NE(view, nullptr);
    expectBindingScriptPasses("engine2d_platform_test.lua");
}

TEST_F(Engine2dModuleScripts, AssetsManager)
{
    std::filesystem::create_directories(bundle.file("writable"));
    std::filesystem::create_directories(bundle.file("cache"));
    engine2d::SGFileUtils::sharedFileUtils()->setCachePath(bundle.file("cache/").c_str());
    expectBindingScriptPasses("engine2d_assets_manager_test.lua");
    engine2d::SGUserDefault::purgeSharedUserDefault();
}

// Engine objects are pushed under the Lua type recorded for their dynamic class, so every class
// whose engine side exists must be recorded.
TEST_F(Engine2dModuleScripts, RecordsTheBoundEngineClasses)
{
    struct Case
    {
        const std::type_info& type;
        const char* name;
    };
    const Case cases[] = {
        {typeid(engine2d::SGSpriteFrame), "SGSpriteFrame"},
        {typeid(engine2d::SGSpriteFrameCache), "SGSpriteFrameCache"},
        {typeid(engine2d::SGSprite), "SGSprite"},
        {typeid(engine2d::SGSpriteBatchNode), "SGSpriteBatchNode"},
        {typeid(engine2d::SGAnimationFrame), "SGAnimationFrame"},
        {typeid(engine2d::SGAnimation), "SGAnimation"},
        {typeid(engine2d::SGAnimationCache), "SGAnimationCache"},
        {typeid(engine2d::SGAnimate), "SGAnimate"},
        {typeid(engine2d::SGSequence), "SGSequence"},
        {typeid(engine2d::SGRepeatForever), "SGRepeatForever"},
        {typeid(engine2d::SGEaseIn), "SGEaseIn"},
        {typeid(engine2d::SGEaseElasticInOut), "SGEaseElasticInOut"},
        {typeid(engine2d::SGCatmullRomBy), "SGCatmullRomBy"},
        {typeid(engine2d::SGActionManager), "SGActionManager"},
        {typeid(engine2d::SGTextureCache), "SGTextureCache"},
        {typeid(engine2d::SGTexture2D), "SGTexture2D"},
        {typeid(engine2d::SGCamera), "SGCamera"},
        {typeid(engine2d::SGImage), "SGImage"},
        {typeid(engine2d::SGNotificationCenter), "SGNotificationCenter"},
        {typeid(engine2d::SGComponent), "SGComponent"},
        {typeid(engine2d::SGKeypadDispatcher), "SGKeypadDispatcher"},
        {typeid(engine2d::SGTouchDispatcher), "SGTouchDispatcher"},
        {typeid(engine2d::sgFontDefinition), "sgFontDefinition"},
        {typeid(engine2d::SGLabelAtlas), "SGLabelAtlas"},
        {typeid(engine2d::SGLabelBMFont), "SGLabelBMFont"},
        {typeid(engine2d::SGLabelTTF), "SGLabelTTF"},
        {typeid(engine2d::SGTextFieldTTF), "SGTextFieldTTF"},
        {typeid(engine2d::SGMenu), "SGMenu"},
        {typeid(engine2d::SGMenuItemFont), "SGMenuItemFont"},
        {typeid(engine2d::SGMenuItemImage), "SGMenuItemImage"},
        {typeid(engine2d::SGMenuItemToggle), "SGMenuItemToggle"},
        {typeid(engine2d::extension::SGFilteredSpriteWithOne), "SGFilteredSpriteWithOne"},
        {typeid(engine2d::extension::SGHueFilter), "SGHueFilter"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* recorded = toluafix_find_type_name(engine2d::hashTypeInfoName(c.type));
        ASSERT_NE(recorded, nullptr);
        EXPECT_STREQ(recorded, c.name);
    }
}

} // namespace
