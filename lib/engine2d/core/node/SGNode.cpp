/*
 * Takes a scene-graph node through its life cycle, its drawing pass and its colour cascade.
 * Geometry setters store their value and mark the cached transforms stale, and visit() later
 * applies the transform and draws the sorted children around the node's own draw(). Life-cycle
 * calls, cleanup and cascades walk the tree through forEachChild, and each life-cycle call tells
 * the script listeners at a fixed point before, between or after its other steps. onEnter() and
 * onExit() bracket the running state, outside which actions and callbacks are paused. Visits and
 * transform updates number the nodes from one shared counter.
 */
#include "core/node/SGNode.h"

#include "core/actions/SGActionManager.h"
#include "core/base/SGArray.h"
#include "core/config/SGCamera.h"
#include "core/node/SGGridBase.h"
#include "core/log/SGLog.h"
#include "core/math/matrix_stacks.h"
#include "core/director_services/DirectorServices.h"
#include "core/node/SGComponentContainer.h"
#include "core/scheduler/SGScheduler.h"
#include "core/renderer/SGGLProgram.h"
#include "core/base/SGScriptEngineHolder.h"

namespace engine2d
{

namespace
{
// Shared by all nodes and changed without a lock, which holds only because nodes stay on the main
// thread.
unsigned int visitCounter = 0;
} // namespace

SGNode::SGNode() : m_componentContainer(std::make_unique<SGComponentContainer>(this))
{
    // Without installed services both members stay null until setScheduler and setActionManager
    // supply them. Services installed later do not reach a node that already exists.
    if (DirectorServices* services = DirectorServices::current())
    {
        m_scheduler.reset(services->getScheduler());
        m_actionManager.reset(services->getActionManager());
    }
}

SGNode::~SGNode()
{
    m_actionManager.reset();
    m_scheduler.reset();
    m_userObject.reset();
    // The container was built with a pointer to this node, so it is emptied and dropped while the
    // node's children are still in place.
    m_componentContainer->removeAll();
    m_componentContainer.reset();
    if (m_children)
    {
        // Set directly: a dying parent sends no exit calls.
        for (SGObject* child : *m_children)
        {
            // A child that someone else retains outlives this node, and its parent pointer would
            // dangle if it were not cleared before the array lets go.
            static_cast<SGNode*>(child)->m_parent = nullptr;
        }
        m_children.reset();
    }
}

SGNode* SGNode::create()
{
    auto* node = new SGNode();
    if (!node->init())
    {
        // Nobody else holds the node yet, so it is deleted directly. On success the autorelease
        // pool takes over the creator's reference, and a caller that wants to keep the node must
        // retain it or add it to a parent.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

void SGNode::update(float dt)
{
    if (SGScriptEngineProtocol* engine = listeningScriptEngine())
    {
        engine->handleFrameEvent(this, dt);
    }
    if (m_componentContainer && !m_componentContainer->isEmpty())
    {
        m_componentContainer->visit(dt);
    }
}

// ----- Initialisation and depth

bool SGNode::init()
{
    return true;
}

void SGNode::setVertexZ(float vertexZ)
{
    m_vertexZ = vertexZ;
}

float SGNode::getVertexZ() const
{
    return m_vertexZ;
}

// ----- Geometry

void SGNode::markTransformDirty()
{
    // Two flags, because the transform and its inverse are cached separately. A setter that skips
    // this call leaves both caches describing the old geometry.
    m_isTransformDirty = true;
    m_isInverseDirty = true;
}

void SGNode::setScaleX(float scaleX)
{
    m_scaleX = scaleX;
    markTransformDirty();
}

float SGNode::getScaleX() const
{
    return m_scaleX;
}

void SGNode::setScaleY(float scaleY)
{
    m_scaleY = scaleY;
    markTransformDirty();
}

float SGNode::getScaleY() const
{
    return m_scaleY;
}

void SGNode::setScale(float scale)
{
    m_scaleX = scale;
    m_scaleY = scale;
    markTransformDirty();
}

float SGNode::getScale() const
{
    return m_scaleX;
}

void SGNode::setScaleXY(float scaleX, float scaleY)
{
    m_scaleX = scaleX;
    m_scaleY = scaleY;
    markTransformDirty();
}

void SGNode::setPosition(const SGPoint& position)
{
    m_position = position;
    // This overload is the one place that sets the mark. The other position setters call it
    // virtually, so a subclass that overrides it sees their moves too, and must call it or the
    // mark stays unset.
    m_hasMoved = true;
    markTransformDirty();
}

const SGPoint& SGNode::getPosition() const
{
    return m_position;
}

void SGNode::setPosition(float x, float y)
{
    setPosition(SGPoint(x, y));
}

void SGNode::getPosition(float* x, float* y) const
{
    // Either pointer may be null when the caller wants just one coordinate.
    if (x != nullptr)
    {
        *x = m_position.x;
    }
    if (y != nullptr)
    {
        *y = m_position.y;
    }
}

void SGNode::setPositionX(float x)
{
    setPosition(SGPoint(x, m_position.y));
}

void SGNode::setPositionY(float y)
{
    setPosition(SGPoint(m_position.x, y));
}

void SGNode::setSkewX(float skewX)
{
    m_skewX = skewX;
    markTransformDirty();
}

float SGNode::getSkewX() const
{
    return m_skewX;
}

void SGNode::setSkewY(float skewY)
{
    m_skewY = skewY;
    markTransformDirty();
}

float SGNode::getSkewY() const
{
    return m_skewY;
}

void SGNode::setAnchorPoint(const SGPoint& anchorPoint)
{
    if (anchorPoint.equals(m_anchorPoint))
    {
        return;
    }
    m_anchorPoint = anchorPoint;
    // The anchor in points is derived from both the anchor and the content size, so both setters
    // recompute it. An anchor of (0.5, 1) on a 200 × 100 node gives (100, 100).
    m_anchorPointInPoints =
        SGPoint(m_contentSize.width * anchorPoint.x, m_contentSize.height * anchorPoint.y);
    markTransformDirty();
}

const SGPoint& SGNode::getAnchorPoint() const
{
    return m_anchorPoint;
}

const SGPoint& SGNode::getAnchorPointInPoints() const
{
    return m_anchorPointInPoints;
}

void SGNode::setContentSize(const SGSize& contentSize)
{
    if (contentSize.equals(m_contentSize))
    {
        return;
    }
    m_contentSize = contentSize;
    m_anchorPointInPoints =
        SGPoint(contentSize.width * m_anchorPoint.x, contentSize.height * m_anchorPoint.y);
    markTransformDirty();
}

const SGSize& SGNode::getContentSize() const
{
    return m_contentSize;
}

void SGNode::setVisible(bool visible)
{
    m_isVisible = visible;
}

bool SGNode::isVisible() const
{
    return m_isVisible;
}

void SGNode::setRotation(float rotation)
{
    m_rotationX = rotation;
    m_rotationY = rotation;
    markTransformDirty();
}

float SGNode::getRotation() const
{
    return m_rotationX;
}

void SGNode::setRotationX(float rotationX)
{
    m_rotationX = rotationX;
    markTransformDirty();
}

float SGNode::getRotationX() const
{
    return m_rotationX;
}

void SGNode::setRotationY(float rotationY)
{
    m_rotationY = rotationY;
    markTransformDirty();
}

float SGNode::getRotationY() const
{
    return m_rotationY;
}

void SGNode::setGLStateFlags(unsigned int flags)
{
    m_glStateFlags = flags;
}

unsigned int SGNode::getGLStateFlags() const
{
    return m_glStateFlags;
}

void SGNode::ignoreAnchorPointForPosition(bool ignore)
{
    if (ignore == m_isIgnoreAnchorPointForPosition)
    {
        return;
    }
    m_isIgnoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

bool SGNode::isIgnoreAnchorPointForPosition() const
{
    return m_isIgnoreAnchorPointForPosition;
}

// ----- Attachments

void* SGNode::getUserPointer() const
{
    return m_userPointer;
}

void SGNode::setUserPointer(void* pointer)
{
    m_userPointer = pointer;
}

SGObject* SGNode::getUserObject() const
{
    return m_userObject.get();
}

void SGNode::setUserObject(SGObject* object)
{
    m_userObject.reset(object);
}

bool SGNode::isRunning() const
{
    return m_isRunning;
}

// ----- Life cycle and drawing

SGScriptEngineProtocol* SGNode::listeningScriptEngine() const
{
    // Checked first, so that a node without listeners never asks for the engine. The result may
    // still be null when none is set, so callers test it.
    if (getListeners() == nullptr)
    {
        return nullptr;
    }
    return SGScriptEngineHolder::sharedHolder()->getScriptEngine();
}

void SGNode::sendNodeEvent(int kind)
{
    if (SGScriptEngineProtocol* engine = listeningScriptEngine())
    {
        engine->handleNodeEvent(this, kind);
    }
}

void SGNode::onEnter()
{
    // Set before the listeners run, so that a child they add finds a running parent and is entered
    // at once. The loop below then skips it instead of entering it twice.
    m_isRunning = true;
    if (m_isTouchEnabled)
    {
        registerTouchWithScene();
    }
    sendNodeEvent(kNodeOnEnter);
    // Children added by an enter listener are running already.
    forEachChild(
        [](SGNode* child)
        {
            if (!child->isRunning())
            {
                child->onEnter();
            }
        });
    resumeSchedulerAndActions();
}

void SGNode::onEnterTransitionDidFinish()
{
    // Children finish before the node's own listeners hear of it. onExitTransitionStart() goes the
    // other way, listeners first.
    forEachChild([](SGNode* child) { child->onEnterTransitionDidFinish(); });
    sendNodeEvent(kNodeOnEnterTransitionDidFinish);
}

void SGNode::onExitTransitionStart()
{
    sendNodeEvent(kNodeOnExitTransitionStart);
    forEachChild([](SGNode* child) { child->onExitTransitionStart(); });
}

void SGNode::onExit()
{
    pauseSchedulerAndActions();
    if (m_isTouchEnabled)
    {
        // Done while m_isRunning is still true, since getScene() answers null for a node that is
        // not running.
        unregisterTouchWithScene();
    }
    // Cleared before the children exit, so a child added from here on is not entered by a parent
    // that is leaving.
    m_isRunning = false;
    forEachChild([](SGNode* child) { child->onExit(); });
    sendNodeEvent(kNodeOnExit);
}

void SGNode::cleanup()
{
    // Unlike the pause in onExit(), this cannot be resumed: the node's actions and callbacks are
    // gone if it enters a tree again.
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChild([](SGNode* child) { child->cleanup(); });
    sendNodeEvent(kNodeOnCleanup);
}

void SGNode::draw()
{
}

void SGNode::visit()
{
    // Taken before the visibility test, so a hidden node gets a number too while its descendants
    // keep their old ones. The first node after a reset gets 1.
    m_visitOrder = ++visitCounter;
    if (!m_isVisible)
    {
        return;
    }
    matrixStackPush();
    // The capture starts inside the pushed matrix and before the node's transform. The grid is
    // held in a local, so the same grid ends the capture even if drawing replaces m_grid.
    const Retained<SGGridBase> grid = beginGridCapture();
    applyTransform();
    unsigned int i = 0;
    if (m_children && m_children->count() > 0)
    {
        // The loop below stops at the first child whose z order is not negative, which is right
        // only for a sorted array.
        sortAllChildren();
        // The count is read again after every visit: a child's visit may add siblings.
        for (; i < m_children->count(); ++i)
        {
            SGNode* child = childAt(i);
            if (child->m_zOrder >= 0)
            {
                break;
            }
            visitChild(child);
        }
    }
    draw();
    // Goes on from the index where the first loop stopped: with z orders -2, -1, 0 and 3, two
    // children are visited before draw() and two after. The array is tested again because draw()
    // may have added the first child.
    for (; m_children && i < m_children->count(); ++i)
    {
        visitChild(childAt(i));
    }
    m_orderOfArrival = 0;
    endGridCapture(grid.get());
    matrixStackPop();
}

Retained<SGGridBase> SGNode::beginGridCapture()
{
    if (!m_grid || !m_grid->isActive())
    {
        return Retained<SGGridBase>();
    }
    m_grid->startCapture();
    return m_grid;
}

void SGNode::endGridCapture(SGGridBase* grid)
{
    if (grid != nullptr)
    {
        grid->endCaptureAndBlit(this);
    }
}

void SGNode::updateTransform()
{
    // Parent first, then children in array order, as in visit(), but without sorting and without
    // skipping hidden nodes.
    m_visitOrder = ++visitCounter;
    for (unsigned int i = 0; m_children && i < m_children->count(); ++i)
    {
        childAt(i)->updateTransform();
    }
}

void SGNode::visitChild(SGNode* child)
{
    // Held through its visit: drawing code may take the child out of the tree.
    Retained<SGNode> held(child);
    child->visit();
}

SGRect SGNode::boundingBox()
{
    const SGRect rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height);
    return applyAffineTransformToRect(rect, nodeToParentTransform());
}

SGRect SGNode::getCascadeBoundingBox()
{
    // An override needs both a positive width and a positive height. A box of 100 × 0 counts as
    // none, which is also how resetCascadeBoundingBox() clears it.
    if (m_cascadeBoundingBox.size.width > 0.0f && m_cascadeBoundingBox.size.height > 0.0f)
    {
        return m_cascadeBoundingBox;
    }
    SGRect result;
    bool hasResult = false;
    const auto merge = [&result, &hasResult](const SGRect& box)
    {
        if (!(box.size.width > 0.0f && box.size.height > 0.0f))
        {
            return;
        }
        // The first box is copied instead of merged, so that the empty starting rectangle at the
        // origin takes no part in the union.
        if (hasResult)
        {
            result.encloseRect(box);
        }
        else
        {
            result = box;
            hasResult = true;
        }
    };
    forEachChild(
        [&merge](SGNode* child)
        {
            if (child->isVisible())
            {
                // The child's box is already in world space, so it is merged without conversion.
                // An override on a child is taken as it stands and must be in world space as well.
                merge(child->getCascadeBoundingBox());
            }
        });
    if (m_contentSize.width > 0.0f && m_contentSize.height > 0.0f)
    {
        const SGRect rect(0.0f, 0.0f, m_contentSize.width, m_contentSize.height);
        merge(applyAffineTransformToRect(rect, nodeToWorldTransform()));
    }
    return result;
}

void SGNode::setCascadeBoundingBox(const SGRect& box)
{
    m_cascadeBoundingBox = box;
}

void SGNode::resetCascadeBoundingBox()
{
    m_cascadeBoundingBox = SGRect();
}

bool SGNode::isTransitionScene() const
{
    return false;
}

// ----- Components

bool SGNode::addComponent(SGComponent* component)
{
    return m_componentContainer->add(component);
}

bool SGNode::removeComponent(const char* name)
{
    return m_componentContainer->remove(name);
}

bool SGNode::removeComponent(SGComponent* component)
{
    return m_componentContainer->remove(component);
}

void SGNode::removeAllComponents()
{
    m_componentContainer->removeAll();
}

SGComponent* SGNode::getComponent(const char* name) const
{
    return m_componentContainer->get(name);
}

// ----- Colour

void SGNode::setColor(const sgColor3B& color)
{
    m_realColor = color;
    m_displayedColor = color;
    // White leaves the colour unchanged in the multiplication, so it stands in when there is no
    // parent or the parent does not cascade. With this node's own cascade off, the parent's colour
    // is not applied here.
    if (m_isCascadeColorEnabled)
    {
        sgColor3B parentColor = kSGColorWhite;
        if (m_parent != nullptr && m_parent->isCascadeColorEnabled())
        {
            parentColor = m_parent->getDisplayedColor();
        }
        updateDisplayedColor(parentColor);
    }
}

const sgColor3B& SGNode::getColor() const
{
    return m_realColor;
}

const sgColor3B& SGNode::getDisplayedColor() const
{
    return m_displayedColor;
}

uint8_t SGNode::getDisplayedOpacity() const
{
    return m_displayedOpacity;
}

uint8_t SGNode::getOpacity() const
{
    return m_realOpacity;
}

void SGNode::setOpacity(uint8_t opacity)
{
    m_realOpacity = opacity;
    m_displayedOpacity = opacity;
    if (m_isCascadeOpacityEnabled)
    {
        uint8_t parentOpacity = 255;
        if (m_parent != nullptr && m_parent->isCascadeOpacityEnabled())
        {
            parentOpacity = m_parent->getDisplayedOpacity();
        }
        updateDisplayedOpacity(parentOpacity);
    }
}

void SGNode::setOpacityModifyRGB(bool modify)
{
    m_isOpacityModifyRGB = modify;
    // Goes to every child whatever the cascade flags say, and overwrites the child's own setting.
    forEachChild([modify](SGNode* child) { child->setOpacityModifyRGB(modify); });
}

bool SGNode::isOpacityModifyRGB() const
{
    return m_isOpacityModifyRGB;
}

bool SGNode::isCascadeColorEnabled() const
{
    return m_isCascadeColorEnabled;
}

void SGNode::setCascadeColorEnabled(bool enabled)
{
    // Stores the flag and nothing more. Displayed colours already worked out stay until the next
    // setColor() or updateDisplayedColor().
    m_isCascadeColorEnabled = enabled;
}

void SGNode::updateDisplayedColor(const sgColor3B& parentColor)
{
    // Single precision, truncated.
    const auto channel = [](uint8_t parent, uint8_t real)
    { return static_cast<uint8_t>(static_cast<float>(parent) * real / 255.0f); };
    // Scales the node's own colour by the parent's: 128 over 200 gives 25600 / 255 = 100.39,
    // stored as 100. Starting from m_realColor each time keeps repeated updates from darkening the
    // node further.
    m_displayedColor.r = channel(parentColor.r, m_realColor.r);
    m_displayedColor.g = channel(parentColor.g, m_realColor.g);
    m_displayedColor.b = channel(parentColor.b, m_realColor.b);
    if (m_isCascadeColorEnabled)
    {
        // A copy, so that all children get the same colour even if a child's update changes this
        // node's.
        const sgColor3B displayed = m_displayedColor;
        forEachChild([&displayed](SGNode* child) { child->updateDisplayedColor(displayed); });
    }
}

bool SGNode::isCascadeOpacityEnabled() const
{
    return m_isCascadeOpacityEnabled;
}

void SGNode::setCascadeOpacityEnabled(bool enabled)
{
    m_isCascadeOpacityEnabled = enabled;
}

void SGNode::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // The integer product divided in double precision, truncated.
    m_displayedOpacity = static_cast<uint8_t>(parentOpacity * m_realOpacity / 255.0);
    // Passing on the displayed value makes the levels multiply: three nested nodes of opacity 128
    // under a full parent show 128, then 64, then 32.
    if (m_isCascadeOpacityEnabled)
    {
        const uint8_t displayed = m_displayedOpacity;
        forEachChild([displayed](SGNode* child) { child->updateDisplayedOpacity(displayed); });
    }
}

// ----- Visit order

unsigned int SGNode::getVisitOrder() const
{
    return m_visitOrder;
}

unsigned int SGNode::getVisitCounter()
{
    return visitCounter;
}

void SGNode::resetVisitCounter()
{
    // Nodes keep the numbers they already have, so two visit orders can be compared only when both
    // were taken since the same reset.
    visitCounter = 0;
}

} // namespace engine2d
