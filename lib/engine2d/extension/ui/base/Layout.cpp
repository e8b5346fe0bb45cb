/*
 * Places the widget children of a container and chooses how the container is drawn. Changes to the
 * children, the layout type or the size only set a dirty flag; sortAllChildren later calls
 * doLayout, which runs the placement for the current type and clears the flag. The line and
 * relative placements read a layout parameter from each child, which supplyLayoutParameter adds
 * when a child arrives or the type changes. All positions are for the child's anchor point, with y
 * growing upwards from the layout's bottom edge.
 */
#include "extension/ui/base/Layout.h"

#include "core/base/SGArray.h"
#include "core/draw_nodes/SGDrawNode.h"
#include "core/layers/create_initialised.h"
#include "extension/ui/base/UIHelper.h"

namespace engine2d::ui
{

Layout::Layout()
{
    setWidgetType(WidgetTypeContainer);
}

// Defined here, where SGDrawNode.h is included, because the header only forward-declares the class
// that m_clippingStencil holds.
Layout::~Layout() = default;

Layout* Layout::create()
{
    return createInitialised<Layout>([](Layout* layout) { return layout->init(); });
}

bool Layout::init()
{
    if (!Widget::init())
    {
        return false;
    }
    setBright(true);
    ignoreContentAdaptWithSize(false);
    setSize(SGSize());
    setAnchorPoint(SGPoint(0, 0));
    return true;
}

void Layout::onEnter()
{
    Widget::onEnter();
    // The stencil gets its enter and exit calls by hand, here and in onExit; it exists only while
    // stencil clipping is enabled.
    if (m_clippingStencil)
    {
        m_clippingStencil->onEnter();
    }
    m_isLayoutDirty = true;
    // The clipping rectangle is in world points, so it may no longer fit once the layout sits
    // somewhere else in the tree.
    m_isClippingRectDirty = true;
}

void Layout::onExit()
{
    Widget::onExit();
    if (m_clippingStencil)
    {
        m_clippingStencil->onExit();
    }
}

// ----- Children

void Layout::addChild(SGNode* child)
{
    // The shorter overloads fill in the child's own z-order and tag and end in the three-argument
    // one, so the parameter and the dirty flag are handled in one place. A null child is dropped
    // here.
    if (child != nullptr)
    {
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void Layout::addChild(SGNode* child, int zOrder)
{
    if (child != nullptr)
    {
        addChild(child, zOrder, child->getTag());
    }
}

void Layout::addChild(SGNode* child, int zOrder, int tag)
{
    // A child that is not a widget casts to null and is added without a parameter; the placements
    // go through getWidgetChildren and leave it alone.
    supplyLayoutParameter(dynamic_cast<Widget*>(child));
    Widget::addChild(child, zOrder, tag);
    m_isLayoutDirty = true;
}

void Layout::removeChild(SGNode* child)
{
    removeChild(child, true);
}

void Layout::removeChild(SGNode* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    // The remaining children may have to move, for example to close the gap in a line.
    m_isLayoutDirty = true;
}

void Layout::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    m_isLayoutDirty = true;
}

// Looks for a parameter of the kind the current layout type reads and creates one only when it is
// missing, so margins and aligns already set on the child survive. Absolute layouts need none.
void Layout::supplyLayoutParameter(Widget* child)
{
    if (child == nullptr)
    {
        return;
    }
    switch (m_layoutType)
    {
    case LAYOUT_RELATIVE:
        if (dynamic_cast<RelativeLayoutParameter*>(
                child->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE)) == nullptr)
        {
            child->setLayoutParameter(RelativeLayoutParameter::create());
        }
        break;
    case LAYOUT_LINEAR_VERTICAL:
    case LAYOUT_LINEAR_HORIZONTAL:
        if (dynamic_cast<LinearLayoutParameter*>(
                child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR)) == nullptr)
        {
            child->setLayoutParameter(LinearLayoutParameter::create());
        }
        break;
    default:
        break;
    }
}

void Layout::setLayoutType(LayoutType type)
{
    m_layoutType = type;
    // Children added under the earlier type may lack the parameter the new one reads, and the line
    // placements skip a child without it.
    for (Widget* child : getWidgetChildren())
    {
        supplyLayoutParameter(child);
    }
    m_isLayoutDirty = true;
}

