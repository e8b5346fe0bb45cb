#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGScene.h"

#include <vector>

namespace engine2d
{

class SGAction;
class SGFiniteTimeAction;

// Base of the scene transitions: a temporary scene that the director runs while the outgoing
// scene (the running one when the transition was made) and the incoming scene are animated
// against each other. It enters and exits both scenes itself, draws them from its own draw
// (they are not its children), keeps touch dispatch off while it runs, and hands the
// director the incoming scene one tick after its last action calls finish.
class SGTransitionScene : public SGScene
{
public:
    SGTransitionScene();
    ~SGTransitionScene() override;

    // Autoreleased; null when initialisation fails. The base alone animates nothing: it ends
    // only when finish is called.
    static SGTransitionScene* create(float duration, SGScene* scene);

    // False when the scene cannot be initialised, the incoming scene is null or it is the
    // running scene. Takes the running scene (or, without one, a new empty scene) as the
    // outgoing scene.
    virtual bool initWithDuration(float duration, SGScene* scene);
    // Sets which scene is drawn on top; the base puts the incoming scene there.
    virtual void orderScenes();

    bool isTransitionScene() const override;
    // Switches touch dispatch off, starts the outgoing scene's exit and enters the incoming
    // scene.
    void onEnter() override;
    // Switches touch dispatch on, exits the outgoing scene and, when the director switches to
    // the incoming scene, completes that scene's entry; otherwise exits the incoming scene
    // too. Stops the actions it started and its pending switch.
    void onExit() override;
    // Cleans the outgoing scene up too when the transition replaced it, and the incoming
    // scene when its exit did not hand that scene over.
    void cleanup() override;
    // Draws the lower scene, then the upper one.
    void draw() override;

    // Resets both scenes (the outgoing one hidden) and switches to the incoming scene on the
    // next scheduler tick. The kinds' last action calls it.
    void finish();
    // Shows the incoming scene and hides the outgoing one.
    void swapVisibility();

    SGScene* getInScene() const;
    SGScene* getOutScene() const;
    float getDuration() const;
    bool isInSceneOnTop() const;

protected:
    // Director's window size in points.
    SGSize windowSize() const;
    // Instant actions that call finish and swapVisibility on this transition.
    SGFiniteTimeAction* finishAction();
    SGFiniteTimeAction* swapVisibilityAction();
    // Runs the action on the node (either scene, the transition or a node of its own) and
    // keeps it until the transition exits. The kinds run every action through it: their
    // actions call back into the transition, which holds both scenes, so one left paused by
    // an early exit would keep the transition and its scenes alive for good.
    void runTransitionAction(SGNode* node, SGAction* action);
    // The same for one action on each scene, the incoming one first.
    void runOnScenes(SGAction* inAction, SGAction* outAction);

    Retained<SGScene> m_inScene;
    Retained<SGScene> m_outScene;
    float m_duration = 0.0f;
    bool m_isInSceneOnTop = true;
    bool m_isSendCleanupToScene = false;
    // Set by the exit that hands the incoming scene over to the director.
    bool m_isInSceneHandedOver = false;

private:
    struct RunningAction
    {
        Retained<SGNode> node;
        Retained<SGAction> action;
    };

    void switchScene(float dt);
    void stopTransitionActions();

    std::vector<RunningAction> m_runningActions;
};

} // namespace engine2d
