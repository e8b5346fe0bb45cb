#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGLayer.h"

#include <set>
#include <vector>

namespace engine2d
{

class SGTouchTargetNode;

// The root of a running node tree and the router of its touches: the only delegate of the
// touch dispatcher for its tree (standard, priority 0, registered once the first
// touch-enabled node enters). A new gesture goes to the touch-enabled nodes it hits, the
// most recently drawn first, each after a capture pass from its top ancestor down; the
// nodes that took it receive the rest of the gesture. Main thread only.
class SGScene : public SGLayer
{
public:
    SGScene();
    ~SGScene() override;

    // Autoreleased; null when there is no director.
    static SGScene* create();

    // False when there is no director; sizes the scene to the window.
    bool init() override;
    // Numbers this frame's drawing order from the scene down.
    void visit() override;
    // Forgets the touch-enabled nodes and the gesture and leaves the touch dispatcher.
    void cleanup() override;
    SGScene* getScene() override;

    // Called by nodes as they gain or lose touch while running.
    void addTouchableNode(SGNode* node);
    void removeTouchableNode(SGNode* node);
    unsigned int getTouchableNodeCount() const;
    unsigned int getTouchTargetCount() const;

    // The scene takes part in every capture pass and never swallows.
    void registerTouchWithScene() override;
    void unregisterTouchWithScene() override;
    bool isTouchCaptureEnabled() const override;
    void setTouchCaptureEnabled(bool enabled) override;
    bool isTouchSwallowEnabled() const override;
    void setTouchSwallowEnabled(bool enabled) override;
    bool isTouchEnabled() const override;
    void setTouchEnabled(bool enabled) override;
    void setTouchMode(int mode) override;
    int getTouchMode() const override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;
    // The router: what the touch dispatcher calls.
    void sgTouchesBegan(SGSet* touches, SGEvent* event) override;
    void sgTouchesMoved(SGSet* touches, SGEvent* event) override;
    void sgTouchesEnded(SGSet* touches, SGEvent* event) override;
    void sgTouchesCancelled(SGSet* touches, SGEvent* event) override;

private:
    // Event kinds of dispatchTouchEvent.
    enum class TouchEventKind
    {
        kMoved = 1,
        kEnded = 2,
        kCancelled = 3,
        kAdded = 4,
        kRemoved = 5,
    };

    void sortTouchableNodes();
    bool isEligible(SGNode* node) const;
    // [node, its parent, …] up to but not including this scene.
    std::vector<SGNode*> capturePath(SGNode* node) const;
    // Hit test, capture and delivery of a began touch set to one node; true when the node
    // took the touches and its swallowing ends the search.
    bool offerBeganTouches(SGNode* node, SGSet* touches, SGEvent* event);
    void dispatchTouchEvent(SGSet* touches, SGEvent* event, TouchEventKind kind);
    void deliverToTarget(SGTouchTargetNode* target, SGSet* touches, SGEvent* event,
                         TouchEventKind kind);

    std::set<int> m_touchIdsDown;
    std::vector<Retained<SGNode>> m_touchableNodes;
    std::vector<Retained<SGTouchTargetNode>> m_touchTargets;
    bool m_isTouchDispatchActive = false;
    bool m_isTouchDelegateRegistered = false;
};

} // namespace engine2d
