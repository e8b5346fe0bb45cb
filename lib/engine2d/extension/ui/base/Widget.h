#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"
#include "extension/ui/base/EventListener.h"
#include "extension/ui/base/LayoutParameter.h"
#include "extension/ui/base/ui_types.h"

#include <map>
#include <string>
#include <vector>

namespace engine2d
{
class SGArray;
class SGTouch;
class SGEvent;
} // namespace engine2d

namespace engine2d::ui
{

// Base of the editor-style widgets: a node with a second list of children that holds only
// widgets (renderers and attached plain nodes are node children only), a layout size apart
// from the node's content size (points or fractions of the parent's size), the states
// enabled, bright and focused, layout parameters by type, cloning, and the touch phases the
// touch group feeds it. Renderers of subclasses sit at z order -1 and tag -1. Main thread.
class Widget : public SGNode
{
public:
    Widget();
    ~Widget() override;

    // Autoreleased; null when init fails.
    static Widget* create();
    bool init() override;

    // ----- Widget children (widgets only) and attached nodes
    // A plain node is refused with a log line: attach it with addNode.
    void addChild(SGNode* child) override;
    void addChild(SGNode* child, int zOrder) override;
    void addChild(SGNode* child, int zOrder, int tag) override;
    // The first widget child with the tag; null when none.
    SGNode* getChildByTag(int tag) const override;
    // The widget children only.
    SGArray* getChildren() const override;
    unsigned int getChildrenCount() const override;
    void removeFromParent() override;
    void removeFromParentAndCleanup(bool cleanup) override;
    void removeChild(SGNode* child) override;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeChildByTag(int tag, bool cleanup) override;
    // Removes the widget children; renderers and attached nodes stay.
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void sortAllChildren() override;

    // The widget children in list order, as a copy that stays valid while the list changes.
    std::vector<Widget*> getWidgetChildren() const;
    virtual Widget* getChildByName(const char* name);
    virtual void addNode(SGNode* node);
    virtual void addNode(SGNode* node, int zOrder);
    virtual void addNode(SGNode* node, int zOrder, int tag);
    virtual SGNode* getNodeByTag(int tag);
    virtual SGArray* getNodes();
    virtual void removeNode(SGNode* node);
    virtual void removeNodeByTag(int tag);
    virtual void removeAllNodes();

    // ----- Life cycle and drawing
    void onEnter() override;
    void onExit() override;
    // Nothing, neither the widget nor anything below it, while it is disabled.
    void visit() override;

    // ----- States
    // The whole widget subtree follows.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const;
    void setBright(bool bright);
    bool isBright() const;
    void setBrightStyle(int style);
    int getBrightStyle() const;
    void setFocused(bool focused);
    bool isFocused() const;
    // The widget's own flag only: touches come through a touch group, not the scene.
    void setTouchEnabled(bool enabled) override;
    bool isTouchEnabled() const override;

    // ----- Size and position
    virtual void setSize(const SGSize& size);
    virtual void setSizePercent(const SGPoint& percent);
    virtual const SGSize& getLayoutSize();
    const SGSize& getSize() const;
    const SGSize& getCustomSize() const;
    const SGPoint& getSizePercent() const;
    void setSizeType(SizeType type);
    SizeType getSizeType() const;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const;
    // The size here; subclasses with a renderer answer the renderer's size.
    const SGSize& getContentSize() const override;
    using SGNode::setPosition;
    void setPosition(const SGPoint& position) override;
    void setPositionPercent(const SGPoint& percent);
    const SGPoint& getPositionPercent() const;
    void setPositionType(PositionType type);
    PositionType getPositionType() const;
    // Takes the parent's layout size (a root widget without parent keeps its values).
    void updateSizeAndPosition();
    void updateSizeAndPosition(const SGSize& parentSize);
    float getLeftInParent();
    float getBottomInParent();
    float getRightInParent();
    float getTopInParent();
    SGPoint getWorldPosition();

    // ----- Layout parameters, stored by type
    // Null is ignored.
    void setLayoutParameter(LayoutParameter* parameter);
    LayoutParameter* getLayoutParameter(LayoutParameterType type) const;

    // ----- Identity and look
    void setName(const char* name);
    const char* getName() const;
    WidgetType getWidgetType() const;
    void setActionTag(int tag);
    int getActionTag() const;
    virtual const char* getDescription() const;
    void setColor(const sgColor3B& color) override;
    const sgColor3B& getColor() const override;
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;
    virtual void setFlipX(bool flipX);
    virtual bool isFlipX() const;
    virtual void setFlipY(bool flipY);
    virtual bool isFlipY() const;
    // The node that draws the content: the widget itself here.
    virtual SGNode* getVirtualRenderer();
    // Retained; kept for the script bindings' listener objects.
    virtual SGObject* getScriptListenerHolder() const;
    virtual void setScriptListenerHolder(SGObject* holder);