LayoutType Layout::getLayoutType() const
{
    return m_layoutType;
}

void Layout::requestDoLayout()
{
    m_isLayoutDirty = true;
}

// Lets a subclass with its own doLayout reset the flag, which is private to this class.
void Layout::clearLayoutDirty()
{
    m_isLayoutDirty = false;
}

void Layout::sortAllChildren()
{
    Widget::sortAllChildren();
    // Costs little when nothing has changed, as doLayout returns at once on a clean flag. The call
    // is virtual, so a subclass's placement also runs from here.
    doLayout();
}

// ----- Placement

void Layout::doLayout()
{
    if (!m_isLayoutDirty)
    {
        return;
    }
    switch (m_layoutType)
    {
    case LAYOUT_LINEAR_VERTICAL:
        doLinearVerticalLayout();
        break;
    case LAYOUT_LINEAR_HORIZONTAL:
        doLinearHorizontalLayout();
        break;
    case LAYOUT_RELATIVE:
        doRelativeLayout();
        break;
    // An absolute layout leaves the children where they are, but the flag is still cleared below.
    default:
        break;
    }
    // Cleared after the placement, so a request raised while children are being moved does not
    // cause a second run.
    m_isLayoutDirty = false;
}

// Stacks the children downwards from the top edge, with top as the upper limit for the next child.
// In a layout 100 wide and 200 high, a 40 by 20 child with anchor (0.5, 0.5), left gravity and
// margins left 10, top 5 and bottom 5 gets x = 20 + 10 = 30 and y = 190 - 5 = 185. Its bottom edge
// is then at 175, so the next child starts from 170.
void Layout::doLinearVerticalLayout()
{
    const SGSize size = getSize();
    float top = size.height;
    for (Widget* child : getWidgetChildren())
    {
        auto* parameter = dynamic_cast<LinearLayoutParameter*>(
            child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
        if (parameter == nullptr)
        {
            continue;
        }
        const SGPoint ap = child->getAnchorPoint();
        const SGSize cs = child->getSize();
        const Margin& m = parameter->getMargin();
        const float y = top - (1 - ap.y) * cs.height;
        // Left gravity is the default, and any gravity not tested below falls back to it. For the
        // 40 wide child above, centring gives 50 and right gravity 80, before the margin.
        float x = ap.x * cs.width;
        if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_HORIZONTAL)
        {
            x = size.width / 2 - (0.5f - ap.x) * cs.width;
        }
        else if (parameter->getGravity() == LINEAR_GRAVITY_RIGHT)
        {
            x = size.width - (1 - ap.x) * cs.width;
        }
        child->setPosition(SGPoint(x + m.left, y - m.top));
        // Read back from the child, so it must follow setPosition; the top margin is then already
        // included.
        top = child->getBottomInParent() - m.bottom;
    }
}

// The same scheme from left to right, with left as the limit for the next child. A child 40 wide
// with anchor x 0.5 and margins left 10 and right 5 gets x = 0 + 20 + 10 = 30; its right edge is
// at 50, so the next child starts from 55.
void Layout::doLinearHorizontalLayout()
{
    const SGSize size = getSize();
    float left = 0;
    for (Widget* child : getWidgetChildren())
    {
        auto* parameter = dynamic_cast<LinearLayoutParameter*>(
            child->getLayoutParameter(LAYOUT_PARAMETER_LINEAR));
        if (parameter == nullptr)
        {
            continue;
        }
        const SGPoint ap = child->getAnchorPoint();
        const SGSize cs = child->getSize();
        const Margin& m = parameter->getMargin();
        const float x = left + ap.x * cs.width + m.left;
        // Top gravity is the default, and any gravity not tested below falls back to it.
        float y = size.height - (1 - ap.y) * cs.height;
        if (parameter->getGravity() == LINEAR_GRAVITY_CENTER_VERTICAL)
        {
            y = size.height / 2 - (0.5f - ap.y) * cs.height;
        }
        else if (parameter->getGravity() == LINEAR_GRAVITY_BOTTOM)
        {
            y = ap.y * cs.height;
        }
        child->setPosition(SGPoint(x, y - m.top));
        left = child->getRightInParent() + m.right;
    }
}

