/*
 * Hosts a widget tree inside the engine's scene graph. Widgets report to the node's queues that
 * they need a redraw, a scroll step or an event delivery. tick, called from update each frame,
 * steps the scrolling, delivers the events and rebuilds the render layer if any widget is invalid;
 * visit then draws the layer, the optional mask layer over it and the engine nodes last. The mask
 * is a second tree with its own layer, made when it is first enabled. On destruction both trees
 * are cut off from the queues.
 */
#include "gui/node/WidgetNode.h"

#include "core/director/SGDirector.h"
#include "core/log/SGLog.h"
#include "core/misc_nodes/SGRenderTexture.h"
#include "core/view/SGEGLViewProtocol.h"
#include "gui/editbox/EditBoxDelegate.h"
#include "gui/graphic/render/CCamera.h"
#include "gui/graphic/render/RenderLayer.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/image/Image.h"
#include "gui/manager/UIManager.h"
#include "gui/node/MaskWidget.h"
#include "gui/scroll/Scroll.h"
#include "gui/widget/widget_settings.h"
#include "gui/widgets/StaticImage.h"

#include <algorithm>

namespace gui
{

namespace
{

constexpr Color kTransparent = {0, 0, 0, 0};

// The frame size of the director's GL view, else the fallback.
engine2d::SGSize getViewFrameSize(const engine2d::SGSize& fallback)
{
    engine2d::SGDirector* director = engine2d::SGDirector::currentDirector();
    if (director != nullptr && director->getOpenGLView() != nullptr)
    {
        return director->getOpenGLView()->getFrameSize();
    }
    return fallback;
}

} // namespace

WidgetNode::WidgetNode()
{
    const engine2d::SGRect& rect = getRootWidgetRect();
    m_root.reset(StaticImage::create());
    m_root->setName("rootWidget");
    // From here on the root's invalidations land in this node's queue, including those caused by
    // the setters below.
    m_root->setInvalidQueue(this);
    m_root->setPosition(rect.origin, false);
    m_root->setSize(rect.size, false);
    m_root->setClip({rect.origin.x, rect.origin.y, rect.size.width, rect.size.height});
    m_root->setImage(UIManager::sharedManager()->createColorImage());
    m_root->setColor(kTransparent);
    m_root->setTransparent(true);
    // The root itself is not drawn until setShowBackground(true); its children are not affected by
    // that.
    m_root->setSelfVisible(false);

    const engine2d::SGSize window = getWindowSize();
    auto* camera = new CCamera();
    camera->setOrtho(0.0f, window.width, window.height, 0.0f, -1.0f, 1.0f);
    m_layer = engine2d::Retained<RenderLayer>::adopt(new RenderLayer());
    m_layer->setCamera(camera);
    // The layer holds the camera now, so the reference from new is given up. m_container is
    // handled the same way below: the child list keeps it alive.
    camera->release();
    m_layer->setViewSize(getViewFrameSize(window));

    m_container = new engine2d::SGNode();
    addChild(m_container);
    m_container->release();
}

WidgetNode::~WidgetNode()
{
    // Widgets that outlive the node (held by scripts) must not reach its queues.
    m_root->setSubtreeQueue(nullptr);
    if (m_mask)
    {
        // Borrowed widgets go back to their parents first; the next call then covers what is still
        // in the mask.
        m_mask->clear();
        m_mask->setSubtreeQueue(nullptr);
    }
    // Emptied while the rest of the node is still whole, since dropping a last reference runs a
    // widget's destructor.
    m_events.clear();
    m_touches.clear();
    m_schedule.clear();
    m_focus.reset();
    m_renderTextures.clear();
    m_attached.clear();
}

WidgetNode* WidgetNode::create()
{
    auto* node = new WidgetNode();
    node->autorelease();
    return node;
}

engine2d::SGSize WidgetNode::getWindowSize() const
{
    if (engine2d::DirectorServices* services = engine2d::DirectorServices::current())
    {
        return services->getWinSize();
    }
    return getRootWidgetRect().size;
}

StaticImage* WidgetNode::rootWidget() const
{
    return m_root.get();
}

MaskWidget* WidgetNode::maskWidget() const
{
    return m_mask.get();
}

void WidgetNode::addWidget(Widget* widget)
{
    m_root->addWidget(widget);
}

void WidgetNode::removeWidget(Widget* widget)
{
    m_root->removeWidget(widget);
}

bool WidgetNode::hasWidget(Widget* widget) const
{
    return m_root->hasChild(widget);
}

void WidgetNode::redrawInvalidWidgets()
{
    // A frame in which nothing changed costs no rendering work. One invalid widget is enough to
    // have the whole tree rendered again.
    if (m_invalid.empty())
    {
        return;
    }
    while (!m_invalid.empty())
    {
        Widget* widget = m_invalid.front();
        // Popped before onInvalid runs, so the widget can be queued again and the loop picks up
        // whatever the call adds.
        m_invalid.pop_front();
        widget->onInvalid();
    }
    ++m_redrawCount;
    m_layer->begin();
    m_root->render(m_layer.get());
    m_layer->upload();
    if (m_isMaskEnabled)
    {
        m_maskLayer->begin();
        m_mask->render(m_maskLayer.get());
        m_maskLayer->upload();
    }
}

void WidgetNode::pushInvalid(Widget* widget)
{
    m_invalid.push_back(widget);
}

// The queue holds bare pointers, so a widget has to be taken out before it is destroyed.
// pushInvalid does not look for duplicates, hence each occurrence is erased.
void WidgetNode::removeInvalid(Widget* widget)
{
    m_invalid.erase(std::remove(m_invalid.begin(), m_invalid.end(), widget), m_invalid.end());
}

// Delivery comes later, in deliverEvents, so the queue holds both widgets until then.
void WidgetNode::postEvent(const Event& event)
{
    m_events.push_back({event.type, engine2d::Retained<Widget>(event.origin),
                        engine2d::Retained<Widget>(event.target)});
}

// Empties the queue in order. Events that handlers post meanwhile are delivered in the same tick,
// up to kMaxEventsPerTick, so handlers that keep posting cannot stall the frame.
void WidgetNode::deliverEvents()
{
    int delivered = 0;
    while (!m_events.empty())
    {
        if (delivered == kMaxEventsPerTick)
        {
            engine2d::SGLogWarning("widget node: %d events delivered in one tick, %zu more dropped; a "
                        "handler posts on every delivery",
                        delivered, m_events.size());
            m_events.clear();
            return;
        }
        ++delivered;
        // Moved out of the queue first: handlers may post and change the queue while this event is
        // in use.
        const QueuedEvent queued = std::move(m_events.front());
        m_events.pop_front();
        Event event;
        event.type = queued.type;
        event.origin = queued.origin.get();
        event.target = queued.target.get();
        Widget::dispatchEvent(event.target, event);
        // Only an event whose target is its origin climbs to the ancestors; any other ends at its
        // target.
        if (event.origin != event.target)
        {
            continue;
        }
        // Each ancestor is held while its receivers run: they may take it out of the tree.
        engine2d::Retained<Widget> current(event.target);
        // The parent is looked up after the receivers of the current widget have run, so the event
        // follows the tree as they left it. The origin stays the same while target names each
        // ancestor in turn.
        while (Widget* parent = current->getParent())
        {
            current.reset(parent);
            event.target = parent;
            Widget::dispatchEvent(parent, event);
        }
    }
}

// Scrolling comes first, so the events and invalidations it causes are dealt with in the same
// tick.
void WidgetNode::tick(float seconds)
{
    if (!m_schedule.empty())
    {
        // A copy, because stepScroll may schedule or unschedule widgets. It also holds them, so a
        // widget that is unscheduled during the loop still gets this tick's step.
        const std::vector<engine2d::Retained<Widget>> snapshot = m_schedule;
        for (const auto& widget : snapshot)
        {
            widget->stepScroll(seconds);
        }
    }
    deliverEvents();
    redrawInvalidWidgets();
    renderDeferredSnapshots();
}

// A widget already in the list is not added again, or it would scroll twice per tick.
void WidgetNode::addScheduled(Widget* widget)
{
    for (const auto& scheduled : m_schedule)
    {
        if (scheduled.get() == widget)
        {
            return;
        }
    }
    m_schedule.emplace_back(widget);
}

void WidgetNode::removeScheduled(Widget* widget)
{
    m_schedule.erase(std::remove_if(m_schedule.begin(), m_schedule.end(),
                                    [widget](const engine2d::Retained<Widget>& scheduled)
                                    { return scheduled.get() == widget; }),
                     m_schedule.end());
}

// push, remove, post, schedule and unschedule only forward to the longer-named methods above, so
// both sets of names behave alike.
void WidgetNode::push(Widget* widget)
{
    pushInvalid(widget);
}

void WidgetNode::remove(Widget* widget)
{
    removeInvalid(widget);
}

void WidgetNode::post(const Event& event)
{
    postEvent(event);
}

void WidgetNode::schedule(Widget* widget)
{
    addScheduled(widget);
}

void WidgetNode::unschedule(Widget* widget)
{
    removeScheduled(widget);
}

void WidgetNode::update(float seconds)
{
    SGNode::update(seconds);
    tick(seconds);
}

// Sets the node's own flag, which visit checks. update does not look at it, so a hidden node still
// scrolls and delivers events.
void WidgetNode::setVisible(bool visible)
{
    m_isGuiVisible = visible;
}

bool WidgetNode::isVisible() const
{
    return m_isGuiVisible;
}

void WidgetNode::onEnter()
{
    SGNode::onEnter();
    // Makes the engine call update every frame, which is what drives tick; onExit stops it again.
    scheduleUpdate();
    setTouchEnabled(true);
}

void WidgetNode::onExit()
{
    m_layer->releaseResources();
    unscheduleUpdate();
    setTouchEnabled(false);
    SGNode::onExit();
}

void WidgetNode::draw()
{
    // Later drawing covers earlier: the widget tree, then the mask, then the edit field.
    m_layer->draw();
    if (m_isMaskEnabled)
    {
        m_maskLayer->draw();
    }
    // The text field lies over the node of the edit box it is editing.
    EditBoxDelegate* editing = EditBoxDelegate::sharedDelegate();
    if (editing->isEditingIn(this))
    {
        editing->drawField(*m_layer);
    }
}

// Takes the place of the engine's own traversal and visits only m_container among the children.
// Engine nodes therefore have to be added with addSGNode to be drawn, and they lie above the
// widgets.
void WidgetNode::visit()
{
    if (!m_isGuiVisible)
    {
        return;
    }
    renderAttachedNodes();
    // Picks up changes made since the last tick, so they show in this frame; with an empty queue
    // it returns at once.
    redrawInvalidWidgets();
    draw();
    m_container->visit();
}

void WidgetNode::addToNode(engine2d::SGNode* parent)
{
    // A node that already has a parent stays where it is.
    if (parent != nullptr && getParent() == nullptr)
    {
        parent->addChild(this);
    }
}

void WidgetNode::addSGNode(engine2d::SGNode* node, int zOrder)
{
    if (node != nullptr)
    {
        m_container->addChild(node, zOrder);
    }
}

void WidgetNode::removeSGNode(engine2d::SGNode* node)
{
    if (node != nullptr)
    {
        m_container->removeChild(node);
    }
}

void WidgetNode::enableMask(bool enabled)
{
    if (enabled == m_isMaskEnabled)
    {
        return;
    }
    if (!enabled)
    {
        // Widgets go back to their parents before the layer is dropped. The mask widget itself is
        // kept, with its colour and size, for the next time it is enabled.
        m_mask->clear();
        m_maskLayer.reset();
        m_isMaskEnabled = false;
        return;
    }
    if (!m_mask)
    {
        const engine2d::SGSize window = getWindowSize();
        m_mask.reset(MaskWidget::create());
        m_mask->setName("maskWidget");
        m_mask->setInvalidQueue(this);
        m_mask->setSize(window, false);
        m_mask->setClip({0.0f, 0.0f, window.width, window.height});
        m_mask->setImage(UIManager::sharedManager()->createColorImage());
        m_mask->setColor(kTransparent);
    }
    if (!m_maskLayer)
    {
        // adopt takes over the clone's reference without adding one, so resetting m_maskLayer
        // frees it.
        m_maskLayer = engine2d::Retained<RenderLayer>::adopt(
            static_cast<RenderLayer*>(m_layer->clone()));
    }
    m_isMaskEnabled = true;
    // The new layer is empty until the mask's tree is rendered into it.
    m_mask->InvalidChild();
}

bool WidgetNode::isMaskEnabled() const
{
    return m_isMaskEnabled;
}

// Does nothing until enableMask(true) has made the mask.
void WidgetNode::addMaskWidget(Widget* widget)
{
    if (m_mask)
    {
        m_mask->addWidget(widget);
    }
}

void WidgetNode::removeMaskWidget(Widget* widget)
{
    if (m_mask)
    {
        m_mask->removeWidget(widget);
    }
}

// The colour shows only while setShowBackground is on, since the constructor hides the root
// itself.
void WidgetNode::setBackColor(const Color& color)
{
    m_root->setColor(color);
}

// Ignored before the mask is first enabled; after that the colour lasts through disabling and
// enabling.
void WidgetNode::setMaskColor(const Color& color)
{
    if (m_mask)
    {
        m_mask->setColor(color);
    }
}

bool WidgetNode::getShowBackground() const
{
    return m_root->getSelfVisible();
}

void WidgetNode::setShowBackground(bool show)
{
    m_root->setSelfVisible(show);
}

} // namespace gui
