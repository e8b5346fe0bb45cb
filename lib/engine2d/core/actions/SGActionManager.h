#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/base/object_array.h"
#include "core/scheduler/TargetTable.h"

namespace engine2d
{

class SGAction;
class SGNode;
class SGSet;

// Owns the running actions of every target and steps them once per frame, targets in the
// order they first got an action. An action may remove itself, its siblings or every action
// of any target from inside its step or stop; removals from inside are completed after the
// step returns. A target stays retained while it has actions. The director schedules the
// manager's update at kSGPrioritySystem, before every other per-frame update. Main thread
// only.
class SGActionManager : public SGObject
{
public:
    SGActionManager();

    // Removes every action.
    ~SGActionManager() override;

    // Appends the action to the target's actions (retained) and starts it on the target. paused
    // applies when the target has no actions yet. Adding an action twice runs it twice. A null
    // action or target is refused.
    void addAction(SGAction* action, SGNode* target, bool paused);

    void removeAllActions();
    void removeAllActionsFromTarget(SGObject* target);

    // Finds the action's element by the action's start target.
    void removeAction(SGAction* action);

    // The first action of the target with the tag whose start target is the target.
    void removeActionByTag(int tag, SGObject* target);

    // The first action of the target with the tag; null when none.
    SGAction* getActionByTag(int tag, SGObject* target) const;

    unsigned int numberOfRunningActionsInTarget(SGObject* target) const;

    void pauseTarget(SGObject* target);
    void resumeTarget(SGObject* target);

    // Pauses every target that is not paused; returns them in an autoreleased set.
    SGSet* pauseAllRunningActions();
    void resumeTargets(SGSet* targets);

    // Steps every action of every target that is not paused; stops and removes the actions
    // that report they are done. Calling it again from inside a step is refused.
    void update(float dt) override;

private:
    struct Element
    {
        Retained<SGObject> target;
        sgObjectArray* actions = nullptr;
        unsigned int actionIndex = 0;
        SGAction* currentAction = nullptr;
        // The running action once it has been removed, held until its step returns.
        Retained<SGObject> salvagedAction;
        bool paused = false;
    };

    void removeActionAt(unsigned int index, Element* element);
    void deleteElement(Element* element);
    void stepActions(Element* element, float dt);

    TargetTable<Element> m_targets;
    Element* m_currentTarget = nullptr;
    bool m_currentTargetSalvaged = false;
    bool m_isUpdating = false;
};

} // namespace engine2d
