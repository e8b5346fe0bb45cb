/*
 * Feeds short animation texts to the fixture's action cache and checks the ActionTimeline objects
 * that come back. One helper wraps track text into a whole animation, and another takes the lone
 * frame out of the result so its members can be read. The later tests cover dropped tracks, frame
 * order, unusable input and caching by name. A load under a cached name returns the first action
 * whatever the new text says, so loads that are meant to be read need names of their own.
 */
#include "extension/timeline/frames/AnchorPointFrame.h"
#include "extension/timeline/frames/ColorFrame.h"
#include "extension/timeline/frames/InnerActionFrame.h"
#include "extension/timeline/frames/PositionFrame.h"
#include "extension/timeline/frames/RotationFrame.h"
#include "extension/timeline/frames/RotationSkewFrame.h"
#include "extension/timeline/frames/ScaleFrame.h"
#include "extension/timeline/frames/SkewFrame.h"
#include "extension/timeline/frames/TextureFrame.h"
#include "extension/timeline/frames/VisibleFrame.h"
#include "extension/timeline/frames/ZOrderFrame.h"
#include "lib/engine2d/extension/timeline/TimelineTest.h"

#include <functional>

namespace engine2d::test
{
namespace
{

using namespace studio::timeline;

using ActionTimelineCacheTest = TimelineTest;

// The extra text is pasted straight before the "timelines" member, so a non-empty one has to end
// with a comma. A duration member of 10 and no tracks give {"action": {"duration": 10,
// "timelines": []}}.
std::string animationText(const std::string& timelines, const std::string& extra = "")
{
    return R"({"action": {)" + extra + R"("timelines": [)" + timelines + "]}}";
}

template <typename T> T* onlyFrame(ActionTimeline* action)
{
    // The size test comes first so that index 0 is read only when a track exists. Anything but one
    // track with one frame gives null, which callers must check before using the result.
    if (action->getTimelines().size() != 1 ||
        action->getTimelines()[0]->getFrames()->count() != 1)
    {
        return nullptr;
    }
    return dynamic_cast<T*>(action->getTimelines()[0]->getFrames()->objectAtIndex(0));
}

// Each kind read from a frame object without its own members, and from one with them.
TEST_F(ActionTimelineCacheTest, FrameKindsReadTheirMembersWithDefaults)
{
    struct Case
    {
        const char* kind;
        // Pasted after the "tween" member and its comma and followed by the closing brace, so it
        // needs at least one member and no trailing comma.
        const char* members;
        std::function<std::string(Frame*)> read;
        const char* bare;
        const char* given;
    };
    // The casts drop fractions: 0.5 would print as 0, so a row needs whole numbers for a
    // difference to show.
    const auto pair = [](float a, float b) {
        return std::to_string(static_cast<int>(a)) + " " + std::to_string(static_cast<int>(b));
    };
    // Missing numbers read as 0, even for scale, and a null "y" gives the same 0. The anchor kind
    // is spelled "AnchorFrame" in the text although its class is AnchorPointFrame. The
    // RotationSkewFrame row casts dynamically, so a frame of another class shows as "?"; the other
    // rows cast statically and rely on the kind.
    const Case cases[] = {
        {"VisibleFrame", R"("value": true)",
         [](Frame* f) { return std::string(static_cast<VisibleFrame*>(f)->isVisible() ? "shown" : "hidden"); },
         "hidden", "shown"},
        {"PositionFrame", R"("x": 3, "y": -4)",
         [&](Frame* f) { auto* p = static_cast<PositionFrame*>(f); return pair(p->getX(), p->getY()); },
         "0 0", "3 -4"},
        {"ScaleFrame", R"("x": 2, "y": null)",
         [&](Frame* f) { auto* s = static_cast<ScaleFrame*>(f); return pair(s->getScaleX(), s->getScaleY()); },
         "0 0", "2 0"},
        {"RotationFrame", R"("rotation": 45)",
         [&](Frame* f) { return pair(static_cast<RotationFrame*>(f)->getRotation(), 0); },
         "0 0", "45 0"},
        {"SkewFrame", R"("x": 5, "y": 6)",
         [&](Frame* f) { auto* s = static_cast<SkewFrame*>(f); return pair(s->getSkewX(), s->getSkewY()); },
         "0 0", "5 6"},
        {"RotationSkewFrame", R"("x": 7, "y": 8)",
         [&](Frame* f) { auto* s = dynamic_cast<RotationSkewFrame*>(f); return s ? pair(s->getSkewX(), s->getSkewY()) : "?"; },
         "0 0", "7 8"},
        {"AnchorFrame", R"("x": 1, "y": 1)",
         [&](Frame* f) { auto* a = static_cast<AnchorPointFrame*>(f); return pair(a->getAnchorPoint().x, a->getAnchorPoint().y); },
         "0 0", "1 1"},
        {"InnerActionFrame", R"("innerActionType": 2, "startFrame": 9)",
         [&](Frame* f) { auto* i = static_cast<InnerActionFrame*>(f); return pair(i->getInnerActionType(), i->getStartFrameIndex()); },
         "0 0", "2 9"},
        {"ColorFrame", R"("alpha": 200, "red": 258, "green": 1, "blue": -1)",
         [&](Frame* f) {
             // Colour channels keep their low eight bits: 258 becomes 258 - 256 = 2, and -1
             // becomes 255.
             auto* c = static_cast<ColorFrame*>(f);
             return pair(c->getAlpha(), c->getColor().r) + " " + pair(c->getColor().g, c->getColor().b);
         },
         "0 0 0 0", "200 2 1 255"},
        {"TextureFrame", R"("value": "card.png")",
         [](Frame* f) { return static_cast<TextureFrame*>(f)->getTextureName(); }, "", "card.png"},
        {"EventFrame", R"("value": "flip")",
         [](Frame* f) { return static_cast<EventFrame*>(f)->getEvent(); }, "", "flip"},
        {"ZOrderFrame", R"("value": 3)",
         [&](Frame* f) { return pair(static_cast<ZOrderFrame*>(f)->getZOrder(), 0); }, "0 0",
         "3 0"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.kind);
        const std::string track = std::string(R"({"frameType": ")") + c.kind + R"(", "frames": )";
        // The prefixes keep the two loads apart in the cache; under one shared name the second
        // load would return the bare action again.
        ActionTimeline* bare = cache()->loadAnimationActionWithContent(
            std::string("bare_") + c.kind, animationText(track + "[{}]}"));
        Frame* bareFrame = onlyFrame<Frame>(bare);
        ASSERT_NE(bareFrame, nullptr);
        EXPECT_EQ(c.read(bareFrame), c.bare);
        EXPECT_FALSE(bareFrame->isTween());
        EXPECT_EQ(bareFrame->getFrameIndex(), 0);

        ActionTimeline* given = cache()->loadAnimationActionWithContent(
            std::string("given_") + c.kind,
            animationText(track + R"([{"frameIndex": 4, "tween": true, )" + c.members + "}]}"));
        Frame* givenFrame = onlyFrame<Frame>(given);
        ASSERT_NE(givenFrame, nullptr);
        EXPECT_EQ(c.read(givenFrame), c.given);
        EXPECT_TRUE(givenFrame->isTween());
        EXPECT_EQ(givenFrame->getFrameIndex(), 4);
    }
}

TEST_F(ActionTimelineCacheTest, ReadsTheAnimationAndSkipsUnknownKindsAndSortsFrames)
{
    // "AnchorPointFrame" is not a kind the reader knows and the second track names no kind, so
    // both are dropped and one track remains. Its frames are out of order, and two of them share
    // index 9.
    const std::string text = animationText(
        R"({"frameType": "AnchorPointFrame", "frames": [{}]},
           {"frames": [{}]},
           {"frameType": "EventFrame", "actionTag": 3, "frames": [
               {"frameIndex": 9, "value": "late"}, {"frameIndex": 2, "value": "early"},
               {"frameIndex": 9, "value": "later"}]})",
        R"("duration": 12, "speed": 0.5, )");
    ActionTimeline* action = cache()->loadAnimationActionWithContent("a.json", text);
    EXPECT_EQ(action->getDuration(), 12);
    EXPECT_FLOAT_EQ(action->getTimeSpeed(), 0.5f);
    ASSERT_EQ(action->getTimelines().size(), 1u);
    Timeline* track = action->getTimelines()[0].get();
    EXPECT_EQ(track->getActionTag(), 3);
    std::vector<std::string> order;
    for (SGObject* frame : *track->getFrames())
    {
        order.push_back(static_cast<EventFrame*>(frame)->getEvent());
    }
    // Frames are ordered by index, and equal indices keep the order of the text: 2 comes first,
    // then the two at 9 as written.
    EXPECT_EQ(takeLines(order), "early, late, later");

    struct Case
    {
        const char* name;
        std::string text;
    };
    // Each of these still yields an action, with duration 0, speed 1 and no tracks. The string
    // "12" is not converted to a number.
    const Case emptyCases[] = {
        {"no action", "{}"},
        {"not JSON", "{\"action\": "},
        {"wrong types", R"({"action": {"duration": "12", "speed": [], "timelines": {}}})"},
        {"nothing", ""},
    };
    for (const Case& c : emptyCases)
    {
        SCOPED_TRACE(c.name);
        ActionTimeline* empty = cache()->loadAnimationActionWithContent(c.name, c.text);
        EXPECT_EQ(empty->getDuration(), 0);
        EXPECT_FLOAT_EQ(empty->getTimeSpeed(), 1.0f);
        EXPECT_TRUE(empty->getTimelines().empty());
    }
}

TEST_F(ActionTimelineCacheTest, CachesByNameAndHandsOutClones)
{
    const std::string first = animationText("", R"("duration": 10, )");
    const std::string second = animationText("", R"("duration": 20, )");
    ActionTimeline* cached = cache()->loadAnimationActionWithContent("anim.json", first);
    EXPECT_EQ(cache()->loadAnimationActionWithContent("anim.json", second), cached);

    ActionTimeline* one = cache()->createAction("anim.json");
    ActionTimeline* two = cache()->createAction("anim.json");
    EXPECT_NE(one, two);
    EXPECT_NE(one, cached);
    EXPECT_EQ(two->getDuration(), 10);

    // A name not cached yet is read from its file; removing it makes the next call read again.
    writeText("anim.json", second);
    // Has to come before the next createAction, which would otherwise clone the cached action of
    // duration 10 without looking at the file.
    cache()->removeAction("anim.json");
    EXPECT_EQ(cache()->createAction("anim.json")->getDuration(), 20);
    writeText("anim.json", first);
    // The rewritten file goes unnoticed while the name is cached; purge below makes it count.
    EXPECT_EQ(cache()->createAction("anim.json")->getDuration(), 20);
    cache()->purge();
    EXPECT_EQ(cache()->createAction("anim.json")->getDuration(), 10);
    // A missing file gives an empty animation, cached like any other.
    EXPECT_EQ(cache()->createAction("missing.json")->getDuration(), 0);
}

} // namespace
} // namespace engine2d::test
