// Scripts build scenes of nodes, colour layers and sprites; the director draws them headless
// into the GL test surface (128 × 128, 2D projection) and the scripts read pixels back. The
// sprite and animation bindings run here too, since textures need the GL context.
#include "armaturewriter/ArmatureLayout.h"
#include "artmaker/control_art.h"
#include "artmaker/sample_art.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/config/SGConfiguration.h"
#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/image/png_writer.h"
#include "core/math/matrix_stacks.h"
#include "core/particle_nodes/SGParticleBatchNode.h"
#include "core/renderer/gl_state_cache.h"
#include "core/sprite_frames/SGAnimationCache.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/textures/SGTextureAtlas.h"
#include "core/textures/SGTextureCache.h"
#include "core/touch/SGTouch.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/editor_format/json_document.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/scene/reader/SceneReader.h"
#include "extension/sgb/format/sgb_format.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/NodeReader.h"
#include "extension/uiaction/ActionManager.h"
#include "scenewriter/SceneLayout.h"
#include "scripting/lua/SGLuaEngine.h"
#include "scripting/lua/SGLuaStack.h"
#include "scripting/lua/kit/ownership.h"
#include "scripting/lua/tolua_fix.h"
#include "sgbwriter/SgbiWriter.h"
#include "support/DirectorTest.h"
#include "support/GLTest.h"
#include "support/TempFolder.h"
#include "support/lua/LuaScriptRunner.h"
#include "support/lua/lua_eval.h"
#include "timelinewriter/TimelineLayout.h"
#include "uiwriter/UiLayout.h"

#include <gtest/gtest.h>

#include <lua.hpp>
#include <tolua++.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

namespace
{

using namespace engine2d;

// The GL test surface as the director's view; presenting is left out so frames stay readable.
class SurfaceView : public SGEGLViewProtocol
{
public:
    explicit SurfaceView(const GLSurface& surface)
    {
        setFrameSize(static_cast<float>(surface.getPixelWidth()),
                     static_cast<float>(surface.getPixelHeight()));
    }

    void endView() override
    {
    }

    bool isOpenGLReady() override
    {
        return true;
    }

    void swapBuffers() override
    {
    }