namespace
{

// Null when the widget has no relative parameter; callers have to check.
RelativeLayoutParameter* relativeParameterOf(Widget* widget)
{
    return dynamic_cast<RelativeLayoutParameter*>(
        widget->getLayoutParameter(LAYOUT_PARAMETER_RELATIVE));
}

// The position before margins of a child of size cs and anchor ap under an align, in a
// layout of size (W, H), against the edges of a relative widget (for the location aligns).
SGPoint alignedPosition(int align, const SGPoint& ap, const SGSize& cs, float W, float H,
                        Widget* relative)
{
    // Each value puts one edge or the centre of the child on the matching line of the layout,
    // corrected for the anchor. In a 200 by 100 layout, a 40 by 20 child with anchor (0, 0) gets
    // left 0, centreX 100 - 20 = 80 and right 160; with anchor (0.5, 0.5) the three are 20, 100
    // and 180.
    const float left = ap.x * cs.width;
    const float centreX = W / 2 - (0.5f - ap.x) * cs.width;
    const float right = W - (1 - ap.x) * cs.width;
    const float bottom = ap.y * cs.height;
    const float centreY = H / 2 - (0.5f - ap.y) * cs.height;
    const float top = H - (1 - ap.y) * cs.height;
    switch (align)
    {
    case RELATIVE_ALIGN_NONE:
    case RELATIVE_ALIGN_PARENT_TOP_LEFT:
        return SGPoint(left, top);
    case RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL:
        return SGPoint(centreX, top);
    case RELATIVE_ALIGN_PARENT_TOP_RIGHT:
        return SGPoint(right, top);
    case RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL:
        return SGPoint(left, centreY);
    case RELATIVE_CENTER_IN_PARENT:
        return SGPoint(centreX, centreY);
    case RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL:
        return SGPoint(right, centreY);
    case RELATIVE_ALIGN_PARENT_LEFT_BOTTOM:
        return SGPoint(left, bottom);
    case RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL:
        return SGPoint(centreX, bottom);
    case RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM:
        return SGPoint(right, bottom);
    default:
        break;
    }
    // The parent aligns have returned by now, so only they work without a relative widget. A
    // location align whose widget was not found gets the default point.
    if (relative == nullptr)
    {
        return SGPoint();
    }
    const float L = relative->getLeftInParent();
    const float R = relative->getRightInParent();
    const float B = relative->getBottomInParent();
    const float T = relative->getTopInParent();
    const SGSize ws = relative->getSize();
    // The align values line up an edge or centre with the relative widget, and the last four put
    // the child outside it. For a widget spanning x 50 to 90 and y 30 to 50, and a 20 by 10 child
    // with anchor (0.5, 0.5), alignLeft is 60, alignCentreX 70 and alignRight 80, while above is
    // 55, below 25, leftOf 40 and rightOf 100.
    const float alignLeft = L + ap.x * cs.width;
    const float alignCentreX = L + ws.width / 2 + ap.x * cs.width - cs.width / 2;
    const float alignRight = R - (1 - ap.x) * cs.width;
    const float alignTop = T - (1 - ap.y) * cs.height;
    const float alignCentreY = B + ws.height / 2 + ap.y * cs.height - cs.height / 2;
    const float alignBottom = B + ap.y * cs.height;
    const float above = T + ap.y * cs.height;
    const float below = B - (1 - ap.y) * cs.height;
    const float leftOf = L - (1 - ap.x) * cs.width;
    const float rightOf = R + ap.x * cs.width;
    switch (align)
    {
    case RELATIVE_LOCATION_ABOVE_LEFTALIGN:
        return SGPoint(alignLeft, above);
    case RELATIVE_LOCATION_ABOVE_CENTER:
        return SGPoint(alignCentreX, above);
    case RELATIVE_LOCATION_ABOVE_RIGHTALIGN:
        return SGPoint(alignRight, above);
    case RELATIVE_LOCATION_LEFT_OF_TOPALIGN:
        return SGPoint(leftOf, alignTop);
    case RELATIVE_LOCATION_LEFT_OF_CENTER:
        return SGPoint(leftOf, alignCentreY);
    case RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN:
        return SGPoint(leftOf, alignBottom);
    case RELATIVE_LOCATION_RIGHT_OF_TOPALIGN:
        return SGPoint(rightOf, alignTop);
    case RELATIVE_LOCATION_RIGHT_OF_CENTER:
        return SGPoint(rightOf, alignCentreY);
    case RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN:
        return SGPoint(rightOf, alignBottom);
    case RELATIVE_LOCATION_BELOW_LEFTALIGN:
        return SGPoint(alignLeft, below);
    case RELATIVE_LOCATION_BELOW_CENTER:
        return SGPoint(alignCentreX, below);
    case RELATIVE_LOCATION_BELOW_RIGHTALIGN:
        return SGPoint(alignRight, below);
    default:
        return SGPoint();
    }
}

// How an align moves a child by its margin.
SGPoint marginOffset(int align, const Margin& m)
{
    // The margin pushes the child away from the edge it is held against, whether that edge belongs
    // to the layout or to the relative widget. An axis on which the child is centred gets no
    // offset. Held at the top right with margins right 10 and top 5, a child moves by (-10, -5).
    switch (align)
    {
    case RELATIVE_ALIGN_NONE:
    case RELATIVE_ALIGN_PARENT_TOP_LEFT:
    case RELATIVE_LOCATION_RIGHT_OF_TOPALIGN:
    case RELATIVE_LOCATION_BELOW_LEFTALIGN:
        return SGPoint(m.left, -m.top);
    case RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL:
    case RELATIVE_LOCATION_BELOW_CENTER:
        return SGPoint(0, -m.top);
    case RELATIVE_ALIGN_PARENT_TOP_RIGHT:
    case RELATIVE_LOCATION_LEFT_OF_TOPALIGN:
    case RELATIVE_LOCATION_BELOW_RIGHTALIGN:
        return SGPoint(-m.right, -m.top);
    case RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL:
    case RELATIVE_LOCATION_RIGHT_OF_CENTER:
        return SGPoint(m.left, 0);
    case RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL:
    case RELATIVE_LOCATION_LEFT_OF_CENTER:
        return SGPoint(-m.right, 0);
    case RELATIVE_ALIGN_PARENT_LEFT_BOTTOM:
    case RELATIVE_LOCATION_ABOVE_LEFTALIGN:
    case RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN:
        return SGPoint(m.left, m.bottom);
    case RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL:
    case RELATIVE_LOCATION_ABOVE_CENTER:
        return SGPoint(0, m.bottom);
    case RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM:
    case RELATIVE_LOCATION_ABOVE_RIGHTALIGN:
    case RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN:
        return SGPoint(-m.right, m.bottom);
    default:
        return SGPoint();
    }
}

// Relies on the location aligns being consecutive in their enum, between these two ends. A
// location align outside that range would not wait for its relative widget to be placed.
bool isLocationAlign(int align)
{
    return align >= RELATIVE_LOCATION_ABOVE_LEFTALIGN &&
           align <= RELATIVE_LOCATION_BELOW_RIGHTALIGN;
}

} // namespace

