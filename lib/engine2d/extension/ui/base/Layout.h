#pragma once

#include "core/base/Retained.h"
#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d
{
class SGDrawNode;
class SGLayerColor;
class SGLayerGradient;
} // namespace engine2d

namespace engine2d::ui
{

enum LayoutType
{
    LAYOUT_ABSOLUTE = 0,
    LAYOUT_LINEAR_VERTICAL = 1,
    LAYOUT_LINEAR_HORIZONTAL = 2,
    LAYOUT_RELATIVE = 3,
};

enum LayoutBackGroundColorType
{
    LAYOUT_COLOR_NONE = 0,
    LAYOUT_COLOR_SOLID = 1,
    LAYOUT_COLOR_GRADIENT = 2,
};

enum LayoutClippingType
{
    LAYOUT_CLIPPING_STENCIL = 0,
    LAYOUT_CLIPPING_SCISSOR = 1,
};

// The container widget: places its widget children (absolute, in a vertical or horizontal
// line, or relative to its edges and to named siblings) by their layout parameters, draws an
// optional image and colour background below them, and can clip its content to its
// rectangle with the stencil buffer or the scissor box. Its node content size is its size and
// its anchor point starts at (0, 0).
class Layout : public Widget
{
public:
    Layout();
    ~Layout() override;

    static Layout* create();
    bool init() override;

    void addChild(SGNode* child) override;
    void addChild(SGNode* child, int zOrder) override;
    void addChild(SGNode* child, int zOrder, int tag) override;
    void removeChild(SGNode* child) override;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    // Sorts, then places the children when the placement is dirty.
    void sortAllChildren() override;
    void onEnter() override;
    void onExit() override;
    void visit() override;
    // The rectangle (0, 0) to the size in node space, edges included.
    bool hitTest(const SGPoint& worldPoint) override;
    const char* getDescription() const override;

    // ----- Placement
    virtual void setLayoutType(LayoutType type);
    virtual LayoutType getLayoutType() const;
    // Marks the placement dirty: it runs at the next draw.
    void requestDoLayout();
    virtual void doLayout();

    // ----- Background
    void setBackGroundImage(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const;
    void setBackGroundImageCapInsets(const SGRect& capInsets);
    const SGRect& getBackGroundImageCapInsets() const;
    void removeBackGroundImage();
    const SGSize& getBackGroundImageTextureSize() const;
    void setBackGroundImageColor(const sgColor3B& color);
    const sgColor3B& getBackGroundImageColor() const;
    void setBackGroundImageOpacity(uint8_t opacity);
    uint8_t getBackGroundImageOpacity() const;
    // Null while there is none.
    SGNode* getBackGroundImage() const;
    void setBackGroundColorType(LayoutBackGroundColorType type);
    LayoutBackGroundColorType getBackGroundColorType() const;
    void setBackGroundColor(const sgColor3B& color);
    const sgColor3B& getBackGroundColor() const;
    void setBackGroundColor(const sgColor3B& startColor, const sgColor3B& endColor);
    const sgColor3B& getBackGroundStartColor() const;
    const sgColor3B& getBackGroundEndColor() const;
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const;
    void setBackGroundColorVector(const SGPoint& vector);
    const SGPoint& getBackGroundColorVector() const;
    // Null while the colour type does not use them.
    SGLayerColor* getBackGroundColorLayer() const;
    SGLayerGradient* getBackGroundGradientLayer() const;

    // ----- Clipping
    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() const;
    void setClippingType(LayoutClippingType type);
    LayoutClippingType getClippingType() const;
    // The stencil shape; exists only while stencil clipping is enabled.
    SGDrawNode* getClippingStencil() const;
    // The scissor box in world points (recomputed when the layout entered or changed size).
    const SGRect& getClippingRect();

protected:
    void handleSizeChanged() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

    // Gives the child the layout parameter the layout type needs when it has none.
    void supplyLayoutParameter(Widget* child);
    void clearLayoutDirty();

private:
    void doLinearVerticalLayout();
    void doLinearHorizontalLayout();
    void doRelativeLayout();
    void stencilClippingVisit();
    void scissorClippingVisit();
    void drawStencilShape();
    void addBackGroundImageRenderer();
    void fitBackGround();

    bool m_isClippingEnabled = false;
    bool m_isBackGroundImageScale9 = false;
    SGNode* m_backGroundImage = nullptr;
    std::string m_backGroundImageFile;
    SGRect m_backGroundImageCapInsets;
    LayoutBackGroundColorType m_colorType = LAYOUT_COLOR_NONE;
    TextureResType m_backGroundImageTextureType = UI_TEX_TYPE_LOCAL;
    SGLayerColor* m_colorLayer = nullptr;
    SGLayerGradient* m_gradientLayer = nullptr;
    sgColor3B m_backGroundColor = {255, 255, 255};
    sgColor3B m_gradientStartColor = {255, 255, 255};
    sgColor3B m_gradientEndColor = {255, 255, 255};
    SGPoint m_gradientVector = SGPoint(0, -1);
    uint8_t m_colorOpacity = 255;
    SGSize m_backGroundImageTextureSize;
    LayoutType m_layoutType = LAYOUT_ABSOLUTE;
    LayoutClippingType m_clippingType = LAYOUT_CLIPPING_STENCIL;
    Retained<SGDrawNode> m_clippingStencil;
    bool m_handlesScissor = false;
    SGRect m_clippingRect;
    Layout* m_clippingParent = nullptr;
    bool m_isLayoutDirty = true;
    bool m_isClippingRectDirty = true;
    sgColor3B m_backGroundImageColor = {255, 255, 255};
    uint8_t m_backGroundImageOpacity = 255;
};

} // namespace engine2d::ui
