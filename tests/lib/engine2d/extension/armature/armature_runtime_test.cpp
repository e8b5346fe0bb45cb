/*
 * Checks how armatures are built, edited, played and taken apart at run time. Most tests assemble
 * their data in memory, register it with the manager, create an armature by name and step it in
 * sixtieths of a second, one animation frame per step. A listener object writes movement and frame
 * events into a list of strings, so that order and timing can be compared in one go. Many of the
 * bone tree tests release objects in an unusual order and then step what is left, which would
 * touch any pointer that was kept too long.
 */
#include "ArmatureTest.h"

#include "core/node/SGNode.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "core/textures/SGTexture2D.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/animation/SGTween.h"
#include "extension/armature/collider/SGColliderDetector.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;

namespace
{

// One key frame as the tests write it, for example {10, 100.0f, 0, "step"}: position in frames, x,
// display index and event name. A null event means the frame raises none.
struct Key
{
    int frameID;
    float x;
    int displayIndex;
    const char* event;
};

// Builds armature and animation data in memory: bones with plain displays, movements of
// key frames on the x axis.
class RuntimeData
{
public:
    // Starts with one reference each on an empty armature and an empty animation of the same name.
    // That name is also what SGArmature::create is given later.
    explicit RuntimeData(const std::string& name) : m_name(name)
    {
        m_armature = new SGArmatureData();
        m_armature->name = name;
        m_armature->dataVersion = 0.3f;
        m_animation = new SGAnimationData();
        m_animation->name = name;
    }
    ~RuntimeData()
    {
        // Drops only this builder's own references. Data registered before stays usable, because
        // the manager keeps it: fixtures register from a local builder and their tests create
        // further armatures from it.
        m_armature->release();
        m_animation->release();
    }

    // Adds a bone with the given number of plain displays; zero leaves the display list empty. An
    // empty parent name makes it a top bone. Bones may be added in any order, children before
    // parents included.
    void bone(const std::string& name, const std::string& parent, float x, int displays = 1)
    {
        auto* data = new SGBoneData();
        data->name = name;
        data->parentName = parent;
        data->x = x;
        for (int i = 0; i < displays; ++i)
        {
            auto* display = new SGDisplayData();
            data->addDisplayData(display);
            // The list holds the display from here on, so the creating reference is given up. The
            // same pattern of new, add and release is used throughout this builder.
            display->release();
        }
        m_armature->addBoneData(data);
        data->release();
    }

    // Gives the movement equal duration and durationTween, so that one step of 1/60 second
    // advances it by one frame. The durationTo argument is the number of frames spent blending in
    // from the previous pose.
    SGMovementData* movement(const std::string& name, int duration, int durationTo, bool loop)
    {
        auto* movement = new SGMovementData();
        movement->name = name;
        movement->duration = duration;
        movement->durationTo = durationTo;
        movement->durationTween = duration;
        movement->loop = loop;
        m_animation->addMovement(movement);
        movement->release();
        // The pointer is borrowed: the animation data owns the movement after the release above,
        // so the pointer is valid as long as that data lives.
        return movement;
    }

    // Adds one bone's key frames to a movement, in the order given. A bone that gets no track has
    // no key frames in that movement and is hidden while it plays, unless it ignores movement
    // data.
    static void track(SGMovementData* movement, const std::string& bone,
                      const std::vector<Key>& keys)
    {
        auto* track = new SGMovementBoneData();
        track->name = bone;
        for (const Key& key : keys)
        {
            auto* frame = new SGFrameData();
            frame->frameID = key.frameID;
            frame->x = key.x;
            frame->displayIndex = key.displayIndex;
            // A std::string must not be built from a null pointer, so a missing event becomes an
            // empty name.
            frame->strEvent = key.event ? key.event : "";
            track->addFrameData(frame);
            frame->release();
        }
        movement->addMovementBoneData(track);
        track->release();
    }

    // A bone whose one display is the armature of that name.
    void armatureBone(const std::string& name, float x, const std::string& armatureName)
    {
        auto* data = new SGBoneData();
        data->name = name;
        data->x = x;
        auto* display = new SGArmatureDisplayData();
        display->displayName = armatureName;
        data->addDisplayData(display);
        display->release();
        m_armature->addBoneData(data);
        data->release();
    }

    // Must be called before an armature of this name is created, since creation looks the data up
    // by name.
    void registerWith(SGArmatureDataManager* manager)
    {
        manager->addArmatureData(m_name, m_armature);
        manager->addAnimationData(m_name, m_animation);
    }

private:
    std::string m_name;
    SGArmatureData* m_armature;
    SGAnimationData* m_animation;
};

// Records what the animation delivers, in order.
class EventLog : public SGObject
{
public:
    // Writes "kind:movement@frame", such as "complete:walk@26". The event type is used directly as
    // an index into the names, so their order must match the enum.
    void onMovement(SGArmature*, MovementEventType type, const char* id)
    {
        static const char* names[] = {"start", "complete", "loop"};
        entries.push_back(std::string(names[type]) + ":" + id + "@" + std::to_string(frame));
        if (removeOnComplete != nullptr && type == MOVEMENT_COMPLETE)
        {
            // Releases the armature from inside its own event delivery. The pointer is cleared
            // right after, so the release happens once and the test can see that it did.
            removeOnComplete->release();
            removeOnComplete = nullptr;
        }
    }
    // Writes the bone, the event name and the key frame's own position, not the step counter. An
    // event that is raised late still shows the frame it belongs to.
    void onFrame(SGBone* bone, const char* name, int origin, int)
    {
        entries.push_back(std::string("frame:") + bone->getName() + ":" + name + ":" +
                          std::to_string(origin));
    }
    void listen(SGArmatureAnimation* animation)
    {
        animation->setMovementEventCallFunc(
            this, static_cast<SEL_MovementEventCallFunc>(&EventLog::onMovement));
        animation->setFrameEventCallFunc(this,
                                         static_cast<SEL_FrameEventCallFunc>(&EventLog::onFrame));
    }
    std::vector<std::string> entries;
    // Steps taken so far, counted up by stepFrames and set back by tests that start a new phase.
    // Tests that call update directly leave it at 0.
    int frame = 0;
    // Not retained; when set, it must point to an armature on which the test holds a reference to
    // give up.
    SGArmature* removeOnComplete = nullptr;
};

// Adds creation and stepping helpers to the fixture that provides the manager and the list of
// nodes.
class ArmatureRuntimeTest : public engine2d::test::ArmatureGLTest
{
protected:
    // Creates an armature and holds it in the fixture's list of nodes. A test that releases one
    // early takes it out of that list first. A null result is passed on, so callers assert on it.
    SGArmature* make(const char* name)
    {
        SGArmature* armature = SGArmature::create(name);
        if (armature != nullptr)
        {
            armature->retain();
            nodes.push_back(armature);
        }
        return armature;
    }