// Places the children in repeated passes, because a child can depend on a sibling that comes later
// in the list. If A sits below B, B below C, and C is aligned to the layout, the order A, B, C
// takes three passes: the first places C, the second B and the third A.
void Layout::doRelativeLayout()
{
    const std::vector<Widget*> children = getWidgetChildren();
    for (Widget* child : children)
    {
        if (RelativeLayoutParameter* parameter = relativeParameterOf(child))
        {
            // The flags live in the parameters and still hold the result of the previous run;
            // without the reset, children would be skipped as already placed.
            parameter->setPlaced(false);
        }
    }
    const SGSize size = getSize();
    size_t unplaced = children.size();
    // A pass that places nothing ends the placement: the children left (a cycle of
    // references, or a widget named after itself) keep their positions.
    bool hasPlacedAny = true;
    while (unplaced > 0 && hasPlacedAny)
    {
        hasPlacedAny = false;
        for (Widget* child : children)
        {
            RelativeLayoutParameter* parameter = relativeParameterOf(child);
            if (parameter == nullptr)
            {
                // Not placeable by this layout; counted as placed so the passes end.
                --unplaced;
                hasPlacedAny = true;
                continue;
            }
            if (parameter->isPlaced())
            {
                continue;
            }
            Widget* relative = nullptr;
            // An empty name means no relative widget, so the search is skipped.
            if (parameter->getRelativeToWidgetName()[0] != '\0')
            {
                relative =
                    UIHelper::seekWidgetByRelativeName(this, parameter->getRelativeToWidgetName());
            }
            const int align = parameter->getAlign();
            // Only location aligns read the other widget's edges and have to wait for it; a parent
            // align is placed at once even when it carries a name.
            if (isLocationAlign(align) && relative != nullptr)
            {
                RelativeLayoutParameter* relativeParameter = relativeParameterOf(relative);
                // A relative widget without a relative parameter has no placed flag, so its
                // current position is used without waiting.
                if (relativeParameter != nullptr && !relativeParameter->isPlaced())
                {
                    continue;
                }
            }
            child->setPosition(alignedPosition(align, child->getAnchorPoint(), child->getSize(),
                                               size.width, size.height, relative) +
                               marginOffset(align, parameter->getMargin()));
            // Set after setPosition, so a sibling that sees the flag reads the final edges, even
            // later in the same pass.
            parameter->setPlaced(true);
            --unplaced;
            hasPlacedAny = true;
        }
    }
}

