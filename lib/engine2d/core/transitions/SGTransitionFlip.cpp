/*
 * Turns the outgoing scene edge-on during the first half of the duration and the incoming one from
 * edge-on to facing during the second. Each transition kind picks its camera angles from its
 * orientation, has flip() or zoomFlip() build one sequence per scene, and runs the pair. The
 * finish action sits at the end of the incoming sequence alone, so it runs once. The kinds differ
 * only in their angles and in whether they zoom.
 */
#include "core/transitions/SGTransitionFlip.h"

#include "core/actions/SGDelayTime.h"
#include "core/actions/SGHide.h"
#include "core/actions/SGOrbitCamera.h"
#include "core/actions/SGScaleTo.h"
#include "core/actions/SGSequence.h"
#include "core/actions/SGShow.h"
#include "core/actions/SGSpawn.h"
#include "core/transitions/create_transition.h"

namespace engine2d
{

namespace
{

// The camera angles of one flip: the incoming scene starts a quarter turn away and both
// scenes turn by the same quarter.
struct FlipAngles
{
    // Start angle of the incoming scene in degrees; adding deltaZ brings it to 360 or 0, both
    // facing the viewer.
    float inAngleZ;
    // Shared by both scenes, so they turn in the same direction and look like two sides of one
    // card.
    float deltaZ;
    // The X angles tilt the axis of the turn and stay constant through it, since both orbits pass
    // an X change of 0.
    float inAngleX;
    float outAngleX;
};

FlipAngles flipAngles(bool isTurningRight, float inAngleX, float outAngleX)
{
    // Turning right, the incoming scene goes from 270 to 360 and the outgoing one from 0 to 90.
    // Otherwise the incoming scene goes from 90 to 0 and the outgoing one from 0 to -90.
    return isTurningRight ? FlipAngles{270.0f, 90.0f, inAngleX, outAngleX}
                          : FlipAngles{90.0f, -90.0f, inAngleX, outAngleX};
}

SGActionInterval* inOrbit(float duration, const FlipAngles& angles)
{
    // The radius stays at 1 with no change, so the camera only turns and does not move closer.
    return SGOrbitCamera::create(duration, 1.0f, 0.0f, angles.inAngleZ, angles.deltaZ,
                                 angles.inAngleX, 0.0f);
}

SGActionInterval* outOrbit(float duration, const FlipAngles& angles)
{
    // Starts at a Z angle of 0, facing the viewer, and stops a quarter turn away, where the scene
    // is edge-on and can be hidden unnoticed.
    return SGOrbitCamera::create(duration, 1.0f, 0.0f, 0.0f, angles.deltaZ, angles.outAngleX,
                                 0.0f);
}

// The two sequences of a flip, to run on the incoming and the outgoing scene.
struct FlipActions
{
    // Plain pointers that this struct does not own; callers hand them to runOnScenes straight
    // away.
    SGAction* in;
    SGAction* out;
};

// Hides the incoming scene until its half.
FlipActions flip(SGNode* in, float duration, const FlipAngles& angles,
                 SGFiniteTimeAction* finish)
{
    const float half = duration / 2;
    in->setVisible(false);
    // With a duration of 1 second, the outgoing scene turns until 0.5 and hides, and at that
    // moment the incoming one shows and turns until 1.0. The delay at the end of the outgoing
    // sequence makes both equally long. The null closes each variable argument list.
    return {SGSequence::createWithActions(SGDelayTime::create(half), SGShow::create(),
                                          inOrbit(half, angles), finish, nullptr),
            SGSequence::createWithActions(outOrbit(half, angles), SGHide::create(),
                                          SGDelayTime::create(half), nullptr)};
}

// The flip with the outgoing scene shrinking to half its size and the incoming one growing
// back from it; with isShownTwice the incoming sequence shows the scene once more after the
// turn.
FlipActions zoomFlip(SGNode* in, float duration, const FlipAngles& angles,
                     SGFiniteTimeAction* finish, bool isShownTwice)
{
    const float half = duration / 2;
    in->setVisible(false);
    // Turn, growth and show start together, so the scene becomes visible as its turn begins,
    // without a separate step before it.
    SGFiniteTimeAction* turnIn = SGSpawn::createWithActions(
        inOrbit(half, angles), SGScaleTo::create(half, 1.0f), SGShow::create(), nullptr);
    // The second show changes nothing for a scene that is already visible. Both variants last the
    // full duration, as showing takes no time.
    SGAction* inSequence =
        isShownTwice ? SGSequence::createWithActions(SGDelayTime::create(half), turnIn,
                                                     SGShow::create(), finish, nullptr)
                     : SGSequence::createWithActions(SGDelayTime::create(half), turnIn, finish,
                                                     nullptr);
    // Shrinks from its current scale to 0.5 while turning, the same size at which the incoming
    // scene takes over, so the change of scene shows no jump in size.
    SGAction* outSequence = SGSequence::createWithActions(
        SGSpawn::createWithTwoActions(outOrbit(half, angles), SGScaleTo::create(half, 0.5f)),
        SGHide::create(), SGDelayTime::create(half), nullptr);
    // Set after the actions are built, so the incoming scene grows from half its size.
    in->setScale(0.5f);
    return {inSequence, outSequence};
}

} // namespace

SGTransitionFlipX* SGTransitionFlipX::create(float duration, SGScene* scene)
{
    return create(duration, scene, kSGTransitionOrientationRightOver);
}

SGTransitionFlipX* SGTransitionFlipX::create(float duration, SGScene* scene, int orientation)
{
    return createTransition<SGTransitionFlipX>(duration, scene, orientation);
}

void SGTransitionFlipX::onEnter()
{
    SGTransitionScene::onEnter();
    // X angles of 0 keep the axis of the turn vertical. An orientation other than right-over gives
    // the opposite turn.
    const FlipAngles angles =
        flipAngles(m_orientation == kSGTransitionOrientationRightOver, 0.0f, 0.0f);
    const FlipActions actions = flip(m_inScene.get(), m_duration, angles, finishAction());
    runOnScenes(actions.in, actions.out);
}

SGTransitionFlipY* SGTransitionFlipY::create(float duration, SGScene* scene)
{
    return create(duration, scene, kSGTransitionOrientationUpOver);
}

SGTransitionFlipY* SGTransitionFlipY::create(float duration, SGScene* scene, int orientation)
{
    return createTransition<SGTransitionFlipY>(duration, scene, orientation);
}

void SGTransitionFlipY::onEnter()
{
    SGTransitionScene::onEnter();
    // X angles of 90 tip the axis over, so the scenes turn about a horizontal line. Up-over takes
    // the branch that flipAngles calls turning right: 270 to 360 for the incoming scene.
    const FlipAngles angles =
        flipAngles(m_orientation == kSGTransitionOrientationUpOver, 90.0f, 90.0f);
    const FlipActions actions = flip(m_inScene.get(), m_duration, angles, finishAction());
    runOnScenes(actions.in, actions.out);
}

SGTransitionFlipAngular* SGTransitionFlipAngular::create(float duration, SGScene* scene)
{
    return create(duration, scene, kSGTransitionOrientationRightOver);
}

SGTransitionFlipAngular* SGTransitionFlipAngular::create(float duration, SGScene* scene,
                                                         int orientation)
{
    return createTransition<SGTransitionFlipAngular>(duration, scene, orientation);
}

void SGTransitionFlipAngular::onEnter()
{
    SGTransitionScene::onEnter();
    // The tilts are opposite, -45 for the incoming scene and 45 for the outgoing one, which makes
    // the turn run along a diagonal.
    const FlipAngles angles =
        flipAngles(m_orientation == kSGTransitionOrientationRightOver, -45.0f, 45.0f);
    const FlipActions actions = flip(m_inScene.get(), m_duration, angles, finishAction());
    runOnScenes(actions.in, actions.out);
}

SGTransitionZoomFlipX* SGTransitionZoomFlipX::create(float duration, SGScene* scene)
{
    return create(duration, scene, kSGTransitionOrientationRightOver);
}

SGTransitionZoomFlipX* SGTransitionZoomFlipX::create(float duration, SGScene* scene,
                                                     int orientation)
{
    return createTransition<SGTransitionZoomFlipX>(duration, scene, orientation);
}

void SGTransitionZoomFlipX::onEnter()
{
    SGTransitionScene::onEnter();
    // Same angles as the plain X flip; only the scaling in zoomFlip() is added.
    const FlipAngles angles =
        flipAngles(m_orientation == kSGTransitionOrientationRightOver, 0.0f, 0.0f);
    const FlipActions actions =
        zoomFlip(m_inScene.get(), m_duration, angles, finishAction(), false);
    runOnScenes(actions.in, actions.out);
}

SGTransitionZoomFlipY* SGTransitionZoomFlipY::create(float duration, SGScene* scene)
{
    return create(duration, scene, kSGTransitionOrientationUpOver);
}

SGTransitionZoomFlipY* SGTransitionZoomFlipY::create(float duration, SGScene* scene,
                                                     int orientation)
{
    return createTransition<SGTransitionZoomFlipY>(duration, scene, orientation);
}

void SGTransitionZoomFlipY::onEnter()
{
    SGTransitionScene::onEnter();
    // Same angles as the plain Y flip, with the dip to half size at the midpoint.
    const FlipAngles angles =
        flipAngles(m_orientation == kSGTransitionOrientationUpOver, 90.0f, 90.0f);
    const FlipActions actions =
        zoomFlip(m_inScene.get(), m_duration, angles, finishAction(), false);
    runOnScenes(actions.in, actions.out);
}

SGTransitionZoomFlipAngular* SGTransitionZoomFlipAngular::create(float duration, SGScene* scene)
{
    return create(duration, scene, kSGTransitionOrientationRightOver);
}

SGTransitionZoomFlipAngular* SGTransitionZoomFlipAngular::create(float duration, SGScene* scene,
                                                                 int orientation)
{
    return createTransition<SGTransitionZoomFlipAngular>(duration, scene, orientation);
}

void SGTransitionZoomFlipAngular::onEnter()
{
    SGTransitionScene::onEnter();
    const FlipAngles angles =
        flipAngles(m_orientation == kSGTransitionOrientationRightOver, -45.0f, 45.0f);
    // The only kind that asks for the second show at the end of the incoming turn.
    const FlipActions actions = zoomFlip(m_inScene.get(), m_duration, angles, finishAction(), true);
    runOnScenes(actions.in, actions.out);
}

} // namespace engine2d