    void setIMEKeyboardState(bool isOpen) override
    {
    }
};

class Engine2dSceneTest : public engine2d_test::GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        glStateInvalidate();
        purgeCaches();
        SGConfiguration::purgeConfiguration();
        toluafix_reset_for_tests();
        director = SGDirector::sharedDirector();
        director->setClock(&clock);
        director->attachGLView(new SurfaceView(surface()));
        engine = SGLuaEngine::sharedEngine();
        ASSERT_NE(engine, nullptr);
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(engine);
        lua_State* L = engine->getLuaStack()->getLuaState();
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, drawFrame, 1);
        lua_setglobal(L, "drawFrame");
        lua_pushlightuserdata(L, this);
        lua_pushcclosure(L, readPixelForScript, 1);
        lua_setglobal(L, "readPixel");
        lua_register(L, "writePng", writePngForScript);
        lua_register(L, "atlasCapacity", atlasCapacity);
        lua_register(L, "particleAtlasCapacity", particleAtlasCapacity);
        lua_register(L, "sleepMilliseconds", sleepMilliseconds);
        lua_register(L, "tap", tap);
        lua_register(L, "touch", touch);
        lua_register(L, "touchAt", touchAt);
        lua_pushstring(L, ENGINE2D_BINDINGS_TEST_DIR);
        lua_setglobal(L, "SCRIPT_DIR");
    }

    void TearDown() override
    {
        if (SGDirector::currentDirector() != nullptr)
        {
            director->end();
            director->frameTick();
        }
        purgeCaches();
        SGScriptEngineHolder::sharedHolder()->setScriptEngine(nullptr);
        SGConfiguration::purgeConfiguration();
        toluafix_reset_for_tests();
        matrixStackFreeAll();
        GLTest::TearDown();
    }

    // The caches hold textures: they go while the GL context is current.
    static void purgeCaches()
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        SGAnimationCache::purgeSharedAnimationCache();
        SGSpriteFrameCache::purgeSharedSpriteFrameCache();
        SGTextureCache::purgeSharedTextureCache();
    }

    static Engine2dSceneTest* fixture(lua_State* L)
    {
        return static_cast<Engine2dSceneTest*>(lua_touserdata(L, lua_upvalueindex(1)));
    }

    // drawFrame(): one director frame, a sixtieth of a second after the last.
    static int drawFrame(lua_State* L)
    {
        Engine2dSceneTest* self = fixture(L);
        self->clock.advance(1.0 / 60.0);
        self->director->frameTick();
        return 0;
    }

    // readPixel(x, y) -> r, g, b, a of the drawn frame, origin bottom left.
    static int readPixelForScript(lua_State* L)
    {
        const engine2d_test::Rgba8 pixel = fixture(L)->readPixel(
            static_cast<int>(luaL_checkinteger(L, 1)), static_cast<int>(luaL_checkinteger(L, 2)));
        for (int channel : {pixel.r, pixel.g, pixel.b, pixel.a})
        {
            lua_pushinteger(L, channel);
        }
        return 4;
    }

    void expectScriptPasses(const std::string& fileName)
    {
        engine2d_test::LuaScriptRunner(engine->getLuaStack())
            .expectScriptPasses(ENGINE2D_BINDINGS_TEST_DIR "/" + fileName, scratch.getPath());
    }

    // tap(x, y): one touch that begins and ends at that point of the view (points from the
    // top left, as the view receives them).
    static int tap(lua_State* L)
    {
        const intptr_t id = 1;
        const float x = static_cast<float>(luaL_checknumber(L, 1));
        const float y = static_cast<float>(luaL_checknumber(L, 2));
        SGEGLViewProtocol* view = SGDirector::currentDirector()->getOpenGLView();
        view->handleTouchesBegin(1, &id, &x, &y);
        view->handleTouchesEnd(1, &id, &x, &y);
        return 0;
    }

    // touch(phase, x, y): one phase ("began", "moved", "ended" or "cancelled") of the touch
    // that tap uses, at that point of the view (points from the top left).
    static int touch(lua_State* L)
    {
        static const char* const phases[] = {"began", "moved", "ended", "cancelled", nullptr};
        const int phase = luaL_checkoption(L, 1, nullptr, phases);
        const intptr_t id = 1;
        const float x = static_cast<float>(luaL_checknumber(L, 2));
        const float y = static_cast<float>(luaL_checknumber(L, 3));
        SGEGLViewProtocol* view = SGDirector::currentDirector()->getOpenGLView();
        using Handle = void (SGEGLViewProtocol::*)(int, const intptr_t[], const float[],
                                                   const float[]);
        const Handle handlers[] = {&SGEGLViewProtocol::handleTouchesBegin,
                                   &SGEGLViewProtocol::handleTouchesMove,
                                   &SGEGLViewProtocol::handleTouchesEnd,
                                   &SGEGLViewProtocol::handleTouchesCancel};
        (view->*handlers[phase])(1, &id, &x, &y);
        // How many values the call still has: its three arguments, unless a handler run by
        // the touch took them.
        lua_pushinteger(L, lua_gettop(L));
        return 1;
    }

    // touchAt(x, y) -> an autoreleased SGTouch at that world point, for the widget handlers.
    static int touchAt(lua_State* L)
    {
        const SGPoint world(static_cast<float>(luaL_checknumber(L, 1)),
                            static_cast<float>(luaL_checknumber(L, 2)));
        const SGPoint view = SGDirector::currentDirector()->convertToUI(world);
        auto* touch = new SGTouch();
        touch->autorelease();
        touch->setTouchInfo(0, view.x, view.y);
        SGLuaEngine::sharedEngine()->getLuaStack()->pushSGObject(touch, "SGTouch");
        return 1;
    }

    // writePng(path, width, height, {r, g, b, a, ...}) -> true when written; rows top-down.
    static int writePngForScript(lua_State* L)
    {
        const int width = static_cast<int>(luaL_checkinteger(L, 2));
        const int height = static_cast<int>(luaL_checkinteger(L, 3));
        luaL_checktype(L, 4, LUA_TTABLE);
        std::vector<uint8_t> bytes(lua_objlen(L, 4));
        for (size_t i = 0; i < bytes.size(); ++i)
        {
            lua_rawgeti(L, 4, static_cast<int>(i + 1));
            bytes[i] = static_cast<uint8_t>(lua_tointeger(L, -1));
            lua_pop(L, 1);
        }
        const bool sized = bytes.size() == static_cast<size_t>(width) * height * 4;
        lua_pushboolean(L, sized &&
                               writePngRgba8(luaL_checkstring(L, 1), bytes.data(), width, height));
        return 1;
    }

    // sleepMilliseconds(n): lets the texture loader thread run.
    static int sleepMilliseconds(lua_State* L)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(luaL_checkinteger(L, 1)));
        return 0;
    }

    // atlasCapacity(batchNode) -> the quads its texture atlas holds room for.
    static int atlasCapacity(lua_State* L)
    {
        auto* node = static_cast<SGSpriteBatchNode*>(tolua_tousertype(L, 1, nullptr));
        luaL_argcheck(L, node != nullptr, 1, "batch node expected");
        lua_pushinteger(L, node->getTextureAtlas()->getQuadCapacity());
        return 1;
    }

    // particleAtlasCapacity(batchNode) -> the quads a particle batch node's atlas has room for.
    static int particleAtlasCapacity(lua_State* L)
    {
        auto* node = static_cast<SGParticleBatchNode*>(tolua_tousertype(L, 1, nullptr));
        luaL_argcheck(L, node != nullptr, 1, "particle batch node expected");
        lua_pushinteger(L, node->getTextureAtlas()->getQuadCapacity());
        return 1;
    }

    engine2d::test::FakeDirectorClock clock;
    SGDirector* director = nullptr;
    SGLuaEngine* engine = nullptr;
    TempFolder scratch;
};

