/*
 * Runs the actions of nodes. Each target has one Element in m_targets with its action array, its
 * pause flag and a reference on the target; addAction fills it, update steps the actions of the
 * unpaused elements, and an element left without actions is deleted. A step may call back into the
 * manager, so m_currentTarget, actionIndex, currentAction and salvagedAction record where the loop
 * stands, and the removing functions use them to avoid freeing what the loop still needs.
 */
#include "core/actions/SGActionManager.h"

#include "core/actions/SGAction.h"
#include "core/base/SGSet.h"
#include "core/log/SGLog.h"
#include "core/node/SGNode.h"

#include <memory>

namespace engine2d
{

namespace
{
constexpr unsigned int kActionsInitialCapacity = 4;
} // namespace

SGActionManager::SGActionManager() = default;

SGActionManager::~SGActionManager()
{
    removeAllActions();
}

void SGActionManager::addAction(SGAction* action, SGNode* target, bool paused)
{
    if (action == nullptr || target == nullptr)
    {
        SGLogError("action manager: addAction refused a null %s",
                    action == nullptr ? "action" : "target");
        return;
    }
    Element* element = m_targets.find(target);
    if (element == nullptr)
    {
        auto created = std::make_unique<Element>();
        created->target.reset(target);
        // The flag counts only for a target that is new to the manager. A known target keeps its
        // pause state, so an action added with paused true to a running target runs at once.
        created->paused = paused;
        element = m_targets.insert(target, std::move(created));
    }
    if (element->actions == nullptr)
    {
        element->actions = sgObjectArrayNew(kActionsInitialCapacity);
    }
    // Appended before it starts, so a call into the manager from startWithTarget already finds the
    // action in the array.
    sgObjectArrayAppendObjectWithResize(element->actions, action);
    action->startWithTarget(target);
}

void SGActionManager::removeAllActions()
{
    TargetTable<Element>::Walk walk(m_targets);
    while (Element* element = walk.enter())
    {
        removeAllActionsFromTarget(element->target.get());
        walk.leave();
    }
}

void SGActionManager::removeAllActionsFromTarget(SGObject* target)
{
    if (target == nullptr)
    {
        return;
    }
    Element* element = m_targets.find(target);
    if (element == nullptr)
    {
        return;
    }
    // The action being stepped may lose its last reference when the array is emptied, so
    // salvagedAction holds it until stepActions is back from the call. Removed actions get no stop
    // call.
    if (element->currentAction != nullptr && !element->salvagedAction &&
        sgObjectArrayContainsObject(element->actions, element->currentAction))
    {
        element->salvagedAction.reset(element->currentAction);
    }
    sgObjectArrayRemoveAllObjects(element->actions);
    // stepActions is still reading this element, so it is only marked here, and update deletes it
    // after the steps.
    if (element == m_currentTarget)
    {
        m_currentTargetSalvaged = true;
    }
    else
    {
        deleteElement(element);
    }
}

void SGActionManager::removeAction(SGAction* action)
{
    if (action == nullptr)
    {
        return;
    }
    // Looks up the start target because stop clears the current target; a stopped action can still
    // be found this way.
    Element* element = m_targets.find(action->getStartTarget());
    if (element == nullptr)
    {
        return;
    }
    const unsigned int index = sgObjectArrayGetIndexOfObject(element->actions, action);
    if (index != kInvalidIndex)
    {
        removeActionAt(index, element);
    }
}

void SGActionManager::removeActionByTag(int tag, SGObject* target)
{
    Element* element = m_targets.find(target);
    if (element == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < element->actions->count; ++i)
    {
        auto* action = static_cast<SGAction*>(element->actions->elements[i]);
        if (action->getTag() == tag && action->getStartTarget() == target)
        {
            // Only the first match goes. The return must follow directly, as removing the last
            // action may have deleted the element that the loop reads.
            removeActionAt(i, element);
            return;
        }
    }
}

SGAction* SGActionManager::getActionByTag(int tag, SGObject* target) const
{
    Element* element = m_targets.find(target);
    if (element == nullptr)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < element->actions->count; ++i)
    {
        auto* action = static_cast<SGAction*>(element->actions->elements[i]);
        if (action->getTag() == tag)
        {
            return action;
        }
    }
    return nullptr;
}

unsigned int SGActionManager::numberOfRunningActionsInTarget(SGObject* target) const
{
    Element* element = m_targets.find(target);
    return element == nullptr ? 0 : element->actions->count;
}

void SGActionManager::pauseTarget(SGObject* target)
{
    if (Element* element = m_targets.find(target))
    {
        // update checks the flag once before it steps a target, so a pause made during a step lets
        // the target's remaining actions run in this frame and takes hold in the next.
        element->paused = true;
    }
}

