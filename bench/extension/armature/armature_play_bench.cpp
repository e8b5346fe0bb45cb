/*
 * Measures frames of 100 looping armatures, added straight to the scene or through a batch node,
 * and reports the frame rate and the draw calls. registerDancer puts a skeleton, its animation and
 * a sprite frame made in memory into shared managers; the benchmark then creates armatures by
 * name. Names are the links throughout: bone to parent, track to bone, skin to sprite frame. Each
 * run registers the data anew and purges the armature manager at its end.
 */
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/director/draw_call_count.h"
#include "core/layers/SGScene.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTexture2D.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBatchNode.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

constexpr int kBones = 30;
constexpr int kMovementFrames = 30;

// An armature "dancer" of kBones sprite bones in chains of three, each swaying through a
// looping movement, all skins cut from one small texture.
void registerDancer()
{
    std::vector<unsigned char> pixels(8 * 8 * 4, 200);
    auto* texture = new SGTexture2D();
    texture->initWithImagePixels(pixels.data(), 8, 8, 8, true, true);
    texture->autorelease();
    // Registered under the name that the bones' display data gives below, so the two strings must
    // stay equal.
    SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFrame(
        SGSpriteFrame::createWithTexture(texture, SGRect(0, 0, 8, 8)), "limb.png");

    auto* armature = new SGArmatureData();
    armature->name = "dancer";
    armature->dataVersion = 0.3f;
    auto* animation = new SGAnimationData();
    animation->name = "dancer";
    auto* movement = new SGMovementData();
    movement->name = "dance";
    movement->duration = kMovementFrames;
    movement->durationTween = kMovementFrames;
    movement->loop = true;
    for (int i = 0; i < kBones; ++i)
    {
        auto* bone = new SGBoneData();
        bone->name = "bone" + std::to_string(i);
        // Every third bone starts a chain and has no parent: bone 3 is a root at x = 3, bone 4
        // hangs on bone 3 and bone 5 on bone 4, each with x = 6. A parent is always added before
        // its child.
        bone->parentName = i % 3 == 0 ? "" : "bone" + std::to_string(i - 1);
        bone->x = i % 3 == 0 ? static_cast<float>(i) : 6.0f;
        auto* display = new SGSpriteDisplayData();
        display->displayName = "limb.png";
        bone->addDisplayData(display);
        // Drops the reference from new once the bone has been given the display. The frames,
        // tracks, bones and movement below are handed over in the same way.
        display->release();
        armature->addBoneData(bone);

        auto* track = new SGMovementBoneData();
        // The track carries the name of the bone it moves.
        track->name = bone->name;
        for (int key = 0; key < 3; ++key)
        {
            auto* frame = new SGFrameData();
            // Multiplying before the integer division puts the keys at frames 0, 14 and 29, the
            // last being the final frame of the 30.
            frame->frameID = key * (kMovementFrames - 1) / 2;
            // The first and last keys are equal, so the loop starts again without a jump.
            frame->skewX = frame->skewY = key == 1 ? 0.4f : -0.4f;
            track->addFrameData(frame);
            frame->release();
        }
        movement->addMovementBoneData(track);
        track->release();
        bone->release();
    }
    animation->addMovement(movement);
    movement->release();
    SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
    manager->addArmatureData("dancer", armature);
    manager->addAnimationData("dancer", animation);
    armature->release();
    animation->release();
}

// Items are frames: items per second is the frame rate of range(0) armatures playing, batched
// through one batch node when range(1) is 1. Both variants run in this process, so their rates
// compare as a ratio.
void armaturesPlaying(benchmark::State& state)
{
    SGDirector* director = directorOnHeadlessView(960, 640);
    if (director == nullptr)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    director->setProjection(kSGDirectorProjection2D);
    // Needs the GL context of the view for its texture, and has to run before the first armature
    // is created by name.
    registerDancer();
    SGScene* scene = SGScene::create();
    // The armatures go under the scene itself or under a batch node in it; the rest of the run is
    // the same for both variants.
    SGNode* parent = scene;
    if (state.range(1) != 0)
    {
        parent = SGBatchNode::create();
        scene->addChild(parent);
    }
    for (int i = 0; i < state.range(0); ++i)
    {
        SGArmature* armature = SGArmature::create("dancer");
        // Ten per row: the hundredth armature is at (850, 580), still inside the 960 × 640 view.
        armature->setPosition(SGPoint(40.0f + (i % 10) * 90.0f, 40.0f + (i / 10) * 60.0f));
        armature->getAnimation()->play("dance");
        parent->addChild(armature);
    }
    director->runWithScene(scene);
    director->frameTick();
    for (auto _ : state)
    {
        // Reset before each tick, so after the loop the counter holds the draw calls of the last
        // frame alone, not a sum or a mean.
        drawCallCount = 0;
        director->frameTick();
        glFinish();
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["draw_calls_per_frame"] = drawCallCount;
    // The director is ended and ticked once more before the armature data is purged, so the scene
    // is shut down ahead of the data it was built from.
    director->end();
    director->frameTick();
    SGArmatureDataManager::purge();
    SGAutoreleasePoolManager::purgeSharedManager();
}
// Real time: the GL work runs on the driver's threads.
BENCHMARK(armaturesPlaying)
    ->ArgNames({"armatures", "batched"})
    ->ArgsProduct({{100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
