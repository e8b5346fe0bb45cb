/*
 * Keeps a node's widget children and attached plain nodes in two lists beside the node's own child
 * list, and works out each widget's size and position from points or from fractions of its parent.
 * Adding and removing go through the SGNode base first and then through the matching list, which
 * init must have created. A size change runs handleSizeChanged, which makes each widget child
 * resolve itself against its parent again, and so on down the tree; entering the scene starts the
 * same pass. Changes of look end in hooks that are empty here and filled in by subclasses.
 */
#include "extension/ui/base/Widget.h"

#include "core/base/SGArray.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "extension/ui/base/Layout.h"

#include <cstring>

namespace engine2d::ui
{

namespace
{

// The descriptors have static storage, so the addresses that init hands to the arrays stay valid
// for as long as any widget exists.
constexpr SGElementClass kWidgetClass = elementClassOf<Widget>("Widget");
constexpr SGElementClass kNodeClass = elementClassOf<SGNode>("SGNode");
// Each widget child and attached node is a node child too, which these functions keep in step.
constexpr SGContainerOwner kChildrenOwner{"Widget", "addChild or removeChild"};
constexpr SGContainerOwner kNodesOwner{"Widget", "addNode or removeNode"};

// A parent without extent gives 0 instead of a division by zero: 50 of 200 is 0.25, 50 of 0 is 0.
float fractionOf(float value, float whole)
{
    return whole > 0 ? value / whole : 0.0f;
}

// Sorts by z order, then by arrival; stable, and linear on a list that is already sorted.
void sortWidgetList(SGArray* list)
{
    auto comesBefore = [](SGObject* a, SGObject* b)
    {
        auto* left = static_cast<SGNode*>(a);
        auto* right = static_cast<SGNode*>(b);
        return left->getZOrder() < right->getZOrder() ||
               (left->getZOrder() == right->getZOrder() &&
                left->getArrivalOrder() < right->getArrivalOrder());
    };
    for (unsigned int i = 1; i < list->count(); ++i)
    {
        // Insertion step: entry i moves down until its predecessor no longer comes after it. With
        // z orders 0, 2, 1 the last entry swaps once with 2 and stops at 0.
        for (unsigned int j = i;
             j > 0 && comesBefore(list->objectAtIndex(j), list->objectAtIndex(j - 1)); --j)
        {
            list->exchangeObjectAtIndex(j, j - 1);
        }
    }
}

} // namespace

Widget::Widget() = default;

Widget::~Widget()
{
    m_touchListener.clear();
    // The lists are null when SGNode::init failed, because init then returns before creating them.
    if (m_widgetChildren)
    {
        m_widgetChildren->removeAllObjects();
    }
    if (m_nodes)
    {
        m_nodes->removeAllObjects();
    }
    m_layoutParameters.clear();
}

Widget* Widget::create()
{
    return createInitialised<Widget>([](Widget* widget) { return widget->init(); });
}

bool Widget::init()
{
    if (!SGNode::init())
    {
        return false;
    }
    // Both lists exist before the virtual calls below, so a subclass's createRenderers can already
    // add nodes.
    m_widgetChildren.reset(SGArray::create());
    m_widgetChildren->setElementClass(&kWidgetClass);
    m_widgetChildren->setOwner(&kChildrenOwner);
    m_nodes.reset(SGArray::create());
    m_nodes->setElementClass(&kNodeClass);
    m_nodes->setOwner(&kNodesOwner);
    createRenderers();
    m_isBright = true;
    m_brightStyle = BRIGHT_NORMAL;
    showNormalState();
    // The flag starts as false, so this call takes effect and reads getContentSize into m_size. It
    // follows createRenderers because a subclass may answer with its renderer's size.
    ignoreContentAdaptWithSize(true);
    setAnchorPoint(SGPoint(0.5f, 0.5f));
    return true;
}

// ----- Widget children and nodes

void Widget::addChild(SGNode* child)
{
    if (child != nullptr)
    {
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void Widget::addChild(SGNode* child, int zOrder)
{
    if (child != nullptr)
    {
        addChild(child, zOrder, child->getTag());
    }
}

// The shorter overloads end here, so the checks hold for all three. A refused child leaves the
// node's child list and the widget list unchanged.
void Widget::addChild(SGNode* child, int zOrder, int tag)
{
    if (child == nullptr)
    {
        return;
    }
    if (dynamic_cast<Widget*>(child) == nullptr)
    {
        SGLogError("Widget \"%s\": addChild takes widgets only; attach a plain node (tag %d) "
                    "with addNode",
                    m_name.c_str(), child->getTag());
        return;
    }
    if (child->getParent() != nullptr)
    {
        SGLogError("Widget \"%s\": the child widget (tag %d) already has a parent", m_name.c_str(),
                    child->getTag());
        return;
    }
    SGNode::addChild(child, zOrder, tag);
    m_widgetChildren->addObject(child);
}

// Searches the widget list alone, so asking for tag -1 does not return a renderer.
SGNode* Widget::getChildByTag(int tag) const
{
    for (SGObject* object : *m_widgetChildren)
    {
        auto* child = static_cast<SGNode*>(object);
        if (child->getTag() == tag)
        {
            return child;
        }
    }
    return nullptr;
}

SGArray* Widget::getChildren() const
{
    return m_widgetChildren.get();
}

unsigned int Widget::getChildrenCount() const
{
    return m_widgetChildren ? m_widgetChildren->count() : 0;
}

// The copy holds plain pointers: it fixes the order and count for a loop but does not keep a
// widget alive.
std::vector<Widget*> Widget::getWidgetChildren() const
{
    std::vector<Widget*> children;
    if (m_widgetChildren)
    {
        children.reserve(m_widgetChildren->count());
        for (SGObject* object : *m_widgetChildren)
        {
            children.push_back(static_cast<Widget*>(object));
        }
    }
    return children;
}

// Looks at direct children only and returns the first match. Widgets that were never named all
// answer to "default".
Widget* Widget::getChildByName(const char* name)
{
    if (name == nullptr)
    {
        return nullptr;
    }
    for (Widget* child : getWidgetChildren())
    {
        if (std::strcmp(child->getName(), name) == 0)
        {
            return child;
        }
    }
    return nullptr;
}

void Widget::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Widget::removeFromParentAndCleanup(bool cleanup)
{
    if (getParent() != nullptr)
    {
        // Goes through the parent's virtual removeChild, so a widget parent also drops this widget
        // from its widget list.
        getParent()->removeChild(this, cleanup);
    }
}

void Widget::removeChild(SGNode* child)
{
    removeChild(child, true);
}

void Widget::removeChild(SGNode* child, bool cleanup)
{
    if (child == nullptr)
    {
        return;
    }
    // Held until it has left both lists.
    Retained<SGNode> held(child);
    SGNode::removeChild(child, cleanup);
    // The child may be a renderer, which is a node child but not in the widget list, hence the
    // test before removing.
    if (m_widgetChildren->containsObject(child))
    {
        m_widgetChildren->removeObject(child);
    }
}

void Widget::removeChildByTag(int tag, bool cleanup)
{
    if (SGNode* child = getChildByTag(tag))
    {
        removeChild(child, cleanup);
    }
}

void Widget::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Widget::removeAllChildrenWithCleanup(bool cleanup)
{
    for (Widget* child : getWidgetChildren())
    {
        // The base version is called so that the widget list stays whole during the loop and is
        // emptied once at the end, instead of being searched for each child.
        SGNode::removeChild(child, cleanup);
    }
    m_widgetChildren->removeAllObjects();
}

// Both lists are sorted, since getChildren and the loops over widget children use the widget
// list's order, not the node's.
void Widget::sortAllChildren()
{
    SGNode::sortAllChildren();
    sortWidgetList(m_widgetChildren.get());
}

void Widget::addNode(SGNode* node)
{
    if (node != nullptr)
    {
        addNode(node, node->getZOrder(), node->getTag());
    }
}

void Widget::addNode(SGNode* node, int zOrder)
{
    if (node != nullptr)
    {
        addNode(node, zOrder, node->getTag());
    }
}

// A null node or one that already has a parent is ignored without a log line, unlike in addChild.
void Widget::addNode(SGNode* node, int zOrder, int tag)
{
    if (node == nullptr || node->getParent() != nullptr)
    {
        return;
    }
    SGNode::addChild(node, zOrder, tag);
    m_nodes->addObject(node);
}

SGNode* Widget::getNodeByTag(int tag)
{
    for (SGObject* object : *m_nodes)
    {
        auto* node = static_cast<SGNode*>(object);
        if (node->getTag() == tag)
        {
            return node;
        }
    }
    return nullptr;
}

SGArray* Widget::getNodes()
{
    return m_nodes.get();
}

// A node that is not in the attached list is left alone, so this cannot detach a renderer or a
// widget child by mistake.
void Widget::removeNode(SGNode* node)
{
    if (node == nullptr || !m_nodes->containsObject(node))
    {
        return;
    }
    Retained<SGNode> held(node);
    SGNode::removeChild(node, true);
    m_nodes->removeObject(node);
}

void Widget::removeNodeByTag(int tag)
{
    if (SGNode* node = getNodeByTag(tag))
    {
        removeNode(node);
    }
}

void Widget::removeAllNodes()
{
    // SGNode::removeChild does not edit m_nodes, so the loop can walk the list itself and clear it
    // afterwards.
    for (SGObject* object : *m_nodes)
    {
        SGNode::removeChild(static_cast<SGNode*>(object), true);
    }
    m_nodes->removeAllObjects();
}

// ----- Life cycle

void Widget::onEnter()
{
    // Fractions set off stage have not been turned into points yet. Resolving them before the base
    // call means the subtree has its sizes when the children enter.
    updateSizeAndPosition();
    SGNode::onEnter();
}

void Widget::onExit()
{
    // The per-frame update ends here; a subclass that needs it must schedule it again when it
    // enters.
    unscheduleUpdate();
    SGNode::onExit();
}

void Widget::visit()
{
    if (m_isEnabled)
    {
        SGNode::visit();
    }
}

// ----- States

void Widget::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
    // Each child's own setting is overwritten: disabling and then enabling a parent also enables a
    // child that had been disabled by itself.
    for (Widget* child : getWidgetChildren())
    {
        child->setEnabled(enabled);
    }
}

bool Widget::isEnabled() const
{
    return m_isEnabled;
}

// Turning bright on resets the style to normal and shows it directly, as setBrightStyle would
// return early if the style were already normal. Turning it off leaves the stored style as it was.
void Widget::setBright(bool bright)
{
    m_isBright = bright;
    if (bright)
    {
        m_brightStyle = BRIGHT_NORMAL;
        showNormalState();
    }
    else
    {
        showDisabledState();
    }
}

bool Widget::isBright() const
{
    return m_isBright;
}

// A repeated style returns early, so the hooks run only on a change. A style other than normal or
// highlight is stored without changing the look.
void Widget::setBrightStyle(int style)
{
    if (m_brightStyle == style)
    {
        return;
    }
    m_brightStyle = style;
    if (style == BRIGHT_NORMAL)
    {
        showNormalState();
    }
    else if (style == BRIGHT_HIGHLIGHT)
    {
        showPressedState();
    }
}

int Widget::getBrightStyle() const
{
    return m_brightStyle;
}

void Widget::setFocused(bool focused)
{
    if (m_isFocused == focused)
    {
        return;
    }
    m_isFocused = focused;
    // A widget that is not bright keeps its disabled look whatever the focus, and its style is not
    // touched.
    if (!m_isBright)
    {
        showDisabledState();
        return;
    }
    setBrightStyle(focused ? BRIGHT_HIGHLIGHT : BRIGHT_NORMAL);
}

bool Widget::isFocused() const
{
    return m_isFocused;
}

void Widget::setTouchEnabled(bool enabled)
{
    m_isTouchEnabled = enabled;
}

bool Widget::isTouchEnabled() const
{
    return m_isTouchEnabled;
}

// ----- Size and position

Widget* Widget::getWidgetParent() const
{
    // Null both without a parent and under a parent that is a plain node; callers that must tell
    // these apart check getParent.
    return dynamic_cast<Widget*>(getParent());
}

SGSize Widget::parentSize() const
{
    if (Widget* parent = getWidgetParent())
    {
        return parent->getSize();
    }
    return getParent() != nullptr ? getParent()->getContentSize() : SGSize();
}

// The requested size is always kept in m_customSize, but m_size takes it only while the content
// size is not ignored in its favour, that is while m_isIgnoreSize is false. On stage, 50 x 20 in a
// 200 x 100 parent also stores the fractions (0.25, 0.2).
void Widget::setSize(const SGSize& size)
{
    m_customSize = size;
    m_size = m_isIgnoreSize ? getContentSize() : size;
    if (isRunning())
    {
        const SGSize parent = parentSize();
        m_sizePercent = SGPoint(fractionOf(m_customSize.width, parent.width),
                                fractionOf(m_customSize.height, parent.height));
    }
    handleSizeChanged();
}

// On stage, (0.5, 0.25) of a 200 x 100 parent gives 100 x 25. Off stage the custom size stays as
// it was, and entering the scene applies the fraction if the size type is SIZE_PERCENT.
void Widget::setSizePercent(const SGPoint& percent)
{
    m_sizePercent = percent;
    SGSize custom = m_customSize;
    if (isRunning())
    {
        const SGSize parent = parentSize();
        custom = SGSize(percent.x * parent.width, percent.y * parent.height);
    }
    m_size = m_isIgnoreSize ? getContentSize() : custom;
    m_customSize = custom;
    handleSizeChanged();
}

// An override changes the area that updateSizeAndPosition gives the children, while parentSize and
// setPosition go on using getSize.
const SGSize& Widget::getLayoutSize()
{
    return m_size;
}

const SGSize& Widget::getSize() const
{
    return m_size;
}

void Widget::setSizeValue(const SGSize& size)
{
    m_size = size;
}

const SGSize& Widget::getCustomSize() const
{
    return m_customSize;
}

const SGPoint& Widget::getSizePercent() const
{
    return m_sizePercent;
}

void Widget::setSizeType(SizeType type)
{
    m_sizeType = type;
}

SizeType Widget::getSizeType() const
{
    return m_sizeType;
}

// Switches m_size between the content size and the custom size. The custom size survives while it
// is ignored, so switching back restores it.
void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (m_isIgnoreSize == ignore)
    {
        return;
    }
    m_isIgnoreSize = ignore;
    m_size = ignore ? getContentSize() : m_customSize;
    handleSizeChanged();
}

// Call this only when the mode changes: a second switch-on would find ignoring already off and
// save false over the earlier setting.
void Widget::applyScale9SizeMode(bool isScale9Enabled, bool& previousIgnoreSize)
{
    if (isScale9Enabled)
    {
        const bool wasIgnoring = m_isIgnoreSize;
        ignoreContentAdaptWithSize(false);
        // Stored after the call because a subclass override may itself write previousIgnoreSize.
        // If ignoring was true, such an override leaves false there, and this line puts true back.
        previousIgnoreSize = wasIgnoring;
    }
    else
    {
        ignoreContentAdaptWithSize(previousIgnoreSize);
    }
}

void Widget::ignoreContentAdaptWithSizeUnlessScale9(bool ignore, bool isScale9Enabled,
                                                    bool& previousIgnoreSize)
{
    if (isScale9Enabled && ignore)
    {
        return;
    }
    // The qualified name bypasses virtual dispatch; a plain call would return to the subclass
    // override that called this helper and recurse.
    Widget::ignoreContentAdaptWithSize(ignore);
    previousIgnoreSize = ignore;
}

bool Widget::isIgnoreContentAdaptWithSize() const
{
    return m_isIgnoreSize;
}

// In a plain widget this is m_size itself, so taking the content size while ignoring leaves the
// size unchanged.
const SGSize& Widget::getContentSize() const
{
    return m_size;
}

// The fraction is updated only on stage under a widget parent: (50, 20) in 200 x 100 gives (0.25,
// 0.2). If either side of the parent is 0, both fractions become 0.
void Widget::setPosition(const SGPoint& position)
{
    Widget* parent = getWidgetParent();
    if (isRunning() && parent != nullptr)
    {
        const SGSize size = parent->getSize();
        m_positionPercent = size.width > 0 && size.height > 0
                                ? SGPoint(position.x / size.width, position.y / size.height)
                                : SGPoint();
    }
    SGNode::setPosition(position);
}

void Widget::setPositionPercent(const SGPoint& percent)
{
    m_positionPercent = percent;
    Widget* parent = getWidgetParent();
    // Off stage only the fraction is kept. On entering, it becomes a position if the type is
    // POSITION_PERCENT; otherwise it is recomputed from the position in points.
    if (isRunning() && parent != nullptr)
    {
        const SGSize size = parent->getSize();
        setPosition(SGPoint(percent.x * size.width, percent.y * size.height));
    }
}

const SGPoint& Widget::getPositionPercent() const
{
    return m_positionPercent;
}

void Widget::setPositionType(PositionType type)
{
    m_positionType = type;
}

PositionType Widget::getPositionType() const
{
    return m_positionType;
}

void Widget::updateSizeAndPosition()
{
    // A widget without parent has no size to take fractions of; it keeps its values.
    if (getParent() == nullptr)
    {
        return;
    }
    Widget* parent = getWidgetParent();
    updateSizeAndPosition(parent != nullptr ? parent->getLayoutSize()
                                            : getParent()->getContentSize());
}

// The size and position types each decide which value leads: percent derives points from the
// fraction, absolute derives the fraction from the points. In a 200 x 100 parent, size (0.5, 0.25)
// gives 100 x 25 and position (0.5, 0.5) gives (100, 50).
void Widget::updateSizeAndPosition(const SGSize& parent)
{
    if (m_sizeType == SIZE_PERCENT)
    {
        const SGSize custom(m_sizePercent.x * parent.width, m_sizePercent.y * parent.height);
        m_size = m_isIgnoreSize ? getContentSize() : custom;
        m_customSize = custom;
    }
    else
    {
        m_size = m_isIgnoreSize ? getContentSize() : m_customSize;
        m_sizePercent = SGPoint(fractionOf(m_customSize.width, parent.width),
                                fractionOf(m_customSize.height, parent.height));
    }
    // Must follow the new m_size, because the children read it through getLayoutSize when they
    // resolve themselves.
    handleSizeChanged();

    SGPoint position = getPosition();
    if (m_positionType == POSITION_PERCENT)
    {
        position = SGPoint(parent.width * m_positionPercent.x, parent.height * m_positionPercent.y);
    }
    else
    {
        m_positionPercent = parent.width > 0 && parent.height > 0
                                ? SGPoint(position.x / parent.width, position.y / parent.height)
                                : SGPoint();
    }
    setPosition(position);
}

// The four edges count the anchor but not scale or rotation: at x 100 with anchor 0.5 and width
// 40, left is 80 and right is 120.
float Widget::getLeftInParent()
{
    return getPosition().x - getAnchorPoint().x * m_size.width;
}

float Widget::getBottomInParent()
{
    return getPosition().y - getAnchorPoint().y * m_size.height;
}

float Widget::getRightInParent()
{
    return getLeftInParent() + m_size.width;
}

float Widget::getTopInParent()
{
    return getBottomInParent() + m_size.height;
}

SGPoint Widget::getWorldPosition()
{
    return convertToWorldSpace(SGPoint());
}

// Recurses, as each child's update ends in its own handleSizeChanged. An override that leaves this
// loop out stops the pass at that widget.
void Widget::handleSizeChanged()
{
    for (Widget* child : getWidgetChildren())
    {
        child->updateSizeAndPosition();
    }
}

// ----- Layout parameters

void Widget::setLayoutParameter(LayoutParameter* parameter)
{
    if (parameter != nullptr)
    {
        // Replaces an earlier parameter of the same type; parameters of other types stay beside
        // it.
        m_layoutParameters[parameter->getLayoutType()].reset(parameter);
    }
}

LayoutParameter* Widget::getLayoutParameter(LayoutParameterType type) const
{
    // Uses find, since operator[] would insert an empty entry, which copyCommonProperties would
    // then dereference.
    auto found = m_layoutParameters.find(type);
    return found != m_layoutParameters.end() ? found->second.get() : nullptr;
}

// ----- Identity and look

void Widget::setName(const char* name)
{
    // A std::string must not be built from a null pointer, so null becomes the empty name.
    m_name = name != nullptr ? name : "";
}

const char* Widget::getName() const
{
    return m_name.c_str();
}

WidgetType Widget::getWidgetType() const
{
    return m_widgetType;
}

void Widget::setWidgetType(WidgetType type)
{
    m_widgetType = type;
}

void Widget::setActionTag(int tag)
{
    m_actionTag = tag;
}

int Widget::getActionTag() const
{
    return m_actionTag;
}

const char* Widget::getDescription() const
{
    return "Widget";
}

void Widget::setColor(const sgColor3B& color)
{
    m_color = color;
    updateRendererColor();
}

const sgColor3B& Widget::getColor() const
{
    return m_color;
}

void Widget::setOpacity(uint8_t opacity)
{
    m_opacity = opacity;
    updateRendererOpacity();
}

uint8_t Widget::getOpacity() const
{
    return m_opacity;
}

void Widget::setFlipX(bool flipX)
{
    m_isFlippedX = flipX;
    updateFlippedX();
}

bool Widget::isFlipX() const
{
    return m_isFlippedX;
}

void Widget::setFlipY(bool flipY)
{
    m_isFlippedY = flipY;
    updateFlippedY();
}

bool Widget::isFlipY() const
{
    return m_isFlippedY;
}

SGNode* Widget::getVirtualRenderer()
{
    return this;
}

SGObject* Widget::getScriptListenerHolder() const
{
    return m_scriptListenerHolder.get();
}

void Widget::setScriptListenerHolder(SGObject* holder)
{
    m_scriptListenerHolder.reset(holder);
}

void Widget::createRenderers()
{
}

void Widget::showNormalState()
{
}

void Widget::showPressedState()
{
}

void Widget::showDisabledState()
{
}

void Widget::updateRendererColor()
{
}

void Widget::updateRendererOpacity()
{
}

void Widget::updateRendererRGBA()
{
}

void Widget::updateFlippedX()
{
}

void Widget::updateFlippedY()
{
}

void Widget::applyColorToRenderer(SGNode* renderer)
{
    renderer->setColor(m_color);
}

void Widget::applyOpacityToRenderer(SGNode* renderer)
{
    renderer->setOpacity(m_opacity);
}

void Widget::applyColorAndOpacityToRenderer(SGNode* renderer)
{
    applyColorToRenderer(renderer);
    applyOpacityToRenderer(renderer);
}

void Widget::reapplyAnchorPoint()
{
    const SGPoint anchor = getAnchorPoint();
    setAnchorPoint(anchor);
}

void Widget::scaleRendererToSize(SGNode* renderer, const SGSize& contentSize)
{
    if (contentSize.width <= 0 || contentSize.height <= 0)
    {
        renderer->setScale(1.0f);
        return;
    }
    // A 100 x 50 widget with 50 x 50 content gets scales 2 and 1, so the proportions are not kept.
    renderer->setScaleX(m_size.width / contentSize.width);
    renderer->setScaleY(m_size.height / contentSize.height);
}

// ----- Cloning

Widget* Widget::clone()
{
    // The virtual factory decides the type of the copy. Attached nodes, the touch listener and the
    // script listener holder are not carried over.
    Widget* copy = newInstanceForClone();
    copy->copyCommonProperties(this);
    copy->cloneChildrenFrom(this);
    return copy;
}

Widget* Widget::newInstanceForClone()
{
    return create();
}

void Widget::copyTypeProperties(Widget*)
{
}

void Widget::cloneChildrenFrom(Widget* model)
{
    for (Widget* child : model->getWidgetChildren())
    {
        Widget* copy = child->newInstanceForClone();
        copy->copyCommonProperties(child);
        copy->cloneChildrenFrom(child);
        // Added last because addChild reads the z order and tag, which copyCommonProperties has
        // just set.
        addChild(copy);
    }
}

void Widget::copyCommonProperties(Widget* model)
{
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    setTouchEnabled(model->isTouchEnabled());
    setZOrder(model->getZOrder());
    setTag(model->getTag());
    m_name = model->m_name;
    m_actionTag = model->m_actionTag;
    // The size fields are assigned directly, so no layout pass runs on half-copied values and
    // copyTypeProperties already finds the model's size.
    m_isIgnoreSize = model->m_isIgnoreSize;
    m_size = model->m_size;
    m_customSize = model->m_customSize;
    copyTypeProperties(model);
    m_sizeType = model->m_sizeType;
    m_sizePercent = model->m_sizePercent;
    m_positionType = model->m_positionType;
    m_positionPercent = model->m_positionPercent;
    // A fresh copy is not running, so setPosition leaves the fraction copied above as it is.
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationX(model->getRotationX());
    setRotationY(model->getRotationY());
    setFlipX(model->isFlipX());
    setFlipY(model->isFlipY());
    // Color and opacity follow copyTypeProperties, so their hooks act on the renderers as the
    // type's own properties left them.
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    for (const auto& entry : model->m_layoutParameters)
    {
        // Each parameter is cloned, so later changes to the copy's layout do not reach the model.
        setLayoutParameter(entry.second->clone());
    }
    handleSizeChanged();
}

} // namespace engine2d::ui