TEST_F(Engine2dSceneTest, ScriptBuiltSceneDrawsThroughTheDirector)
{
    expectScriptPasses("engine2d_scene_test.lua");
}

TEST_F(Engine2dSceneTest, SpriteAndAnimationBindings)
{
    expectScriptPasses("engine2d_sprites_test.lua");
}

TEST_F(Engine2dSceneTest, TileMapBindings)
{
    expectScriptPasses("engine2d_tilemap_test.lua");
}

TEST_F(Engine2dSceneTest, LabelAndTextFieldBindings)
{
    expectScriptPasses("engine2d_labels_test.lua");
}

TEST_F(Engine2dSceneTest, NodeEntriesAndAtlasNode)
{
    expectScriptPasses("engine2d_node_entries_test.lua");
}

TEST_F(Engine2dSceneTest, TextureAndCameraBindings)
{
    expectScriptPasses("engine2d_textures_test.lua");
}

TEST_F(Engine2dSceneTest, ScriptBuiltSpriteSceneAnimatesThroughTheDirector)
{
    expectScriptPasses("engine2d_sprite_scene_test.lua");
}

TEST_F(Engine2dSceneTest, GridActionsAndTheGraySprite)
{
    expectScriptPasses("engine2d_grids_test.lua");
}

TEST_F(Engine2dSceneTest, FilteredSpritesAndFilters)
{
    expectScriptPasses("engine2d_filters_test.lua");
}

TEST_F(Engine2dSceneTest, DrawnNodeBindingsAndScene)
{
    expectScriptPasses("engine2d_drawn_nodes_test.lua");
}