    // Steps the animation one editor frame at a time.
    static void stepFrames(SGArmature* armature, int frames, EventLog* log = nullptr)
    {
        for (int i = 0; i < frames; ++i)
        {
            if (log != nullptr)
            {
                // Counted before the update, so events raised during the first step are marked @1
                // and those raised by play() itself keep the count before it.
                ++log->frame;
            }
            armature->update(1.0f / 60.0f);
        }
    }
};

// A null name gives an empty armature under the default name, and data of that name is registered
// as well. An unknown name gives no armature at all.
TEST_F(ArmatureRuntimeTest, CreatesEmptyArmatureAndRefusesUnknownNames)
{
    SGArmature* empty = make(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getName(), "new_armature");
    EXPECT_TRUE(empty->getBones().empty());
    EXPECT_NE(manager()->getArmatureData("new_armature"), nullptr);
    EXPECT_NE(manager()->getAnimationData("new_armature"), nullptr);

    EXPECT_EQ(SGArmature::create("nothing_loaded"), nullptr);
}

// Builds a chain whose bones are listed child first, then adds, moves and removes bones and checks
// both directions of the links after each change.
TEST_F(ArmatureRuntimeTest, BuildsParentsFirstAndEditsTheTree)
{
    RuntimeData data("tree");
    data.bone("hand", "arm", 5.0f); // listed before its parent
    data.bone("arm", "body", 10.0f);
    data.bone("body", "", 100.0f);
    data.bone("hat", "", 0.0f);
    data.registerWith(manager());

    SGArmature* armature = make("tree");
    ASSERT_NE(armature, nullptr);
    ASSERT_EQ(armature->getBones().size(), 4u);
    SGBone* body = armature->getBone("body");
    SGBone* arm = armature->getBone("arm");
    SGBone* hand = armature->getBone("hand");
    EXPECT_EQ(hand->getParentBone(), arm);
    EXPECT_EQ(arm->getParentBone(), body);
    EXPECT_EQ(armature->getTopBones(), (std::vector<SGBone*>{body, armature->getBone("hat")}));
    // World positions compose the rest poses of the chain (version 0.3 data).
    EXPECT_FLOAT_EQ(hand->nodeToArmatureTransform().tx, 115.0f);

    SGBone* loose = SGBone::create("loose");
    // An unknown parent name does not refuse the bone; it becomes a top bone, placed after the
    // others.
    armature->addBone(loose, "no_such_bone");
    EXPECT_EQ(armature->getTopBones().back(), loose);

    armature->changeBoneParent(hand, "hat");
    EXPECT_EQ(hand->getParentBone(), armature->getBone("hat"));
    EXPECT_TRUE(arm->getChildBones().empty());
    // A null parent name takes the bone off its parent and leaves it without one.
    armature->changeBoneParent(hand, nullptr);
    EXPECT_EQ(hand->getParentBone(), nullptr);

    armature->removeBone(body, true);
    EXPECT_EQ(armature->getBone("body"), nullptr);
    // The armature held five bones by now, the four from the data and the loose one. Four left
    // means that body alone has gone and its child arm is still listed.
    EXPECT_EQ(armature->getBones().size(), 4u);
}

// The tree of BuildsParentsFirstAndEditsTheTree without the hand: body > arm, and hat.
class ArmatureBoneTreeTest : public ArmatureRuntimeTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because it prepares the manager that the data is
        // registered with.
        ArmatureRuntimeTest::SetUp();
        RuntimeData data("tree");
        data.bone("arm", "body", 10.0f);
        data.bone("body", "", 100.0f);
        data.bone("hat", "", 0.0f);
        data.registerWith(manager());
        armature = make("tree");
        ASSERT_NE(armature, nullptr);
        // These three are borrowed from the armature. Tests that take a bone out and still use it
        // must retain it first.
        body = armature->getBone("body");
        arm = armature->getBone("arm");
        hat = armature->getBone("hat");
    }

    // A bone that dies at its last release.
    static SGBone* newBone(const char* name)
    {
        // The caller owns the only reference and has to release it. No pool holds the bone, so the
        // moment of its death is exact.
        auto* bone = new SGBone();
        bone->init(name);
        return bone;
    }

    SGArmature* armature = nullptr;
    SGBone* body = nullptr;
    SGBone* arm = nullptr;
    SGBone* hat = nullptr;
};

// Tries three foreign bones against four parent names: one that exists, null, empty and unknown.
// Each attempt must change neither the top bones nor the bone's own parent, and must log the
// refusal. The bone of the other armature is called "hat" too, so matching by name alone would
// wrongly accept it.
TEST_F(ArmatureBoneTreeTest, ChangeBoneParentRefusesABoneTheArmatureDoesNotHold)
{
    SGArmature* other = make("tree");
    ASSERT_NE(other, nullptr);
    SGBone* removed = armature->getBone("arm");
    // Without this reference the removal could free the bone, and the test goes on using it.
    removed->retain();
    armature->removeBone(removed, false);
    struct Case
    {
        const char* what;
        SGBone* bone;
    };
    const Case cases[] = {
        {"a bone never added", newBone("loose")},
        {"a bone removed from it", removed},
        {"a bone of another armature", other->getBone("hat")},
    };
    const std::vector<SGBone*> topBones = armature->getTopBones();
    for (const Case& c : cases)
    {
        SGBone* parent = c.bone->getParentBone();
        for (const char* parentName :
             {"hat", static_cast<const char*>(nullptr), "", "no_such_bone"})
        {
            LogLines log;
            armature->changeBoneParent(c.bone, parentName);
            EXPECT_EQ(armature->getTopBones(), topBones) << c.what;
            EXPECT_EQ(c.bone->getParentBone(), parent) << c.what;
            EXPECT_TRUE(log.contains("armature \"tree\": changeBoneParent refused bone \"" +
                                     c.bone->getName() + "\""))
                << c.what << ": " << log.text();
        }
    }
    EXPECT_TRUE(hat->getChildBones().empty());
    // None of them is listed by the armature, so it plays on once they are gone.
    cases[0].bone->release();
    removed->release();
    nodes.erase(std::find(nodes.begin(), nodes.end(), other));
    other->release();
    // Pending autoreleased references have to go as well before the foreign objects are really
    // dead. The steps that follow would then touch any bone the armature had wrongly kept.
    drainPool();
    stepFrames(armature, 2);
}

// A parent can die while children still point at it, and each of them must then read a null
// parent. The cases are a former bone of the armature, a parent that lists the child and a parent
// known only through the child's pointer.
TEST_F(ArmatureBoneTreeTest, ABoneForgetsAParentBoneThatDies)
{
    // The armature's bone body dies with arm still its child; a loose parent dies under hat,
    // whether it listed hat as its child or a script only set hat's parent pointer.
    body->retain();
    armature->removeBone(body, false);
    // Taking body out does not cut the link to its child, so until body dies the pointer remains
    // and is still valid.
    EXPECT_EQ(arm->getParentBone(), body);
    body->release();
    drainPool();
    EXPECT_EQ(arm->getParentBone(), nullptr);
    armature->changeBoneParent(arm, "hat");
    EXPECT_EQ(arm->getParentBone(), hat);

    for (bool isListed : {true, false})
    {
        SGBone* loose = newBone("loose");
        // The second round uses arm, which by now is in hat's child list while its parent pointer
        // is set to the loose bone. The two sides of the link disagree on purpose.
        SGBone* child = isListed ? hat : armature->getBone("arm");
        if (isListed)
        {
            ASSERT_TRUE(loose->addChildBone(child));
        }
        else
        {
            child->setParentBone(loose);
        }
        loose->release();
        EXPECT_EQ(child->getParentBone(), nullptr) << isListed;
        stepFrames(armature, 1);
    }
}