    // ----- Cloning
    // A new widget of the same kind with the same properties and cloned children;
    // autoreleased.
    Widget* clone();

    // ----- Touch
    virtual bool hitTest(const SGPoint& worldPoint);
    // Whether the point lies inside every clipping layout above the widget.
    bool clippingParentAreaContainPoint(const SGPoint& worldPoint);
    virtual bool onTouchBegan(SGTouch* touch, SGEvent* event);
    virtual void onTouchMoved(SGTouch* touch, SGEvent* event);
    virtual void onTouchEnded(SGTouch* touch, SGEvent* event);
    virtual void onTouchCancelled(SGTouch* touch, SGEvent* event);
    // A descendant reports a touch phase (TouchPhase); the base passes it up.
    virtual void checkChildInfo(int phase, Widget* sender, const SGPoint& worldPoint);
    // The target is not retained and must outlive the registration.
    void addTouchEventListener(SGObject* target, SEL_WidgetEvent selector);
    const SGPoint& getTouchStartPos() const;
    const SGPoint& getTouchMovePos() const;
    const SGPoint& getTouchEndPos() const;
    bool isHit() const;
    virtual void didNotSelectSelf();

protected:
    // Hooks for subclasses; nothing here.
    virtual void handleSizeChanged();
    virtual void createRenderers();
    virtual void showNormalState();
    virtual void showPressedState();
    virtual void showDisabledState();
    virtual void updateRendererColor();
    virtual void updateRendererOpacity();
    virtual void updateRendererRGBA();
    virtual void updateFlippedX();
    virtual void updateFlippedY();
    virtual Widget* newInstanceForClone();
    virtual void copyTypeProperties(Widget* model);
    virtual void cloneChildrenFrom(Widget* model);

    void copyCommonProperties(Widget* model);
    // For widgets with a nine-slice mode. Switching it on turns ignoring the size off and
    // keeps the earlier setting in previousIgnoreSize; switching it off restores that setting.
    void applyScale9SizeMode(bool isScale9Enabled, bool& previousIgnoreSize);
    // Their ignoreContentAdaptWithSize: ignoring is refused while nine-slice is on.
    void ignoreContentAdaptWithSizeUnlessScale9(bool ignore, bool isScale9Enabled,
                                                bool& previousIgnoreSize);
    void applyColorToRenderer(SGNode* renderer);
    void applyOpacityToRenderer(SGNode* renderer);
    void applyColorAndOpacityToRenderer(SGNode* renderer);
    void reapplyAnchorPoint();
    // Scale x and y that stretch content of the given size to the widget's size; (1, 1)
    // for content without area.
    void scaleRendererToSize(SGNode* renderer, const SGSize& contentSize);
    // The parent widget's size, else the parent node's content size; (0, 0) without parent.
    SGSize parentSize() const;
    Widget* getWidgetParent() const;
    void reportToParent(int phase, const SGPoint& worldPoint);

    void sendTouchBegan();
    void sendTouchMoved();
    void sendTouchEnded();
    void sendTouchCanceled();

    void setWidgetType(WidgetType type);
    void setTouchStartPos(const SGPoint& point);
    void setTouchMovePos(const SGPoint& point);
    void setTouchEndPos(const SGPoint& point);
    // Sets the size field alone (no handleSizeChanged).
    void setSizeValue(const SGSize& size);

private:
    bool m_isEnabled = true;
    bool m_isBright = true;
    bool m_isTouchEnabled = false;
    bool m_isFocused = false;
    int m_brightStyle = BRIGHT_NONE;
    SGPoint m_touchStartPos;
    SGPoint m_touchMovePos;
    SGPoint m_touchEndPos;
    EventListener m_touchListener;
    std::string m_name = "default";
    WidgetType m_widgetType = WidgetTypeWidget;
    int m_actionTag = 0;
    SGSize m_size;
    SGSize m_customSize;
    bool m_isIgnoreSize = false;
    SizeType m_sizeType = SIZE_ABSOLUTE;
    SGPoint m_sizePercent;
    PositionType m_positionType = POSITION_ABSOLUTE;
    SGPoint m_positionPercent;
    bool m_isHit = false;
    Retained<SGArray> m_widgetChildren;
    std::map<int, Retained<LayoutParameter>> m_layoutParameters;
    Retained<SGArray> m_nodes;
    sgColor3B m_color = {255, 255, 255};
    uint8_t m_opacity = 255;
    bool m_isFlippedX = false;
    bool m_isFlippedY = false;
    Retained<SGObject> m_scriptListenerHolder;
};

} // namespace engine2d::ui