// Too large for the GL: no texture is attempted, the script gets nil and the log the size.
TEST_F(Engine2dSceneTest, OversizedRenderTextureIsNilWithALogLine)
{
    lua_State* L = engine->getLuaStack()->getLuaState();
    testing::internal::CaptureStdout();
    const std::string result = engine2d_test::evalLua(L, "SGRenderTexture:create(100000, 100000)");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(result, "nil");
    EXPECT_NE(log.find("100000 x 100000"), std::string::npos) << log;
    EXPECT_EQ(engine2d_test::evalLua(L, "tolua.type(SGRenderTexture:create(8, 8))"),
              "SGRenderTexture");
}

TEST_F(Engine2dSceneTest, ParticleBindingsAndScene)
{
    expectScriptPasses("engine2d_particles_test.lua");
}

// The colour picker's sheet lies in "extensions/" under a search path, as in a bundle.
TEST_F(Engine2dSceneTest, ColourPickerBindings)
{
    std::string error;
    scratch.makeFolder("extensions");
    ASSERT_TRUE(artmaker::writeColourPickerSheet(scratch.file("extensions"), error)) << error;
    SGFileUtils::sharedFileUtils()->addSearchPath((scratch.getPath() + "/").c_str());
    expectScriptPasses("engine2d_pickers_test.lua");
    SGFileUtils::purgeFileUtils();
}

// A walker of two bones written by the armature writer: "walk" loops over 8 frames with the
// frame event "step" on the body at frame 4; "wave" plays 4 frames once.
TEST_F(Engine2dSceneTest, StudioArmatureBindings)
{
    armaturewriter::ArmatureLayout layout;
    layout.name = "walker";
    armaturewriter::BoneLayout body;
    body.name = "body";
    body.displays.push_back({0, "body.png", {}, ""});
    armaturewriter::BoneLayout arm = body;
    arm.name = "arm";
    arm.parent = "body";
    arm.transform.x = 10.0f;
    layout.bones = {body, arm};
    armaturewriter::MovementLayout walk;
    walk.name = "walk";
    walk.duration = 8;
    walk.durationTween = 8;
    armaturewriter::MovementBoneLayout track;
    track.name = "body";
    track.frames.resize(3);
    track.frames[1].frameIndex = 4;
    track.frames[1].transform.x = 40.0f;
    track.frames[1].event = "step";
    track.frames[2].frameIndex = 7;
    walk.bones.push_back(track);
    armaturewriter::MovementLayout wave = walk;
    wave.name = "wave";
    wave.duration = 4;
    wave.durationTween = 4;
    wave.loop = false;
    wave.bones[0].frames.resize(2);
    wave.bones[0].frames[1].frameIndex = 3;
    wave.bones[0].frames[1].event.clear();
    layout.movements = {walk, wave};
    std::ofstream(scratch.getPath() + "/walker.json") << armaturewriter::writeArmatureJson(layout);

    expectScriptPasses("studio_armature_test.lua");
    engine2d::extension::SGArmatureDataManager::purge();
}

// A root node with a child of action tag 1 sliding its x from 0 to 60 over 60 frames, with
// the event frame "half" at frame 30, written by the timeline writer.
TEST_F(Engine2dSceneTest, StudioTimelineBindings)
{
    namespace tw = timelinewriter;
    tw::TimelineFileLayout layout;
    layout.action.duration = 60;
    layout.action.tracks = {
        {"PositionFrame", 1, {tw::positionFrame(0, 0, 0), tw::positionFrame(60, 60, 0)}},
        {"EventFrame", 1, {tw::eventFrame(30, "half")}},
    };
    layout.hasNodeTree = true;
    layout.nodeTree = tw::taggedNode(0);
    layout.nodeTree.children.push_back(tw::taggedNode(1));
    std::ofstream(scratch.getPath() + "/slide.json") << tw::writeTimelineJson(layout);
    SGFileUtils::sharedFileUtils()->addSearchPath((scratch.getPath() + "/").c_str());

    expectScriptPasses("studio_timeline_test.lua");
    studio::timeline::NodeReader::destroyInstance();
    studio::timeline::ActionTimelineCache::destroyInstance();
    SGFileUtils::purgeFileUtils();
}