// Sets parent pointers that contradict the child lists, then adds children. The check against
// loops must find the real descent and must also come to an end.
TEST_F(ArmatureBoneTreeTest, ChildBonesNeverFormALoop)
{
    // Parent pointers a script set need not match the child lists; neither may let a bone
    // become its own descendant or make the check run forever.
    SGBone* hatChild = newBone("hat_child");
    ASSERT_TRUE(hat->addChildBone(hatChild));
    hat->setParentBone(nullptr);
    hatChild->setParentBone(nullptr);
    // Both parent pointers are null here, so only hat's child list shows that hat_child is below
    // it. Accepting this call would close a loop.
    EXPECT_FALSE(hatChild->addChildBone(hat));
    // hat is now its own parent. A walk up the pointers that did not notice would never end, yet
    // adding an unrelated bone must still succeed.
    hat->setParentBone(hat);
    SGBone* second = newBone("second");
    EXPECT_TRUE(hat->addChildBone(second));
    second->release();
    hat->setParentBone(nullptr);
    hatChild->release();
    stepFrames(armature, 1);
    // The two are hat_child and second. Both have been released by the test, so hat's list alone
    // keeps them.
    EXPECT_EQ(hat->getChildBones().size(), 2u);
}

// A second init builds new bones from the same data. The old hat is kept by the test and must no
// longer point to the armature, which dies before hat is updated.
TEST_F(ArmatureBoneTreeTest, InitAgainLetsGoOfTheOldBones)
{
    hat->retain();
    ASSERT_TRUE(armature->init("tree"));
    EXPECT_NE(armature->getBone("hat"), hat);
    EXPECT_EQ(hat->getArmature(), nullptr);
    // The fixture must not hold this armature any longer, because the test gives up that reference
    // itself.
    nodes.erase(std::find(nodes.begin(), nodes.end(), armature));
    armature->release();
    drainPool();
    hat->update(1.0f / 60.0f);
    hat->release();
}

// Covers two ways to break the rule of one bone per name: a new bone with a name already taken,
// and a held bone that comes back under a new name. Neither call may change the tree.
TEST_F(ArmatureBoneTreeTest, AddBoneKeepsOneBonePerName)
{
    SGBone* impostor = newBone("hat");
    const std::vector<SGBone*> topBones = armature->getTopBones();
    {
        LogLines log;
        // The refused bone gets no link to the armature, so the test can release it without the
        // armature noticing.
        armature->addBone(impostor, "");
        EXPECT_TRUE(log.contains("armature \"tree\": addBone refused bone \"hat\"")) << log.text();
    }
    EXPECT_EQ(armature->getBone("hat"), hat);
    EXPECT_EQ(armature->getTopBones(), topBones);
    EXPECT_EQ(impostor->getArmature(), nullptr);
    impostor->release();

    // A held bone under a new name is not added a second time.
    hat->setName("cap");
    // The bone is recognised although its name has changed. It stays a top bone, so the call does
    // not move it under body either.
    armature->addBone(hat, "body");
    EXPECT_EQ(armature->getTopBones(), topBones);
    EXPECT_EQ(armature->getBones().size(), 3u);
    hat->setName("hat");

    // Taken out of the node tree, the bone is still held by the armature.
    hat->SGNode::removeFromParent();
    // The qualified call above runs the node's own version and leaves the armature's bone list
    // alone. The armature must still step with a bone that has no node parent.
    stepFrames(armature, 1);
    EXPECT_EQ(armature->getBone("hat"), hat);
}

// Points a bone at a second armature, lets that armature die and then uses the bone. It must read
// a null armature, and neither its update nor its world transform may reach the dead one.
TEST_F(ArmatureBoneTreeTest, ABoneForgetsAnArmatureThatDies)
{
    // A bone of its own armature, whose movement has a frame event on it, or a loose bone is
    // pointed at an armature that dies first; that armature hangs below body, so the bone also
    // takes its placement.
    RuntimeData data("nodder");
    data.bone("hat", "", 0.0f);
    RuntimeData::track(data.movement("nod", 4, 0, true), "hat",
                       {{0, 0.0f, 0, nullptr}, {2, 5.0f, 0, "tip"}, {3, 0.0f, 0, nullptr}});
    data.registerWith(manager());
    SGArmature* nodder = make("nodder");
    ASSERT_NE(nodder, nullptr);
    for (bool isHeld : {true, false})
    {
        SCOPED_TRACE(isHeld ? "a held bone" : "a loose bone");
        SGBone* bone = isHeld ? nodder->getBone("hat") : newBone("loose");
        auto* other = new SGArmature();
        // Given body as its parent bone at init, so this armature takes part in the placement of
        // the first one.
        ASSERT_TRUE(other->init("tree", body));
        bone->setArmature(other);
        EXPECT_EQ(bone->getArmature(), other);
        other->release();
        EXPECT_EQ(bone->getArmature(), nullptr);
        bone->update(1.0f / 60.0f);
        bone->nodeToWorldTransform();
        if (!isHeld)
        {
            bone->release();
        }
    }
    nodder->getAnimation()->play("nod");
    // Six steps on a loop of four pass the event at frame 2 on a bone that now has no armature,
    // and wrap the movement once.
    stepFrames(nodder, 6);
    stepFrames(armature, 1);
}

// While its parent bone lives, a child armature uses the texture atlases of that bone's armature.
// Once the bone is dead, the child must have an atlas of its own, different from the other
// armature's.
TEST_F(ArmatureBoneTreeTest, AnArmatureForgetsAParentBoneThatDies)
{
    auto* texture = new SGTexture2D();
    // A texture of one pixel without contents is enough, as it only serves as the key for the
    // atlas lookup.
    ASSERT_TRUE(texture->initWithoutPixels(1, 1, false));
    for (bool isGivenToCreate : {true, false})
    {
        SCOPED_TRACE(isGivenToCreate ? "given to create" : "set later");
        // A bone of an armature makes the child armature take that armature's atlases.
        SGBone* parent = newBone("parent");
        parent->setArmature(armature);
        SGArmature* child =
            isGivenToCreate ? SGArmature::create("tree", parent) : SGArmature::create("tree");
        ASSERT_NE(child, nullptr);
        child->retain();
        child->setParentBone(parent);
        EXPECT_EQ(child->getTexureAtlasWithTexture(texture),
                  armature->getTexureAtlasWithTexture(texture));
        parent->release();
        EXPECT_EQ(child->getParentBone(), nullptr);
        stepFrames(child, 2);
        EXPECT_NE(child->getTexureAtlasWithTexture(texture), nullptr);
        EXPECT_NE(child->getTexureAtlasWithTexture(texture),
                  armature->getTexureAtlasWithTexture(texture));
        child->release();
    }
    texture->release();
}