void SGActionManager::resumeTarget(SGObject* target)
{
    if (Element* element = m_targets.find(target))
    {
        element->paused = false;
    }
}

SGSet* SGActionManager::pauseAllRunningActions()
{
    SGSet* paused = SGSet::create();
    TargetTable<Element>::Walk walk(m_targets);
    while (Element* element = walk.enter())
    {
        // Targets that were paused before stay out of the set, so handing it to resumeTargets
        // later does not wake them.
        if (!element->paused)
        {
            element->paused = true;
            paused->addObject(element->target.get());
        }
        walk.leave();
    }
    return paused;
}

void SGActionManager::resumeTargets(SGSet* targets)
{
    if (targets == nullptr)
    {
        return;
    }
    for (SGObject* target : *targets)
    {
        resumeTarget(target);
    }
}

void SGActionManager::update(float dt)
{
    // A nested run would overwrite m_currentTarget and the loop state of the outer one.
    if (m_isUpdating)
    {
        SGLogWarning("action manager: update called again from inside a step; ignored");
        return;
    }
    m_isUpdating = true;
    TargetTable<Element>::Walk walk(m_targets);
    while (Element* element = walk.enter())
    {
        m_currentTarget = element;
        m_currentTargetSalvaged = false;
        if (!element->paused)
        {
            stepActions(element, dt);
        }
        walk.leave();
        // The flag is copied and the state cleared before the deletion, because releasing the
        // target may call back into the manager.
        const bool isSalvaged = m_currentTargetSalvaged;
        m_currentTarget = nullptr;
        m_currentTargetSalvaged = false;
        // The count matters as well as the flag: a step that removes the only action and then adds
        // another leaves the flag set but a count of 1, and the element must stay.
        if (isSalvaged && element->actions->count == 0)
        {
            deleteElement(element);
        }
    }
    m_isUpdating = false;
}

void SGActionManager::stepActions(Element* element, float dt)
{
    // The count is read again before every step: steps add and remove actions.
    for (element->actionIndex = 0; element->actionIndex < element->actions->count;
         ++element->actionIndex)
    {
        auto* action = static_cast<SGAction*>(element->actions->elements[element->actionIndex]);
        if (action == nullptr)
        {
            continue;
        }
        // Tells the removing functions which action is in use, so that they take the extra
        // reference if it is removed by its own step or stop.
        element->currentAction = action;
        action->step(dt);
        if (element->salvagedAction)
        {
            // Removed during its own step: the extra reference taken then goes now.
            element->salvagedAction.reset();
        }
        else if (action->isDone())
        {
            action->stop();
            if (element->salvagedAction)
            {
                // Its stop removed it already.
                element->salvagedAction.reset();
            }
            else
            {
                // Cleared first so that removeActionAt takes no extra reference. One left in
                // salvagedAction would make the next action look removed during its own step, and
                // its isDone check would be skipped.
                element->currentAction = nullptr;
                // Searched again instead of using actionIndex, since stop may have changed the
                // array.
                const unsigned int index = sgObjectArrayGetIndexOfObject(element->actions, action);
                if (index != kInvalidIndex)
                {
                    removeActionAt(index, element);
                }
            }
        }
        element->currentAction = nullptr;
    }
}

// Removes one action and, if it was the last, the element too; unless the element is the one being
// updated, the caller must not use it afterwards.
void SGActionManager::removeActionAt(unsigned int index, Element* element)
{
    SGObject* action = element->actions->elements[index];
    if (action == element->currentAction && !element->salvagedAction)
    {
        element->salvagedAction.reset(action);
    }
    sgObjectArrayRemoveObjectAtIndex(element->actions, index);
    // Keeps the running loop on the action that moved into the gap; the index may wrap below
    // 0, and the loop's increment brings it back.
    if (element->actionIndex >= index)
    {
        // With actions A, B, C and actionIndex 1, removing B moves C to index 1; the index drops
        // to 0 and the increment returns it to 1, so C is stepped next and not skipped.
        --element->actionIndex;
    }
    if (element->actions->count == 0)
    {
        if (element == m_currentTarget)
        {
            m_currentTargetSalvaged = true;
        }
        else
        {
            deleteElement(element);
        }
    }
}

void SGActionManager::deleteElement(Element* element)
{
    // Taking the element out of the table first means that a callback during the release no longer
    // finds it. The element dies with owned at the end of this function, so the caller's pointer
    // is then invalid.
    std::unique_ptr<Element> owned = m_targets.erase(element->target.get());
    if (owned == nullptr)
    {
        return;
    }
    sgObjectArrayFree(owned->actions);
    // Last: the target's destructor may call back into the manager.
    owned->target.reset();
}

} // namespace engine2d
