#pragma once

#include "core/text/font_definition.h"
#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d
{
class SGLabelTTF;
}

namespace engine2d::ui
{

// Text in a system font, fitted to the widget's size; it can grow while pressed.
class Label : public Widget
{
public:
    static Label* create();

    void setText(const char* text);
    const char* getStringValue();
    // In bytes.
    int getStringLength();
    void setFontSize(int size);
    int getFontSize() const;
    void setFontName(const char* name);
    const char* getFontName() const;
    void setTouchScaleChangeEnabled(bool enabled);
    bool isTouchScaleChangeEnabled() const;
    // The box the text wraps in, kept through size changes; (0, 0) lets it follow the
    // widget's size, or leaves it unbounded while the label ignores its size.
    void setTextAreaSize(const SGSize& size);
    const SGSize& getTextAreaSize() const;
    void setTextHorizontalAlignment(SGTextAlignment alignment);
    SGTextAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(SGVerticalTextAlignment alignment);
    SGVerticalTextAlignment getTextVerticalAlignment() const;

    void setAnchorPoint(const SGPoint& anchorPoint) override;
    const SGSize& getContentSize() const override;
    SGNode* getVirtualRenderer() override;
    const char* getDescription() const override;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void showNormalState() override;
    void showPressedState() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    void updateRendererColor() override;
    void updateRendererOpacity() override;
    void updateRendererRGBA() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

private:
    void fitLabel();

    bool m_isTouchScaleChangeEnabled = false;
    float m_normalScaleX = 1.0f;
    float m_normalScaleY = 1.0f;
    std::string m_fontName = "Thonburi";
    int m_fontSize = 10;
    float m_selectedScaleOffset = 0.5f;
    SGSize m_textAreaSize;
    SGLabelTTF* m_labelRenderer = nullptr;
};

} // namespace engine2d::ui