// Links go from an armature to its parent bone and from a bone to its armature. Six attempts to
// close a ring through either link, directly or across two levels, must be refused and logged,
// with both old pointers kept.
TEST_F(ArmatureBoneTreeTest, ParentBonesAndArmaturesNeverFormALoop)
{
    // child hangs below hat of the armature, grandchild below arm of child; a loose bone
    // belongs to child.
    SGArmature* child = make("tree");
    SGArmature* grandchild = make("tree");
    ASSERT_NE(child, nullptr);
    ASSERT_NE(grandchild, nullptr);
    // All three armatures come from "tree", so they get names of their own to be told apart in the
    // log.
    child->setName("child");
    grandchild->setName("grandchild");
    child->setParentBone(hat);
    grandchild->setParentBone(child->getBone("arm"));
    SGBone* loose = newBone("loose");
    loose->setArmature(child);
    // Each case links the armature to the bone, as its parent bone or as the bone's armature.
    struct Case
    {
        const char* what;
        SGArmature* armature;
        SGBone* bone;
        bool isParentBone;
    };
    const Case cases[] = {
        {"its own bone as parent", armature, hat, true},
        {"a bone of an armature below it as parent", armature, child->getBone("arm"), true},
        {"a loose bone of an armature below it as parent", armature, loose, true},
        {"its own loose bone as parent", child, loose, true},
        {"an armature hanging below the bone", child, hat, false},
        {"an armature two levels below the bone", grandchild, hat, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The old links are read before the attempt, so the checks below compare with the state of
        // this case and not with a fixed value.
        SGBone* parentBefore = c.armature->getParentBone();
        SGArmature* armatureBefore = c.bone->getArmature();
        const std::string armatureName = "\"" + c.armature->getName() + "\"";
        const std::string boneName = "\"" + c.bone->getName() + "\"";
        LogLines log;
        if (c.isParentBone)
        {
            c.armature->setParentBone(c.bone);
            EXPECT_TRUE(log.contains("armature " + armatureName + ": setParentBone refused bone " +
                                     boneName))
                << log.text();
        }
        else
        {
            c.bone->setArmature(c.armature);
            EXPECT_TRUE(
                log.contains("bone " + boneName + ": setArmature refused armature " + armatureName))
                << log.text();
        }
        EXPECT_EQ(c.armature->getParentBone(), parentBefore);
        EXPECT_EQ(c.bone->getArmature(), armatureBefore);
    }
    // The chain is walked to its top and ends there.
    auto* texture = new SGTexture2D();
    ASSERT_TRUE(texture->initWithoutPixels(1, 1, false));
    // The lookup goes from grandchild through arm to child, then through hat to the top armature.
    // Equal atlases show that the walk reaches the top and stops.
    EXPECT_EQ(grandchild->getTexureAtlasWithTexture(texture),
              armature->getTexureAtlasWithTexture(texture));
    texture->release();
    stepFrames(armature, 1);
    stepFrames(grandchild, 1);
    loose->release();
}

// Plays a movement that blends in over 6 frames and lasts 20, then a loop of 10 without blending,
// and compares the complete event lists.
TEST_F(ArmatureRuntimeTest, PlaysMovementsWithEventsInOrder)
{
    RuntimeData data("walker");
    data.bone("body", "", 0.0f);
    SGMovementData* walk = data.movement("walk", 20, 6, false);
    RuntimeData::track(walk, "body",
                       {{0, 0.0f, 0, nullptr}, {10, 100.0f, 0, "step"}, {19, 190.0f, 0, "land"}});
    SGMovementData* idle = data.movement("idle", 10, 0, true);
    RuntimeData::track(idle, "body", {{0, 0.0f, 0, nullptr}, {9, 90.0f, 0, nullptr}});
    data.registerWith(manager());

    SGArmature* armature = make("walker");
    ASSERT_NE(armature, nullptr);
    EventLog log;
    log.listen(armature->getAnimation());

    armature->getAnimation()->play("walk");
    stepFrames(armature, 6, &log);
    // The start event comes when the blend is over, at step 6, not when play() is called.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"start:walk@6"}));
    stepFrames(armature, 10, &log);
    // Played time = 10/20 of the 19 frame span.
    EXPECT_NEAR(armature->getBone("body")->getWorldInfo()->x, 95.0f, 0.01f);
    stepFrames(armature, 10, &log);
    // Completion comes at step 26, after 6 frames of blending and 20 of play. The events of the
    // keys at 10 and 19 come before it.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"start:walk@6", "frame:body:step:10",
                                                     "frame:body:land:19", "complete:walk@26"}));
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "");
    EXPECT_NEAR(armature->getBone("body")->getWorldInfo()->x, 190.0f, 0.01f);

    log.entries.clear();
    log.frame = 0;
    armature->getAnimation()->play("idle");
    stepFrames(armature, 25, &log);
    // With no blending the start is raised by play() itself, before any step, hence @0. The 25
    // steps then hold two full passes of 10.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"start:idle@0", "loop:idle@10", "loop:idle@20"}));

    // Unknown names and positions change nothing.
    armature->getAnimation()->play("fly");
    armature->getAnimation()->playWithIndex(7);
    // One position out of range refuses the whole list, so the valid 0 in front of it is not
    // played either.
    armature->getAnimation()->playIndexList({0, 9});
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "idle");
}