// A script-controlled StageBuilder document "menu.sgbi": a layer (controller "MenuController")
// holding a red colour layer bound to the owner as "background", whose x goes from 0 to 40
// over the one-second sequence "intro" ending in the document callback "introDone", and a
// menu with an image item whose click goes to the owner's "onPlay".
TEST_F(Engine2dSceneTest, StageBuilderBindings)
{
    namespace sw = sgbwriter;
    using Kind = engine2d::extension::sgb::PropertyKind;
    const auto kind = [](Kind k) { return static_cast<uint32_t>(k); };
    const auto position = [](float x, float y)
    {
        sw::Keyframe keyframe;
        keyframe.value = {sw::Field::number(x), sw::Field::number(y)};
        return keyframe;
    };

    sw::NodeRecord background;
    background.className = "SGLayerColor";
    background.assignmentType = 2;
    background.assignmentName = "background";
    background.properties = {
        {kind(Kind::kSize), "contentSize", 0,
         {sw::Field::number(32), sw::Field::number(32), sw::Field::unsignedInt(0)}},
        {kind(Kind::kColor), "color", 0, {sw::Field::byte(255), sw::Field::byte(0), sw::Field::byte(0)}},
        {kind(Kind::kByte), "opacity", 0, {sw::Field::byte(255)}},
    };
    sw::Keyframe start = position(0, 0);
    sw::Keyframe end = position(40, 0);
    end.time = 1.0f;
    background.animations = {{0, {{"position", kind(Kind::kPosition), {start, end}}}}};

    sw::NodeRecord item;
    item.className = "SGMenuItemImage";
    item.properties = {{kind(Kind::kMenuCallback), "block", 0,
                        {sw::Field::text("onPlay"), sw::Field::unsignedInt(2)}}};
    sw::NodeRecord menu;
    menu.className = "SGMenu";
    menu.children = {item};

    sw::Document document;
    document.isScriptControlled = true;
    document.root.className = "SGLayer";
    document.root.controllerName = "MenuController";
    document.root.children = {background, menu};
    sw::Sequence intro;
    intro.duration = 1.0f;
    intro.name = "intro";
    intro.callbacks = {{1.0f, "introDone", 1}};
    document.sequences = {intro};
    document.autoPlaySequenceId = 0;

    const std::vector<uint8_t> bytes = sw::writeSgbi(document);
    ASSERT_FALSE(bytes.empty());
    std::ofstream(scratch.getPath() + "/menu.sgbi", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    SGFileUtils::sharedFileUtils()->addSearchPath((scratch.getPath() + "/").c_str());

    expectScriptPasses("stagebuilder_test.lua");
    SGFileUtils::purgeFileUtils();
}

TEST_F(Engine2dSceneTest, StudioWidgetBaseBindings)
{
    expectScriptPasses("studio_widget_base_test.lua");
}

TEST_F(Engine2dSceneTest, StudioWidgetViewBindings)
{
    expectScriptPasses("studio_widget_views_test.lua");
}

TEST_F(Engine2dSceneTest, StudioContainerBindings)
{
    expectScriptPasses("studio_containers_test.lua");
}

TEST_F(Engine2dSceneTest, EngineArraysRefuseScriptChanges)
{
    expectScriptPasses("engine2d_engine_arrays_test.lua");
}

TEST_F(Engine2dSceneTest, StudioRichTextBindings)
{
    expectScriptPasses("studio_rich_text_test.lua");
}

TEST_F(Engine2dSceneTest, StudioListenersRemovingTheirWidget)
{
    expectScriptPasses("studio/studio_listeners_test.lua");
}

// fileUiAnimation(fileName, json, rootWidget): files the "animation" section of a UI file with
// the shared action manager, as the UI file reader does.
int fileUiAnimation(lua_State* L)
{
    const char* file = luaL_checkstring(L, 1);
    size_t length = 0;
    const char* text = luaL_checklstring(L, 2, &length);
    auto* root = static_cast<SGObject*>(tolua_tousertype(L, 3, nullptr));
    rapidjson::Document animation;
    if (!engine2d::extension::parseJsonDocument(animation, text, length))
    {
        return luaL_error(L, "the animation does not parse");
    }
    engine2d::extension::ActionManager::shareManager()->initWithDictionary(file, animation, root);
    return 0;
}

TEST_F(Engine2dSceneTest, StudioUiActionBindings)
{
    lua_register(engine->getLuaStack()->getLuaState(), "fileUiAnimation", fileUiAnimation);
    expectScriptPasses("studio_ui_actions_test.lua");
    engine2d::extension::ActionManager::purge();
}

// The sample's card dialog, written by uiwriter as JSON and CSB beside the test.
TEST_F(Engine2dSceneTest, StudioGuiReaderBindings)
{
    const uiwriter::UiDocumentLayout dialog = uiwriter::makeCardDialogLayout();
    std::ofstream(scratch.getPath() + "/card_dialog.json") << uiwriter::writeUiJson(dialog);
    const std::vector<uint8_t> csb = uiwriter::writeUiCsb(dialog);
    std::ofstream(scratch.getPath() + "/card_dialog.csb", std::ios::binary)
        .write(reinterpret_cast<const char*>(csb.data()), static_cast<std::streamsize>(csb.size()));
    SGFileUtils::sharedFileUtils()->addSearchPath((scratch.getPath() + "/").c_str());

    expectScriptPasses("studio_gui_reader_test.lua");
    engine2d::extension::ActionManager::purge();
    engine2d::extension::GUIReader::purge();
    SGFileUtils::purgeFileUtils();
}

// The scene "duel" written by scenewriter as JSON and CSB beside the card sheet: the root (tag 1)
// with a controller; "card" (tag 2) with the sprite render "face" of cards.png and the
// attribute store "stats" over stats.json; "slot" (tag 3) under it.
TEST_F(Engine2dSceneTest, StudioSceneBindings)
{
    std::string error;
    ASSERT_TRUE(artmaker::writeCardSheet(scratch.getPath(), error)) << error;
    std::ofstream(scratch.getPath() + "/stats.json")
        << R"({"power": 7, "speed": 1.5, "rare": true, "title": "Dragon"})";
    rapidjson::Document duel;
    duel.Parse(R"({
      "classname": "SGNode", "name": "root", "objecttag": 1,
      "components": [{"classname": "SGComController", "name": "logic"}],
      "gameobjects": [
        {"classname": "SGNode", "name": "card", "objecttag": 2,
         "components": [
           {"classname": "SGSprite", "name": "face",
            "fileData": {"path": "cards.png", "resourceType": 0}},
           {"classname": "SGComAttribute", "name": "stats",
            "fileData": {"path": "stats.json", "resourceType": 0}}],
         "gameobjects": [{"classname": "SGNode", "name": "slot", "objecttag": 3}]}
      ]
    })");
    ASSERT_FALSE(duel.HasParseError());
    std::ofstream(scratch.getPath() + "/duel.json") << scenewriter::writeSceneJson(duel);
    const std::vector<uint8_t> csb = scenewriter::writeSceneCsb(duel);
    ASSERT_FALSE(csb.empty());
    std::ofstream(scratch.getPath() + "/duel.csb", std::ios::binary)
        .write(reinterpret_cast<const char*>(csb.data()), static_cast<std::streamsize>(csb.size()));
    SGFileUtils::sharedFileUtils()->addSearchPath((scratch.getPath() + "/").c_str());

    expectScriptPasses("studio_scene_test.lua");
    engine2d::extension::SceneReader::purge();
    engine2d::extension::GUIReader::purge();
    studio::timeline::ActionTimelineCache::destroyInstance();
    SGFileUtils::purgeFileUtils();
}

} // namespace