// ----- Size, drawing and hit test

void Layout::handleSizeChanged()
{
    // The content size, stencil shape and background follow the new size at once, while the child
    // placement and clipping rectangle are only marked for later. This lets several size changes
    // before a draw share one placement.
    Widget::handleSizeChanged();
    setContentSize(getSize());
    drawStencilShape();
    m_isLayoutDirty = true;
    m_isClippingRectDirty = true;
    fitBackGround();
}

bool Layout::hitTest(const SGPoint& worldPoint)
{
    // Converting the point to node space keeps the test a plain rectangle check even when the
    // layout is moved, scaled or rotated.
    const SGPoint local = convertToNodeSpace(worldPoint);
    const SGSize size = getSize();
    return SGRect(0, 0, size.width, size.height).containsPoint(local);
}

void Layout::visit()
{
    // A disabled layout draws nothing, and its children are not visited either.
    if (!isEnabled())
    {
        return;
    }
    if (!m_isClippingEnabled)
    {
        // Calls SGNode's version directly, without going through Widget's.
        SGNode::visit();
    }
    else if (m_clippingType == LAYOUT_CLIPPING_STENCIL)
    {
        stencilClippingVisit();
    }
    else
    {
        // Taken for any clipping type other than the stencil.
        scissorClippingVisit();
    }
}

const char* Layout::getDescription() const
{
    return "Layout";
}

// ----- Cloning

Widget* Layout::newInstanceForClone()
{
    // Gives the clone the right class; a subclass has to override this to be cloned as itself.
    return create();
}

void Layout::copyTypeProperties(Widget* model)
{
    // A model that is not a Layout has none of these properties, so nothing is copied from it.
    auto* layout = dynamic_cast<Layout*>(model);
    if (layout == nullptr)
    {
        return;
    }
    // Goes through the setters and does not copy the model's node pointers, so the clone never
    // shares the model's background or stencil nodes.
    setBackGroundImageScale9Enabled(layout->m_isBackGroundImageScale9);
    setBackGroundImage(layout->m_backGroundImageFile.c_str(), layout->m_backGroundImageTextureType);
    setBackGroundImageCapInsets(layout->m_backGroundImageCapInsets);
    setBackGroundColorType(layout->m_colorType);
    // The single colour and the gradient pair are both passed on, whatever colour type the model
    // uses.
    setBackGroundColor(layout->m_backGroundColor);
    setBackGroundColor(layout->m_gradientStartColor, layout->m_gradientEndColor);
    setBackGroundColorOpacity(layout->m_colorOpacity);
    setBackGroundColorVector(layout->m_gradientVector);
    // Also supplies parameters to widget children the clone already has, and marks its placement
    // dirty.
    setLayoutType(layout->m_layoutType);
    setClippingEnabled(layout->m_isClippingEnabled);
    setClippingType(layout->m_clippingType);
}

} // namespace engine2d::ui