// Plays two short movements as a list, by name and by index, once and looping. Both movements are
// marked as loops, so only the list can make them end after one pass.
TEST_F(ArmatureRuntimeTest, PlaysListsOfMovementsInTurn)
{
    RuntimeData data("dancer");
    data.bone("body", "", 0.0f);
    RuntimeData::track(data.movement("left", 4, 0, true), "body",
                       {{0, 0.0f, 0, nullptr}, {3, -30.0f, 0, nullptr}});
    RuntimeData::track(data.movement("right", 4, 0, true), "body",
                       {{0, 0.0f, 0, nullptr}, {3, 30.0f, 0, nullptr}});
    data.registerWith(manager());
    SGArmature* armature = make("dancer");
    ASSERT_NE(armature, nullptr);
    SGArmatureAnimation* animation = armature->getAnimation();
    EventLog log;
    log.listen(animation);

    struct Case
    {
        const char* name;
        bool byIndex;
        bool loop;
        std::vector<std::string> movements; // current movement after each completion
    };
    // List items play once each, whatever the movement's own loop flag says.
    const Case cases[] = {
        {"names once", false, false, {"left", "right", "right", "right"}},
        {"names looping", false, true, {"left", "right", "left", "right"}},
        {"indexes once", true, false, {"left", "right", "right", "right"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.byIndex)
        {
            // The 0 is the blending time, so each movement starts at its first frame without
            // delay.
            animation->playIndexList({0, 1}, 0, c.loop);
        }
        else
        {
            animation->playNameList({"left", "right"}, 0, c.loop);
        }
        // Cleared after the list has started, so the start event of the first movement is gone and
        // the first entry left should be its completion.
        log.entries.clear();
        std::vector<std::string> seen;
        for (int round = 0; round < 4; ++round)
        {
            // Read before the steps, so the first value is the movement the list starts with. A
            // round of 5 steps covers one movement of 4 frames. A list played once stays on
            // "right" after its end.
            seen.push_back(animation->getMovementData()->name);
            stepFrames(armature, 5, &log);
        }
        EXPECT_EQ(seen, c.movements);
        // "complete:left" is 13 characters long, so the cut removes the step number. An empty log
        // gives an empty string instead of reading a first entry that is not there.
        EXPECT_EQ(log.entries.empty() ? "" : log.entries.front().substr(0, 13), "complete:left");
    }

    // A list of unknown names leaves the playing movement alone.
    animation->play("left");
    animation->playNameList({"nowhere"}, 0, true);
    EXPECT_EQ(animation->getCurrentMovementID(), "left");
    // So does an index list with one position outside the movements.
    animation->playIndexList({1, 5}, 0, true);
    EXPECT_EQ(animation->getCurrentMovementID(), "left");
}

// Both movements hold a constant x, 100 and 0, so any value between them comes from the blend
// alone.
TEST_F(ArmatureRuntimeTest, BlendsIntoTheNextMovementOverDurationTo)
{
    RuntimeData data("blender");
    data.bone("body", "", 0.0f);
    RuntimeData::track(data.movement("out", 2, 0, false), "body",
                       {{0, 100.0f, 0, nullptr}, {1, 100.0f, 0, nullptr}});
    RuntimeData::track(data.movement("back", 2, 0, false), "body",
                       {{0, 0.0f, 0, nullptr}, {1, 0.0f, 0, nullptr}});
    data.registerWith(manager());
    SGArmature* armature = make("blender");
    ASSERT_NE(armature, nullptr);
    SGBone* body = armature->getBone("body");
    SGArmatureAnimation* animation = armature->getAnimation();

    struct Case
    {
        int durationTo;
        int frames;
        float x;
    };
    // From the pose the bone holds (x 100) to the first frame of "back" (x 0), eased out:
    // x = 100 (1 - sin(p π/2)) at p = frames / durationTo, whatever the movement's easing.
    const float halfWay = 100.0f * (1.0f - std::sin(0.25f * 3.14159265f));
    const Case cases[] = {
        {10, 0, 100.0f},
        {10, 5, halfWay},
        {10, 9, 100.0f * (1.0f - std::sin(0.45f * 3.14159265f))},
        {10, 10, 0.0f},
        {4, 2, halfWay},
        {0, 0, 0.0f}, // no blending: the first frame at once
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.durationTo << " frames, after " << c.frames);
        // Each case starts again from "out" without blending. Three steps run past its two frames
        // and leave the bone resting at x 100, which the assertion confirms.
        animation->play("out", 0);
        stepFrames(armature, 3);
        ASSERT_NEAR(body->getWorldInfo()->x, 100.0f, 0.01f);
        animation->play("back", c.durationTo, -1, -1, 0); // linear easing
        stepFrames(armature, c.frames);
        EXPECT_NEAR(body->getWorldInfo()->x, c.x, 0.01f);
    }
}

// Puts particle systems on a bone, one from a file and one made in code, and checks that each
// moves with the bone, runs, and leaves with it.
TEST_F(ArmatureRuntimeTest, ParticleDisplaysFollowTheirBone)
{
    folder.write("sparks.plist",
                 toBytes("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">"
                         "<dict><key>maxParticles</key><string>8</string>"
                         "<key>emitterType</key><string>0</string>"
                         "<key>duration</key><string>-1</string>"
                         "<key>particleLifespan</key><string>0.05</string></dict></plist>"));
    RuntimeData data("torch");
    data.bone("body", "", 0.0f);
    // This bone starts without displays, so the two added below take the places 0 and 1.
    data.bone("flame", "body", 10.0f, 0);
    SGMovementData* wave = data.movement("wave", 11, 0, false);
    RuntimeData::track(wave, "body", {{0, 0.0f, 0, nullptr}, {10, 100.0f, 0, nullptr}});
    RuntimeData::track(wave, "flame", {{0, 0.0f, 0, nullptr}});
    data.registerWith(manager());
    SGArmature* armature = make("torch");
    ASSERT_NE(armature, nullptr);
    SGBone* flame = armature->getBone("flame");

    // The data form loads the file; the node form takes a system made elsewhere.
    SGParticleDisplayData fromFile;
    fromFile.displayName = "sparks.plist";
    flame->addDisplay(&fromFile, 0);
    SGParticleSystemQuad* made = SGParticleSystemQuad::createWithTotalParticles(4);
    flame->addDisplay(made, 1);
    flame->changeDisplayWithIndex(0, false);
    ASSERT_EQ(flame->getDisplayRenderNodeType(), DISPLAY_PARTICLE);
    auto* sparks = static_cast<SGParticleSystemQuad*>(flame->getDisplayRenderNode());
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(sparks->getTotalParticles(), 8u);
    // The system draws in the armature's space, so it is parented to the armature itself.
    EXPECT_EQ(sparks->getParent(), armature);

    armature->getAnimation()->play("wave");
    stepFrames(armature, 5);
    // After 5 of 11 frames, body is at 5/11 of the way to 100, so at 500/11. The bone's own offset
    // adds 10, about 55.45 together.
    EXPECT_NEAR(sparks->getPositionX(), 500.0f / 11.0f + 10.0f, 0.01f);
    EXPECT_GT(sparks->getParticleCount(), 0u) << "the bone's update runs the emitter";

    // Forced, because flame's key frame names display 0 and must not switch back to it. The
    // expected x after three more steps is 8/11 of 100 plus 10, about 82.73.
    flame->changeDisplayWithIndex(1, true);
    EXPECT_EQ(flame->getDisplayRenderNode(), made);
    EXPECT_EQ(made->getParent(), armature);
    stepFrames(armature, 3);
    EXPECT_NEAR(made->getPositionX(), 800.0f / 11.0f + 10.0f, 0.01f);

    // A bone that leaves its armature takes its particle displays out of the armature's space.
    const Retained<SGBone> keep(flame);
    // The reference held by the line above keeps the bone and its displays alive, so their parents
    // can still be read after the removal.
    armature->removeBone(flame, false);
    EXPECT_EQ(made->getParent(), nullptr);
    EXPECT_EQ(sparks->getParent(), nullptr);
}

