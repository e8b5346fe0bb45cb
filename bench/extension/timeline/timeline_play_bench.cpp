// 200 nodes, each moved, turned, scaled, faded and skewed by five tracks of one timeline,
// stepped one engine frame per iteration; beside it, measured in the same run, the same motion
// built from plain engine actions (a looping sequence of two spawns of five "to" actions per
// node). The ratio says what playing a timeline costs against the engine's own actions.
#include "core/actions/SGActionManager.h"
#include "core/actions/SGFadeTo.h"
#include "core/actions/SGMoveTo.h"
#include "core/actions/SGRepeatForever.h"
#include "core/actions/SGRotateTo.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGSkewTo.h"
#include "core/actions/SGSpawn.h"
#include "core/base/SGArray.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director_services/DirectorServices.h"
#include "core/node/SGNode.h"
#include "core/scheduler/SGScheduler.h"
#include "extension/timeline/ActionTimeline.h"
#include "extension/timeline/ActionTimelineCache.h"
#include "extension/timeline/TimelineActionData.h"
#include "timelinewriter/TimelineLayout.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

using namespace engine2d;
namespace tw = timelinewriter;

namespace
{

constexpr int kNodes = 200;
constexpr int kHalfCycleFrames = 60;
constexpr float kFrameSeconds = 1.0f / 60.0f;
// 600 frames are five full turns of the 120-frame cycle, so the baseline averages over whole
// cycles.
constexpr int kBaselineFrames = 600;

// An action manager as the director's, without a director.
class BenchServices : public DirectorServices
{
public:
    BenchServices() : m_scheduler(new SGScheduler()), m_actions(new SGActionManager())
    {
        // Comes after the initialisers, so whoever asks the installed services for a manager finds
        // both pointers set.
        install(this);
    }
    ~BenchServices() override
    {
        // The actions go first, while these services are still installed; the two managers are
        // released only once nothing can reach them through install.
        m_actions->removeAllActions();
        install(nullptr);
        m_actions->release();
        m_scheduler->release();
    }
    SGScheduler* getScheduler() override
    {
        return m_scheduler;
    }
    SGActionManager* getActionManager() override
    {
        return m_actions;
    }
    SGSize getWinSize() override
    {
        return SGSize(480, 320);
    }

private:
    SGScheduler* m_scheduler;
    SGActionManager* m_actions;
};

// Frame 0: at the start pose; frame 60: moved, turned, doubled, faded and skewed; frame 120:
// back at the start. The tracks of node i carry action tag i + 1.
std::string motionFile()
{
    tw::TimelineFileLayout layout;
    // The duration equals the last key frame, 2 × 60 = 120. With five tracks for each of 200 tags,
    // the file holds 1,000 tracks.
    layout.action.duration = 2 * kHalfCycleFrames;
    for (int tag = 1; tag <= kNodes; ++tag)
    {
        const int mid = kHalfCycleFrames;
        const int end = 2 * kHalfCycleFrames;
        layout.action.tracks.push_back({"PositionFrame", tag,
                                        {tw::positionFrame(0, 0, 0),
                                         tw::positionFrame(mid, 100, 50),
                                         tw::positionFrame(end, 0, 0)}});
        layout.action.tracks.push_back({"RotationFrame", tag,
                                        {tw::rotationFrame(0, 0), tw::rotationFrame(mid, 90),
                                         tw::rotationFrame(end, 0)}});
        layout.action.tracks.push_back({"ScaleFrame", tag,
                                        {tw::scaleFrame(0, 1, 1), tw::scaleFrame(mid, 2, 2),
                                         tw::scaleFrame(end, 1, 1)}});
        // Only the first of the four values changes, from 255 to 0 and back. It is the counterpart
        // of the SGFadeTo in motionTowards, and the other three hold still.
        layout.action.tracks.push_back({"ColorFrame", tag,
                                        {tw::colorFrame(0, 255, 255, 255, 255),
                                         tw::colorFrame(mid, 0, 255, 255, 255),
                                         tw::colorFrame(end, 255, 255, 255, 255)}});
        tw::TrackLayout skew{"SkewFrame", tag, {}};
        // The key frames are added in rising order, 0, 60, 120, like those of the other tracks.
        // Only x moves, to 10 and back, as the baseline skews with a y of 0.
        for (const auto& [index, x] : {std::pair{0, 0}, std::pair{mid, 10}, std::pair{end, 0}})
        {
            tw::KeyFrameLayout frame;
            frame.frameIndex = index;
            frame.values = {tw::number("x", x), tw::number("y", 0)};
            skew.frames.push_back(frame);
        }
        layout.action.tracks.push_back(skew);
    }
    return tw::writeTimelineJson(layout);
}

// Builds one half of the cycle: five actions run side by side for 60 × 1/60 = 1 second. The
// targets are absolute, so a second call with the start pose brings the node back however far it
// went. The closing nullptr ends the variadic list and has to stay last.
SGFiniteTimeAction* motionTowards(const SGPoint& position, float rotation, float scale,
                                  uint8_t opacity, float skew)
{
    const float seconds = kHalfCycleFrames * kFrameSeconds;
    return SGSpawn::createWithActions(
        SGMoveTo::create(seconds, position), SGRotateTo::create(seconds, rotation),
        SGScaleTo::create(seconds, scale), SGFadeTo::create(seconds, opacity),
        SGSkewTo::create(seconds, skew, 0.0f), nullptr);
}

// A root holding kNodes children, its actions started by start (on the root or on each child).
SGNode* makeTree(bool withTags)
{
    // Only the tree is made here; playActions or playTimeline starts the motion afterwards. With
    // no director to run a scene, onEnter is called by hand, and the benchmark calls the matching
    // onExit before it lets the tree go.
    SGNode* root = SGNode::create();
    root->onEnter();
    for (int i = 0; i < kNodes; ++i)
    {
        SGNode* node = SGNode::create();
        if (withTags)
        {
            node->setUserObject(studio::timeline::TimelineActionData::create(i + 1));
        }
        root->addChild(node);
    }
    return root;
}

// Runs a single action on the root for all 200 nodes, which are matched to their tracks by the
// tags makeTree gave them; a tree made without tags would not do. The text is built once, but it
// is loaded into the cache on each call, because the benchmark destroys the cache at its end.
void playTimeline(SGNode* root)
{
    studio::timeline::ActionTimelineCache* cache =
        studio::timeline::ActionTimelineCache::getInstance();
    static const std::string text = motionFile();
    cache->loadAnimationActionWithContent("motion.json", text);
    studio::timeline::ActionTimeline* action = cache->createAction("motion.json");
    root->runAction(action);
    action->gotoFrameAndPlay(0, true);
}

// Gives each child its own endless action: one second to the far pose, one second back, the same
// 120 frames as the timeline. The targets here must match the key frames in motionFile, or the
// ratio would compare different motions. The cast holds because makeTree adds nothing but SGNode
// children.
void playActions(SGNode* root)
{
    for (SGObject* child : *root->getChildren())
    {
        auto* node = static_cast<SGNode*>(child);
        node->runAction(SGRepeatForever::create(SGSequence::createWithTwoActions(
            motionTowards(SGPoint(100, 50), 90, 2, 0, 10), motionTowards(SGPoint(0, 0), 0, 1, 255, 0))));
    }
}

// Seconds per frame of the tree's actions, over frames frames.
double secondsPerFrame(SGActionManager* actions, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
    {
        // Steps the manager directly by a fixed 1/60 second, so the poses depend on the number of
        // frames and not on how fast the machine runs them.
        actions->update(kFrameSeconds);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    return elapsed.count() / frames;
}

void BM_TimelineStepsTwoHundredNodes(benchmark::State& state)
{
    // A pool of its own collects what the set-up autoreleases, and the pop below empties it before
    // the measured loop. The roots are retained so that they outlive that pop.
    SGAutoreleasePoolManager::sharedManager()->push();
    BenchServices services;
    SGNode* actionsRoot = makeTree(false);
    actionsRoot->retain();
    playActions(actionsRoot);
    const double baseline = secondsPerFrame(services.getActionManager(), kBaselineFrames);
    // Both trees use the one action manager in services. The first is taken down before the second
    // starts, since actions left running would be stepped, and counted, in the timeline's figure.
    actionsRoot->onExit();
    actionsRoot->cleanup();
    actionsRoot->release();

    SGNode* timelineRoot = makeTree(true);
    timelineRoot->retain();
    playTimeline(timelineRoot);
    SGAutoreleasePoolManager::sharedManager()->pop();
    double total = 0.0;
    for (auto _ : state)
    {
        total += secondsPerFrame(services.getActionManager(), 1);
    }
    const double perFrame = total / static_cast<double>(state.iterations());
    state.counters["actions_us"] = baseline * 1e6;
    state.counters["timeline_us"] = perFrame * 1e6;
    // Both figures are seconds per frame, so 50 µs for the timeline against 100 µs for the actions
    // gives 0.5.
    state.counters["timeline_per_actions"] = perFrame / baseline;
    // The tree is taken down first, then the cache and the pools. services is a local and goes
    // last, so its managers are still there while the tree stops.
    timelineRoot->onExit();
    timelineRoot->cleanup();
    timelineRoot->release();
    studio::timeline::ActionTimelineCache::destroyInstance();
    SGAutoreleasePoolManager::purgeSharedManager();
}

} // namespace

BENCHMARK(BM_TimelineStepsTwoHundredNodes)->Unit(benchmark::kMicrosecond);
