/*
 * Turns the touch sets that arrive from the dispatcher into gestures for the nodes of this scene's
 * tree. Nodes enlist through addTouchableNode, which also registers the scene with the dispatcher
 * when needed. The first touch set of a gesture is tested against that list and fills
 * m_touchTargets; later sets go through dispatchTouchEvent and deliverToTarget to those targets
 * alone, without a new hit test. m_touchIdsDown tells a gesture that has lost some of its fingers
 * from one that is over.
 */
#include "core/layers/SGScene.h"

#include "core/base/SGSet.h"
#include "core/director/SGDirector.h"
#include "core/layers/SGTouchTargetNode.h"
#include "core/layers/create_initialised.h"
#include "core/touch/SGTouch.h"
#include "core/touch/SGTouchDispatcher.h"

#include <algorithm>

namespace engine2d
{

namespace
{
// Initial reservations, not limits: both vectors grow past them.
constexpr size_t kTouchableCapacity = 100;
constexpr size_t kTargetCapacity = 10;

SGTouchDispatcher* touchDispatcher()
{
    SGDirector* director = SGDirector::currentDirector();
    return director != nullptr ? director->getTouchDispatcher() : nullptr;
}
} // namespace

SGScene::SGScene()
{
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_touchableNodes.reserve(kTouchableCapacity);
    m_touchTargets.reserve(kTargetCapacity);
}

SGScene::~SGScene()
{
    m_touchableNodes.clear();
    m_touchTargets.clear();
    m_touchIdsDown.clear();
}

SGScene* SGScene::create()
{
    return createInitialised<SGScene>([](SGScene* scene) { return scene->init(); });
}

bool SGScene::init()
{
    SGDirector* director = SGDirector::currentDirector();
    if (director == nullptr)
    {
        return false;
    }
    setContentSize(director->getWinSize());
    return true;
}

void SGScene::visit()
{
    // The counter has to restart before the walk, because sortTouchableNodes later compares the
    // visit orders of the nodes.
    SGNode::resetVisitCounter();
    SGNode::visit();
}

void SGScene::cleanup()
{
    m_touchableNodes.clear();
    m_touchTargets.clear();
    m_isTouchDispatchActive = false;
    if (SGTouchDispatcher* dispatcher = touchDispatcher())
    {
        dispatcher->removeDelegate(this);
    }
    // A scene used again registers afresh.
    m_isTouchDelegateRegistered = false;
    SGNode::cleanup();
}

SGScene* SGScene::getScene()
{
    return this;
}

// A node already listed is ignored, so it is never offered the same touch twice. The list retains
// the node until removeTouchableNode or cleanup drops it.
void SGScene::addTouchableNode(SGNode* node)
{
    if (node == nullptr)
    {
        return;
    }
    for (const Retained<SGNode>& listed : m_touchableNodes)
    {
        if (listed.get() == node)
        {
            return;
        }
    }
    m_touchableNodes.emplace_back(node);
    if (m_isTouchDispatchActive)
    {
        return;
    }
    // When the list ran empty and now fills again, the scene is still registered; the flag keeps
    // it from being added to the dispatcher a second time.
    if (!m_isTouchDelegateRegistered)
    {
        if (SGTouchDispatcher* dispatcher = touchDispatcher())
        {
            dispatcher->addStandardDelegate(this, 0);
            m_isTouchDelegateRegistered = true;
        }
    }
    m_isTouchDispatchActive = true;
}

void SGScene::removeTouchableNode(SGNode* node)
{
    auto found =
        std::find_if(m_touchableNodes.begin(), m_touchableNodes.end(),
                     [node](const Retained<SGNode>& listed) { return listed.get() == node; });
    if (found == m_touchableNodes.end())
    {
        return;
    }
    m_touchableNodes.erase(found);
    if (m_touchableNodes.empty())
    {
        // The scene stays registered; it ignores touches until a node comes back.
        m_isTouchDispatchActive = false;
    }
}

unsigned int SGScene::getTouchableNodeCount() const
{
    return static_cast<unsigned int>(m_touchableNodes.size());
}

unsigned int SGScene::getTouchTargetCount() const
{
    return static_cast<unsigned int>(m_touchTargets.size());
}

void SGScene::sortTouchableNodes()
{
    // Stable insertion sort, highest visit order (drawn last, on top) first.
    for (size_t i = 1; i < m_touchableNodes.size(); ++i)
    {
        // A copy, since the shifts below overwrite this slot.
        Retained<SGNode> moving = m_touchableNodes[i];
        const unsigned int order = moving->getVisitOrder();
        size_t j = i;
        // The strict comparison leaves nodes of equal order as they were. Orders 3, 7, 5 become 7,
        // 3, 5 in the first pass and 7, 5, 3 in the second.
        while (j > 0 && order > m_touchableNodes[j - 1]->getVisitOrder())
        {
            m_touchableNodes[j] = m_touchableNodes[j - 1];
            --j;
        }
        m_touchableNodes[j] = moving;
    }
}

// Walks from the node to the root, this scene included, so a single ancestor that is stopped,
// hidden or closed to capture rules out everything below it.
bool SGScene::isEligible(SGNode* node) const
{
    for (SGNode* current = node; current != nullptr; current = current->getParent())
    {
        if (!current->isRunning() || !current->isVisible() || !current->isTouchCaptureEnabled())
        {
            return false;
        }
    }
    return true;
}

// The path runs from the child upwards, and callers walk it backwards to reach the top ancestor
// first. For a button in a panel in this scene it is button, panel: the panel captures first, then
// the button itself, before the button gets the event proper.
std::vector<SGNode*> SGScene::capturePath(SGNode* node) const
{
    std::vector<SGNode*> path;
    for (SGNode* current = node; current != nullptr && current != this;
         current = current->getParent())
    {
        path.push_back(current);
    }
    return path;
}

// ----- The router

void SGScene::registerTouchWithScene()
{
}

void SGScene::unregisterTouchWithScene()
{
}

// Fixed at true, so the scene, as the last ancestor that isEligible checks, never blocks a node
// through this flag.
bool SGScene::isTouchCaptureEnabled() const
{
    return true;
}

void SGScene::setTouchCaptureEnabled(bool enabled)
{
}

bool SGScene::isTouchSwallowEnabled() const
{
    return false;
}

void SGScene::setTouchSwallowEnabled(bool enabled)
{
}

bool SGScene::isTouchEnabled() const
{
    return true;
}

void SGScene::setTouchEnabled(bool enabled)
{
}

void SGScene::setTouchMode(int mode)
{
}

int SGScene::getTouchMode() const
{
    return kSGTouchesAllAtOnce;
}

// Routing works on whole touch sets, so the four single-touch handlers of the scene do nothing.
bool SGScene::sgTouchBegan(SGTouch* touch, SGEvent* event)
{
    return true;
}

void SGScene::sgTouchMoved(SGTouch* touch, SGEvent* event)
{
}

void SGScene::sgTouchEnded(SGTouch* touch, SGEvent* event)
{
}

void SGScene::sgTouchCancelled(SGTouch* touch, SGEvent* event)
{
}

void SGScene::sgTouchesBegan(SGSet* touches, SGEvent* event)
{
    if (!m_isTouchDispatchActive || touches == nullptr)
    {
        return;
    }
    // Held through the calls: a handler may end the scene's life meanwhile.
    Retained<SGScene> self(this);
    // Ids are noted before the hit test, even if no node takes the touches, because sgTouchesEnded
    // relies on them to recognise the last finger lifted.
    for (SGObject* object : *touches)
    {
        m_touchIdsDown.insert(static_cast<SGTouch*>(object)->getID());
    }
    // Existing targets mean a gesture is under way. A second finger then joins it as kAdded
    // wherever it lands, and no further node is offered it.
    if (!m_touchTargets.empty())
    {
        dispatchTouchEvent(touches, event, TouchEventKind::kAdded);
        return;
    }
    // The drawing order matters only when a gesture starts, so the list is sorted here and not on
    // each change.
    sortTouchableNodes();
    // A copy: handlers may add or remove touchable nodes; those removed stop running and
    // fail the eligibility test.
    const std::vector<Retained<SGNode>> candidates = m_touchableNodes;
    for (const Retained<SGNode>& node : candidates)
    {
        // A node that takes the touches without swallowing them lets the search go on, so one
        // gesture can have several targets.
        if (offerBeganTouches(node.get(), touches, event))
        {
            break;
        }
    }
}

bool SGScene::offerBeganTouches(SGNode* node, SGSet* touches, SGEvent* event)
{
    if (!isEligible(node))
    {
        return false;
    }
    const SGRect box = node->getCascadeBoundingBox();
    Retained<SGTouchTargetNode> target;
    // One touch inside the box is enough to make the node a target. One by one, the first such
    // touch in set order is the one followed; otherwise the node gets the whole set, including
    // touches outside its box.
    for (SGObject* object : *touches)
    {
        auto* touch = static_cast<SGTouch*>(object);
        if (!box.containsPoint(touch->getLocation()))
        {
            continue;
        }
        if (!target)
        {
            target.reset(SGTouchTargetNode::create(node));
        }
        if (target->getTouchMode() == kSGTouchesOneByOne)
        {
            target->setTouchId(touch->getID());
            break;
        }
    }
    if (!target)
    {
        return false;
    }
    const std::vector<SGNode*> path = capturePath(node);
    if (target->getTouchMode() == kSGTouchesOneByOne)
    {
        // Never null here: the id was taken from this same set just above.
        SGTouch* touch = target->findTouch(touches);
        // Any refusal on the way down, the node's own included, ends the offer before
        // sgTouchBegan, and the search moves on to the next candidate.
        for (auto element = path.rbegin(); element != path.rend(); ++element)
        {
            if (!(*element)->sgTouchCaptureBegan(touch, node))
            {
                return false;
            }
        }
        // A touch the node refuses is not its to swallow: the nodes below are offered it.
        if (!node->sgTouchBegan(touch, event))
        {
            return false;
        }
        m_touchTargets.push_back(target);
    }
    else
    {
        for (auto element = path.rbegin(); element != path.rend(); ++element)
        {
            (*element)->sgTouchesCaptureBegan(touches, node);
        }
        // This handler returns nothing, so in this mode a node that was hit cannot refuse and
        // always becomes a target.
        node->sgTouchesBegan(touches, event);
        m_touchTargets.push_back(target);
    }
    return node->isTouchSwallowEnabled();
}

void SGScene::sgTouchesMoved(SGSet* touches, SGEvent* event)
{
    if (touches == nullptr)
    {
        return;
    }
    Retained<SGScene> self(this);
    dispatchTouchEvent(touches, event, TouchEventKind::kMoved);
}

void SGScene::sgTouchesEnded(SGSet* touches, SGEvent* event)
{
    if (touches == nullptr)
    {
        return;
    }
    Retained<SGScene> self(this);
    // The ids go first, so that the test below sees what is still down. With 0 and 1 down, lifting
    // 1 leaves 0 and sends kRemoved; lifting 0 then empties the set and sends kEnded.
    for (SGObject* object : *touches)
    {
        m_touchIdsDown.erase(static_cast<SGTouch*>(object)->getID());
    }
    if (!m_touchIdsDown.empty())
    {
        dispatchTouchEvent(touches, event, TouchEventKind::kRemoved);
        return;
    }
    dispatchTouchEvent(touches, event, TouchEventKind::kEnded);
    // Targets left here would make the next touch count as an addition to the finished gesture
    // instead of starting a new one.
    m_touchTargets.clear();
}

void SGScene::sgTouchesCancelled(SGSet* touches, SGEvent* event)
{
    if (touches == nullptr)
    {
        return;
    }
    Retained<SGScene> self(this);
    // Cancelled touches are no longer down: an id left behind would keep every later
    // gesture from ending.
    for (SGObject* object : *touches)
    {
        m_touchIdsDown.erase(static_cast<SGTouch*>(object)->getID());
    }
    dispatchTouchEvent(touches, event, TouchEventKind::kCancelled);
    // One cancelled touch ends the gesture for every target, even while other ids are still down;
    // later moves of those find no target.
    m_touchTargets.clear();
}

void SGScene::dispatchTouchEvent(SGSet* touches, SGEvent* event, TouchEventKind kind)
{
    size_t index = 0;
    // Handlers can change m_touchTargets, for example by causing cleanup, so the loop uses an
    // index and reads the size again on each pass.
    while (index < m_touchTargets.size())
    {
        // Holds the target through its delivery even if a handler empties the list.
        Retained<SGTouchTargetNode> target = m_touchTargets[index];
        if (!target->getNode()->isRunning())
        {
            m_touchTargets.erase(m_touchTargets.begin() + static_cast<std::ptrdiff_t>(index));
            // The index stays: with targets A and B, erasing A at 0 moves B to 0, and it is
            // handled next.
            continue;
        }
        deliverToTarget(target.get(), touches, event, kind);
        ++index;
    }
}

void SGScene::deliverToTarget(SGTouchTargetNode* target, SGSet* touches, SGEvent* event,
                              TouchEventKind kind)
{
    SGNode* node = target->getNode();
    // Built anew for each event, so the capture pass follows the node's present ancestors.
    const std::vector<SGNode*> path = capturePath(node);
    if (target->getTouchMode() == kSGTouchesOneByOne)
    {
        SGTouch* touch = target->findTouch(touches);
        if (touch == nullptr || kind == TouchEventKind::kAdded || kind == TouchEventKind::kRemoved)
        {
            return;
        }
        // kAdded has already returned, as has any set without the followed touch, so the last
        // branch here and below stands for kCancelled.
        for (auto element = path.rbegin(); element != path.rend(); ++element)
        {
            if (kind == TouchEventKind::kMoved)
            {
                (*element)->sgTouchCaptureMoved(touch, node);
            }
            else if (kind == TouchEventKind::kEnded)
            {
                (*element)->sgTouchCaptureEnded(touch, node);
            }
            else
            {
                (*element)->sgTouchCaptureCancelled(touch, node);
            }
        }
        if (kind == TouchEventKind::kMoved)
        {
            node->sgTouchMoved(touch, event);
        }
        else if (kind == TouchEventKind::kEnded)
        {
            node->sgTouchEnded(touch, event);
        }
        else
        {
            node->sgTouchCancelled(touch, event);
        }
        return;
    }
    for (auto element = path.rbegin(); element != path.rend(); ++element)
    {
        switch (kind)
        {
        case TouchEventKind::kMoved:
            (*element)->sgTouchesCaptureMoved(touches, node);
            break;
        case TouchEventKind::kEnded:
            (*element)->sgTouchesCaptureEnded(touches, node);
            break;
        case TouchEventKind::kCancelled:
            (*element)->sgTouchesCaptureCancelled(touches, node);
            break;
        case TouchEventKind::kAdded:
            (*element)->sgTouchesCaptureAdded(touches, node);
            break;
        case TouchEventKind::kRemoved:
            (*element)->sgTouchesCaptureRemoved(touches, node);
            break;
        }
    }
    // The node's own handler runs after the whole capture pass, with the same unfiltered touch
    // set.
    switch (kind)
    {
    case TouchEventKind::kMoved:
        node->sgTouchesMoved(touches, event);
        break;
    case TouchEventKind::kEnded:
        node->sgTouchesEnded(touches, event);
        break;
    case TouchEventKind::kCancelled:
        node->sgTouchesCancelled(touches, event);
        break;
    case TouchEventKind::kAdded:
        node->sgTouchesAdded(touches, event);
        break;
    case TouchEventKind::kRemoved:
        node->sgTouchesRemoved(touches, event);
        break;
    }
}

} // namespace engine2d