// One update of 20 frames passes three key frames with events, and all of them must be raised, in
// order. Jumping to a frame is different: it raises nothing for the keys it passes.
TEST_F(ArmatureRuntimeTest, LargeStepRaisesEveryPassedEventAndSeekingRaisesNone)
{
    RuntimeData data("jumper");
    data.bone("body", "", 0.0f);
    RuntimeData::track(data.movement("jump", 40, 0, false), "body",
                       {{0, 0.0f, 0, nullptr},
                        {5, 5.0f, 0, "a"},
                        {10, 10.0f, 0, "b"},
                        {15, 15.0f, 0, "c"},
                        {39, 39.0f, 0, nullptr}});
    data.registerWith(manager());
    SGArmature* armature = make("jumper");
    ASSERT_NE(armature, nullptr);
    EventLog log;
    log.listen(armature->getAnimation());
    armature->getAnimation()->play("jump");
    // Removes the start event that play() raised at once, so the list shows just what the long
    // step delivers.
    log.entries.clear();
    armature->update(20.0f / 60.0f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"frame:body:a:5", "frame:body:b:10",
                                                     "frame:body:c:15"}));

    log.entries.clear();
    armature->getAnimation()->gotoAndPlay(12);
    EXPECT_TRUE(log.entries.empty());
    armature->getAnimation()->gotoAndPlay(99); // outside the movement: ignored
    EXPECT_EQ(armature->getAnimation()->getCurrentMovementID(), "jump");
}

// A key frame at the movement's length, where files mark the end, is past the last played
// frame (length - 1): its event is raised when the movement completes, after the events of the
// frames played; one on the last played frame is raised once.
TEST_F(ArmatureRuntimeTest, EventsOnTheLastKeyFrameAreRaisedOnce)
{
    // "deal" has events on both the last played frame, 9, and its length, 10. "shuffle" has one on
    // 9 alone. "riffle" loops with one on 10.
    RuntimeData data("dealer");
    data.bone("card", "", 0.0f);
    RuntimeData::track(data.movement("deal", 10, 0, false), "card",
                       {{0, 0.0f, 0, nullptr}, {9, 36.0f, 0, "ninth"}, {10, 40.0f, 0, "dealt"}});
    RuntimeData::track(data.movement("shuffle", 10, 0, false), "card",
                       {{0, 0.0f, 0, nullptr}, {9, 9.0f, 0, "shuffled"}});
    // A loop wraps past the end and so raises such an event once per pass.
    RuntimeData::track(data.movement("riffle", 10, 0, true), "card",
                       {{0, 0.0f, 0, nullptr}, {10, 10.0f, 0, "riffled"}});
    data.registerWith(manager());
    SGArmature* armature = make("dealer");
    ASSERT_NE(armature, nullptr);
    EventLog log;
    log.listen(armature->getAnimation());
    for (const char* movement : {"deal", "shuffle", "riffle"})
    {
        armature->getAnimation()->play(movement);
        stepFrames(armature, 15, &log);
    }
    // Together with the 15 steps above, "riffle" gets 25 steps and so two full passes. The counter
    // is never set back, so its loops end at 40 and 50.
    stepFrames(armature, 10, &log);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"start:deal@0", "frame:card:ninth:9", "frame:card:dealt:10",
                                        "complete:deal@10", "start:shuffle@15",
                                        "frame:card:shuffled:9", "complete:shuffle@25",
                                        "start:riffle@30", "frame:card:riffled:10", "loop:riffle@40",
                                        "frame:card:riffled:10", "loop:riffle@50"}));
}

// A looping movement raises each key frame's event once per pass: the one at the middle when
// the pass reaches it, the one at the end as the pass wraps, before its loop event.
TEST_F(ArmatureRuntimeTest, LoopRaisesEachKeyFrameEventOncePerPass)
{
    RuntimeData data("waver");
    data.bone("arm", "", 0.0f);
    RuntimeData::track(data.movement("wave", 20, 0, true), "arm",
                       {{0, 0.0f, 0, nullptr}, {10, 10.0f, 0, "middle"}, {20, 20.0f, 0, "end"}});
    data.registerWith(manager());
    SGArmature* armature = make("waver");
    ASSERT_NE(armature, nullptr);
    EventLog log;
    log.listen(armature->getAnimation());
    armature->getAnimation()->play("wave");
    // Two passes of 20. The list must hold the middle and the end event twice each, with the end
    // event in front of its loop event.
    stepFrames(armature, 40, &log);
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"start:wave@0", "frame:arm:middle:10", "frame:arm:end:20",
                                        "loop:wave@20", "frame:arm:middle:10", "frame:arm:end:20",
                                        "loop:wave@40"}));
}

// A bone the playing movement gives no key frames is hidden (unless it ignores movement bone
// data), and one line per movement names such bones.
TEST_F(ArmatureRuntimeTest, BonesWithoutKeyFramesAreHiddenAndNamedOncePerMovement)
{
    // Three bones but one track: body is animated, hat is not, and cape is not either but ignores
    // movement data.
    RuntimeData data("knight");
    data.bone("body", "", 0.0f);
    data.bone("hat", "", 0.0f);
    data.bone("cape", "", 0.0f);
    RuntimeData::track(data.movement("walk", 10, 0, true), "body",
                       {{0, 0.0f, 0, nullptr}, {9, 9.0f, 0, nullptr}});
    data.registerWith(manager());
    SGArmature* armature = make("knight");
    ASSERT_NE(armature, nullptr);
    armature->getBone("cape")->setIgnoreMovementBoneData(true);
    for (const char* name : {"body", "hat", "cape"})
    {
        // Shows the display of all three first, so that an index of -1 afterwards is the work of
        // play() and not the starting value.
        armature->getBone(name)->changeDisplayWithIndex(0, false);
    }

    testing::internal::CaptureStdout();
    // Played twice while the output is captured. The line must appear once, and it must name hat
    // but not cape.
    armature->getAnimation()->play("walk");
    armature->getAnimation()->play("walk");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Engine2d: armature \"knight\": movement \"walk\" has no key frames for the bones "
              "\"hat\": they are hidden while it plays\n");
    EXPECT_EQ(armature->getBone("body")->getDisplayManager()->getCurrentDisplayIndex(), 0);
    EXPECT_EQ(armature->getBone("hat")->getDisplayManager()->getCurrentDisplayIndex(), -1);
    EXPECT_EQ(armature->getBone("cape")->getDisplayManager()->getCurrentDisplayIndex(), 0);
}

