#pragma once

#include "core/actions/SGActionTweenDelegate.h"
#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/layers/SGLayer.h"
#include "extension/scroll_table/SGScrollViewDelegate.h"

#include <map>

namespace engine2d::extension
{

enum SGScrollViewDirection
{
    kSGScrollViewDirectionNone = -1,
    kSGScrollViewDirectionHorizontal = 0,
    kSGScrollViewDirectionVertical = 1,
    kSGScrollViewDirectionBoth = 2,
};

// A window of fixed size onto a larger container node, dragged with one finger, decelerating
// after the finger lifts, springing back from an elastic over-scroll, and clipped to the window
// with the scissor test. The container is the view's only child and is owned by it.
class SGScrollView : public SGLayer, public SGActionTweenDelegate
{
public:
    // Script event types.
    enum
    {
        kScrollViewScroll = 0,
        kScrollViewZoom = 1,
    };

    SGScrollView();
    ~SGScrollView() override;

    // Autoreleased; null when the initialiser fails. The plain form is 200 × 200.
    static SGScrollView* create();
    static SGScrollView* create(const SGSize& viewSize, SGNode* container = nullptr);

    bool init() override;
    // A null container gets a new layer.
    bool initWithViewSize(const SGSize& size, SGNode* container = nullptr);
    // Whether an init has run; a view made by the default constructor has no container yet,
    // which nearly every function uses.
    bool isInitialised() const
    {
        return m_container != nullptr;
    }

    void setContentOffset(const SGPoint& offset, bool animated = false);
    SGPoint getContentOffset();
    // Moves in the given time, telling the delegate on every frame.
    void setContentOffsetInDuration(const SGPoint& offset, float seconds);
    // Limited to 1.0: the zoom limits are fixed.
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    float getZoomScale();
    void setZoomScaleInDuration(float scale, float seconds);
    SGPoint minContainerOffset();
    SGPoint maxContainerOffset();
    // Whether the node, a child of the container, shows in the window.
    bool isNodeVisible(SGNode* node);
    void pause(SGObject* sender);
    void resume(SGObject* sender);

    bool isDragging() const;
    bool isTouchMoved() const;
    bool isBounceable() const;
    void setBounceable(bool bounceable);
    SGSize getViewSize() const;
    void setViewSize(const SGSize& size);
    SGNode* getContainer() const;
    // Ignores null; replaces every child.
    void setContainer(SGNode* container);
    virtual int getDirection() const;
    virtual void setDirection(int direction);
    SGScrollViewDelegate* getDelegate() const;
    void setDelegate(SGScrollViewDelegate* delegate);
    bool isClippingToBounds() const;
    void setClippingToBounds(bool clipping);

    // Script handler ids by event type. The view owns them: a replaced or removed id, and every
    // id when the view goes, is released through the script engine.
    void registerScriptHandler(int handler, int scriptHandlerType);
    void unregisterScriptHandler(int scriptHandlerType);
    // 0 when none.
    int getScriptHandler(int scriptHandlerType) const;

    // The container's size; setting also moves the over-scroll limits.
    void setContentSize(const SGSize& size) override;
    const SGSize& getContentSize() const override;
    void updateInset();

    // Every child other than the container goes into the container.
    void addChild(SGNode* child) override;
    void addChild(SGNode* child, int zOrder) override;
    void addChild(SGNode* child, int zOrder, int tag) override;
    void visit() override;
    // Turning touch off ends any drag.
    void setTouchEnabled(bool enabled) override;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void sgTouchMoved(SGTouch* touch, SGEvent* event) override;
    void sgTouchEnded(SGTouch* touch, SGEvent* event) override;
    void sgTouchCancelled(SGTouch* touch, SGEvent* event) override;

    // A "zoomScale" tween step.
    void updateTweenAction(float value, const char* key) override;

protected:
    SGRect viewRectInWorld();
    // The deceleration step after the finger lifts, once per frame.
    void decelerateScroll(float dt);
    void settleContainer(bool animated);
    void onAnimatedScrollStep(float dt);
    void onAnimatedScrollEnd();
    SGArray* touches() const;

private:
    void endDrag();
    float touchDistanceInContainer() const;

    SGScrollViewDelegate* m_delegate = nullptr;
    int m_direction = kSGScrollViewDirectionBoth;
    bool m_isDragging = false;
    SGNode* m_container = nullptr;
    bool m_isTouchMoved = false;
    SGPoint m_maxInset;
    SGPoint m_minInset;
    bool m_isBounceable = false;
    bool m_isClippingToBounds = false;
    SGPoint m_scrollDistance;
    SGPoint m_touchPoint;
    float m_touchLength = 0;
    Retained<SGArray> m_touches;
    SGSize m_viewSize;
    float m_minScale = 0;
    float m_maxScale = 0;
    std::map<int, int> m_scriptHandlers;
};

} // namespace engine2d::extension
