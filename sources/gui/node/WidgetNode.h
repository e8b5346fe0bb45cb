#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"
#include "gui/gui_types.h"
#include "gui/widget/host_queues.h"
#include "gui/widget/widget_events.h"

#include <deque>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace engine2d
{
class SGRenderTexture;
}

namespace gui
{

class CTexture;
class ITexture;
class Image;
class IScroll;
class MaskWidget;
class RenderLayer;
class StaticImage;
class Widget;

// One touch in progress: the widget first hit, the first scroll widget on the way from it to
// the top, and the widgets that took part, in the order they accepted it. Holds them all.
struct TouchedWidgets
{
    engine2d::Retained<Widget> hit;
    engine2d::Retained<IScroll> scrollBar;
    std::vector<engine2d::Retained<Widget>> widgets;
};

// An engine node rendered into a texture every frame while its image is shown somewhere.
// Holds the node, the render texture, the UI texture over it and the image.
struct AttachedInfo
{
    engine2d::Retained<engine2d::SGNode> node;
    engine2d::Retained<ITexture> texture;
    engine2d::Retained<Image> image;
    engine2d::Retained<engine2d::SGRenderTexture> renderTexture;
};

// Puts a tree of widgets into the scene graph. It owns the root widget and, once enabled, a
// mask widget over everything; it turns the touch dispatcher's touches into widget touch
// calls and events, delivers queued events once per frame (bubbling those whose origin is
// their target up to the root), refreshes the queued widgets and re-renders the tree into
// its render layer only when something changed. It also renders engine nodes into textures
// and takes snapshots of widgets. Main thread only.
class WidgetNode : public engine2d::SGNode, public InvalidQueue, public EventQueue,
                   public ISchedule
{
public:
    // Most events delivered in one tick; a handler that posts on every delivery would loop.
    static constexpr int kMaxEventsPerTick = 100000;

    WidgetNode();
    ~WidgetNode() override;

    // Autoreleased.
    static WidgetNode* create();

    virtual StaticImage* rootWidget() const;
    // Null before the mask was first enabled.
    virtual MaskWidget* maskWidget() const;
    virtual void addWidget(Widget* widget);
    virtual void removeWidget(Widget* widget);
    virtual bool hasWidget(Widget* widget) const;
    // Refreshes every queued widget, then renders the tree into the layer; nothing when no
    // widget is queued.
    virtual void redrawInvalidWidgets();
    virtual void pushInvalid(Widget* widget);
    virtual void removeInvalid(Widget* widget);
    virtual void postEvent(const Event& event);
    // Steps the scheduled widgets, delivers the queued events, redraws, fills the deferred
    // snapshots.
    virtual void tick(float seconds);
    virtual void addScheduled(Widget* widget);
    virtual void removeScheduled(Widget* widget);

    void push(Widget* widget) override;
    void remove(Widget* widget) override;
    void post(const Event& event) override;
    void schedule(Widget* widget) override;
    void unschedule(Widget* widget) override;

    void update(float seconds) override;
    // Only the node's own visible flag: false draws nothing of it.
    void setVisible(bool visible) override;
    bool isVisible() const override;
    void onEnter() override;
    void onExit() override;
    void draw() override;
    void visit() override;
    // Registers with the director's touch dispatcher as a swallowing targeted delegate.
    void setTouchEnabled(bool enabled) override;
    bool isTouchEnabled() const override;
    bool sgTouchBegan(engine2d::SGTouch* touch, engine2d::SGEvent* event) override;
    void sgTouchMoved(engine2d::SGTouch* touch, engine2d::SGEvent* event) override;
    void sgTouchEnded(engine2d::SGTouch* touch, engine2d::SGEvent* event) override;
    void sgTouchCancelled(engine2d::SGTouch* touch, engine2d::SGEvent* event) override;

    // Adds the node to parent when both exist and this node has no parent yet.
    void addToNode(engine2d::SGNode* parent);
    void setPriority(int priority);
    int getPriority() const;
    void addSGNode(engine2d::SGNode* node, int zOrder = 0);
    void removeSGNode(engine2d::SGNode* node);
    void enableMask(bool enabled);
    bool isMaskEnabled() const;
    void addMaskWidget(Widget* widget);
    void removeMaskWidget(Widget* widget);
    void setBackColor(const Color& color);
    void setMaskColor(const Color& color);
    bool getShowBackground() const;
    void setShowBackground(bool show);

    // The image of the node's entry, making the entry (and adding the node as a child) the
    // first time. Null when the render texture cannot be made.
    Image* attachSGNode(engine2d::SGNode* node, int width, int height);
    void detachSGNode(engine2d::SGNode* node);
    // A grey snapshot of the widget and its subtree: filled now, or at the end of the next
    // tick when deferred. Autoreleased; null for a widget without area or when the texture
    // cannot be made.
    CTexture* createRenderTexture(Widget* widget, bool deferred = false);
    // An autoreleased image over a snapshot texture, showing the widget's size.
    Image* createRenderImage(Widget* widget, bool deferred = false);

    Widget* getFocus() const
    {
        return m_focus.get();
    }
    RenderLayer* getLayer() const
    {
        return m_layer.get();
    }
    engine2d::SGNode* getContainer() const
    {
        return m_container;
    }
    size_t getQueuedEventCount() const
    {
        return m_events.size();
    }
    size_t getInvalidCount() const
    {
        return m_invalid.size();
    }
    // Times the tree was rendered into the layer.
    int getRedrawCount() const
    {
        return m_redrawCount;
    }
    // Null when the touch has no record.
    const TouchedWidgets* getTouchRecord(int touchId) const;

private:
    // A queued event holds its origin and target, so a handler that drops a widget cannot
    // leave a later event pointing at freed memory.
    struct QueuedEvent
    {
        int type;
        engine2d::Retained<Widget> origin;
        engine2d::Retained<Widget> target;
    };

    // Moves the touch's record out and erases it; false when there is none.
    bool takeTouchRecord(int touchId, TouchedWidgets& record);
    void deliverEvents();
    void renderAttachedNodes();
    void renderDeferredSnapshots();
    void renderWidgetInto(Widget* widget, CTexture* texture);
    engine2d::SGSize getWindowSize() const;

    engine2d::Retained<StaticImage> m_root;
    engine2d::Retained<Widget> m_focus;
    std::map<int, TouchedWidgets> m_touches;
    std::deque<Widget*> m_invalid;
    std::vector<engine2d::Retained<Widget>> m_schedule;
    engine2d::Retained<RenderLayer> m_layer;
    std::deque<QueuedEvent> m_events;
    int m_priority = 0;
    std::map<engine2d::SGNode*, AttachedInfo> m_attached;
    bool m_isMaskEnabled = false;
    engine2d::Retained<MaskWidget> m_mask;
    engine2d::Retained<RenderLayer> m_maskLayer;
    engine2d::SGNode* m_container = nullptr;
    // Deferred snapshots in the order they were asked for; each texture is held once.
    std::vector<std::pair<engine2d::Retained<CTexture>, engine2d::Retained<Widget>>>
        m_renderTextures;
    bool m_isGuiVisible = true;
    bool m_isTouchRegistered = false;
    int m_redrawCount = 0;
};

} // namespace gui