// Puts one armature on a bone of another and checks that the inner bone ends up in the space of
// the outer one.
TEST_F(ArmatureRuntimeTest, NestedArmatureFollowsItsBone)
{
    RuntimeData inner("inner");
    inner.bone("tip", "", 3.0f);
    // The inner data is registered before the outer armature is made, because the holder's display
    // refers to it by name.
    inner.registerWith(manager());
    RuntimeData outer("outer");
    outer.armatureBone("holder", 0.0f, "inner");
    RuntimeData::track(outer.movement("swing", 11, 0, false), "holder",
                       {{0, 0.0f, 0, nullptr}, {10, 100.0f, 0, nullptr}});
    outer.registerWith(manager());

    SGArmature* armature = make("outer");
    ASSERT_NE(armature, nullptr);
    SGBone* holder = armature->getBone("holder");
    armature->getAnimation()->play("swing");
    ASSERT_EQ(holder->getDisplayRenderNodeType(), DISPLAY_ARMATURE);
    SGArmature* child = holder->getChildArmature();
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->getParentBone(), holder);
    for (int i = 0; i < 10; ++i)
    {
        armature->update(1.0f / 60.0f);
    }
    // The child's bone lands in the outer armature's space, moved with the holder.
    // Ten of the eleven frames: 10/11 of the 10 frame span.
    EXPECT_NEAR(holder->getWorldInfo()->x, 1000.0f / 11.0f, 0.01f);
    // The holder is at about 90.91 and tip adds its rest position of 3, so about 93.91.
    EXPECT_NEAR(child->getBone("tip")->getWorldInfo()->x, 1000.0f / 11.0f + 3.0f, 0.01f);
}

// The listener gives up the last reference in the middle of an update. The animation still has to
// finish that update without using freed memory.
TEST_F(ArmatureRuntimeTest, ListenerMayReleaseItsArmatureDuringDelivery)
{
    RuntimeData data("short");
    data.bone("body", "", 0.0f);
    RuntimeData::track(data.movement("once", 3, 0, false), "body",
                       {{0, 0.0f, 0, nullptr}, {2, 2.0f, 0, nullptr}});
    data.registerWith(manager());

    SGArmature* armature = SGArmature::create("short");
    ASSERT_NE(armature, nullptr);
    armature->retain();
    // Empties the pool, so the reference retained above is the only one left and the release in
    // the listener really destroys the armature.
    SGAutoreleasePoolManager::purgeSharedManager();
    EventLog log;
    log.listen(armature->getAnimation());
    log.removeOnComplete = armature;
    armature->getAnimation()->play("once");
    // Stops as soon as the listener has released the armature. The condition is read before each
    // update, so the dead pointer is not used again.
    for (int i = 0; i < 10 && log.removeOnComplete != nullptr; ++i)
    {
        armature->update(1.0f / 60.0f);
    }
    EXPECT_EQ(log.removeOnComplete, nullptr);
    EXPECT_EQ(log.entries.back(), "complete:once@0");
}

// "nodder": bones hat and feather; "nod" loops 4 frames with the frame event "tip" on hat at 2.
class ArmatureAnimationLifeTest : public ArmatureRuntimeTest
{
protected:
    void SetUp() override
    {
        ArmatureRuntimeTest::SetUp();
        RuntimeData data("nodder");
        data.bone("hat", "", 0.0f);
        data.bone("feather", "hat", 1.0f);
        SGMovementData* nod = data.movement("nod", 4, 0, true);
        for (const char* bone : {"hat", "feather"})
        {
            // Both bones get the same event on the same frame. A test can thus see in the log
            // which of them still reports to the animation.
            RuntimeData::track(nod, bone,
                               {{0, 0.0f, 0, nullptr}, {2, 5.0f, 0, "tip"}, {3, 0.0f, 0, nullptr}});
        }
        data.registerWith(manager());
    }

    // An armature that dies at its last release.
    static SGArmature* newArmature()
    {
        auto* armature = new SGArmature();
        // A non-fatal check, because the fatal kind returns without a value and cannot be used in
        // a function that returns one.
        EXPECT_TRUE(armature->init("nodder"));
        return armature;
    }
};

// Replaces the animation of a playing armature. The tween of the bone that stays must report to
// the new animation, and that of the bone that left must report to none.
TEST_F(ArmatureAnimationLifeTest, AReplacedAnimationHandsTheTweensOver)
{
    // The old animation is freed by the replacement; feather has left the armature, whose
    // bones the new animation still plays.
    SGArmature* nodder = make("nodder");
    ASSERT_NE(nodder, nullptr);
    nodder->getAnimation()->play("nod");
    stepFrames(nodder, 1);
    SGBone* feather = nodder->getBone("feather");
    // Leaving the armature also cuts the link from the bone's tween to the animation, so the
    // replacement does not pick feather up.
    feather->setArmature(nullptr);
    EXPECT_EQ(feather->getTween()->getAnimation(), nullptr);

    auto* replacement = new SGArmatureAnimation();
    replacement->init(nodder);
    // The data has to be taken from the old animation before setAnimation, which frees it.
    replacement->setAnimationData(nodder->getAnimation()->getAnimationData());
    EventLog log;
    log.listen(replacement);
    nodder->setAnimation(replacement);
    replacement->release();
    EXPECT_EQ(nodder->getBone("hat")->getTween()->getAnimation(), replacement);

    replacement->play("nod");
    stepFrames(nodder, 4, &log);
    // feather's tween reports to no animation any more.
    EXPECT_EQ(log.entries,
              (std::vector<std::string>{"start:nod@0", "frame:hat:tip:2", "loop:nod@4"}));
}

// Keeps the animation while its bones go away, either with the armature or through a second init.
// Every call below must then do nothing harmful, although a movement was playing when the bones
// went.
TEST_F(ArmatureAnimationLifeTest, AnAnimationKeptByAScriptOutlivesItsBones)
{
    for (bool isArmatureGone : {true, false})
    {
        SCOPED_TRACE(isArmatureGone ? "the armature dies" : "the armature is built again");
        SGArmature* nodder = newArmature();
        SGArmatureAnimation* animation = nodder->getAnimation();
        // This reference is what lets the animation outlive the armature, and it is given back at
        // the end of each round.
        animation->retain();
        animation->play("nod");
        stepFrames(nodder, 1);
        if (isArmatureGone)
        {
            nodder->release();
        }
        else
        {
            ASSERT_TRUE(nodder->init("nodder"));
        }
        // What a script may call on the animation it kept: nothing plays the old bones.
        animation->update(1.0f / 60.0f);
        animation->pause();
        animation->resume();
        animation->setSpeedScale(2.0f);
        animation->gotoAndPause(1);
        animation->playWithIndex(0);
        animation->playIndexList({0});
        animation->update(1.0f / 60.0f);
        animation->stop();
        EXPECT_TRUE(animation->isInitialised());
        if (!isArmatureGone)
        {
            nodder->release();
        }
        animation->release();
    }
}

// Moves the parent without any movement playing. The child's world position must be worked out
// anew each time and not added to the last one.
TEST_F(ArmatureRuntimeTest, PausedChildUnderMovingParentDoesNotDrift)
{
    RuntimeData data("rig");
    data.bone("body", "", 10.0f);
    data.bone("arm", "body", 5.0f);
    data.registerWith(manager());
    SGArmature* armature = make("rig");
    ASSERT_NE(armature, nullptr);
    SGBone* body = armature->getBone("body");
    SGBone* arm = armature->getBone("arm");
    for (int i = 1; i <= 5; ++i)
    {
        body->setPositionX(static_cast<float>(i));
        body->setTransformDirty(true);
        armature->update(1.0f / 60.0f);
        SCOPED_TRACE(i);
        // Rest position 10, plus the moved i, plus the child's 5: 16 in the first round and 20 in
        // the fifth. A result carried over between rounds would grow faster.
        EXPECT_FLOAT_EQ(arm->getWorldInfo()->x, 10.0f + i + 5.0f);
    }
}

// Follows the current display index through adding, choosing and removing displays. -1 stands for
// no display shown, which is also the state of a new bone.
TEST_F(ArmatureRuntimeTest, DisplayIndexesStayInsideTheList)
{
    RuntimeData data("shown");
    data.bone("body", "", 0.0f, 2);
    data.registerWith(manager());
    SGArmature* armature = make("shown");
    ASSERT_NE(armature, nullptr);
    SGBone* body = armature->getBone("body");
    SGDisplayManager* displays = body->getDisplayManager();
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);

    SGNode* first = SGNode::create();
    SGNode* second = SGNode::create();
    SGNode* third = SGNode::create();
    body->addDisplay(first, 0);
    body->addDisplay(second, 1);
    // Index 2 is one past the two displays from the data, so this call makes the list longer.
    body->addDisplay(third, 2);
    body->changeDisplayWithIndex(2, false);
    EXPECT_EQ(body->getDisplayRenderNode(), third);

    // A frame naming a display the bone lacks hides the bone.
    body->changeDisplayWithIndex(5, false);
    EXPECT_EQ(body->getDisplayRenderNode(), nullptr);
    EXPECT_EQ(displays->getCurrentDisplayIndex(), -1);

    // Removing an earlier slot keeps the same display current.
    body->changeDisplayWithIndex(2, false);
    body->removeDisplay(0);
    // The third display was at 2 and moves to 1 when slot 0 goes. The index has to follow, or
    // another display would count as current.
    EXPECT_EQ(displays->getCurrentDisplayIndex(), 1);
    EXPECT_EQ(body->getDisplayRenderNode(), third);
    body->changeDisplayWithIndex(0, false);
    EXPECT_EQ(body->getDisplayRenderNode(), second);

    // A forced display holds against key frames until released.
    body->changeDisplayWithIndex(1, true);
    EXPECT_TRUE(displays->isForceChangeDisplay());
}

// Playing a track without key frames must leave the tween finished and holding no track, so it
// keeps no pointer to the local object.
TEST_F(ArmatureRuntimeTest, TweenWithoutKeyFramesDoesNotPlay)
{
    RuntimeData data("bare");
    data.bone("body", "", 0.0f);
    data.registerWith(manager());
    SGArmature* armature = make("bare");
    ASSERT_NE(armature, nullptr);
    SGMovementBoneData empty;
    SGTween* tween = armature->getBone("body")->getTween();
    tween->play(&empty, 0, 10, 0, 0);
    EXPECT_TRUE(tween->isComplete());
    EXPECT_EQ(tween->getMovementBoneData(), nullptr);
}

// Compares the node's transform with one worked out by hand for a plain, a scaled and a turned
// armature. The offset measured from the display box must be scaled and turned with the node.
TEST_F(ArmatureRuntimeTest, OffsetTransformMovesTheSkeleton)
{
    struct Case
    {
        const char* name;
        float rotation;
        float scale;
        SGAffineTransform expected;
    };
    const Case cases[] = {
        {"plain", 0.0f, 1.0f, {1, 0, 0, 1, 50 + 3, 60 + 4}},
        {"scaled", 0.0f, 2.0f, {2, 0, 0, 2, 50 + 6, 60 + 8}},
        {"quarter turn", 90.0f, 1.0f, {0, -1, 1, 0, 50 + 4, 60 - 3}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGArmature* armature = make(nullptr);
        // A display box at (-3, -4) gives the offset (3, 4), measured before placing the node.
        SGBone* probe = SGBone::create("probe");
        armature->addBone(probe, nullptr);
        SGNode* box = SGNode::create();
        box->setContentSize(SGSize(10.0f, 10.0f));
        box->setPosition(SGPoint(-3.0f, -4.0f));
        probe->addDisplay(box, 0);
        probe->changeDisplayWithIndex(0, false);
        armature->updateOffsetPoint();
        EXPECT_EQ(armature->getContentSize().width, 10.0f);
        // With the anchor at the origin, the content size adds nothing to the translation and only
        // the offset remains.
        armature->setAnchorPoint(SGPoint(0.0f, 0.0f));
        armature->setPosition(SGPoint(50.0f, 60.0f));
        armature->setRotation(c.rotation);
        armature->setScale(c.scale);
        const SGAffineTransform t = armature->nodeToParentTransform();
        EXPECT_NEAR(t.a, c.expected.a, 1e-5);
        EXPECT_NEAR(t.b, c.expected.b, 1e-5);
        EXPECT_NEAR(t.c, c.expected.c, 1e-5);
        EXPECT_NEAR(t.d, c.expected.d, 1e-5);
        EXPECT_NEAR(t.tx, c.expected.tx, 1e-4);
        EXPECT_NEAR(t.ty, c.expected.ty, 1e-4);
    }
}

// Transformed vertices are changed only while the detector is active. Switching it off keeps the
// last result and does not reset it.
TEST(ColliderDetector, TransformsBodiesOnlyWhileActive)
{
    SGContourData contour;
    for (const SGPoint& p : {SGPoint(0, 0), SGPoint(1, 0), SGPoint(1, 1), SGPoint(0, 1)})
    {
        contour.addVertex(p);
    }
    SGColliderDetector* detector = new SGColliderDetector();
    detector->init(nullptr);
    detector->addContourData(&contour);
    auto* body = static_cast<ColliderBody*>(detector->getBodyList()->objectAtIndex(0));
    ASSERT_EQ(body->getTransformedVertices()->count(), 4u);
    // Looks the vertex up again on each call, so the checks read the current values and not an
    // earlier copy.
    auto vertex = [body](unsigned int i) {
        return static_cast<SGContourVertex2*>(body->getTransformedVertices()->objectAtIndex(i));
    };
    EXPECT_EQ(vertex(2)->x, 0.0f);

    const SGAffineTransform moved = {2, 0, 0, 2, 10, 20};
    detector->transformBodies(moved);
    EXPECT_EQ(vertex(2)->x, 0.0f) << "inactive detectors keep their vertices";
    detector->setActive(true);
    detector->transformBodies(moved);
    // The vertex at index 2 is (1, 1). Scaled by 2 and moved by (10, 20) it becomes (12, 22).
    EXPECT_EQ(vertex(2)->x, 12.0f);
    EXPECT_EQ(vertex(2)->y, 22.0f);
    detector->setActive(false);
    detector->transformBodies({1, 0, 0, 1, 0, 0});
    EXPECT_EQ(vertex(2)->x, 12.0f);
    // The body belongs to the detector, so the lambda above must not be called after this release.
    detector->release();
}

} // namespace
