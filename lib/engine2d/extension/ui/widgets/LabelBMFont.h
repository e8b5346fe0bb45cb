#pragma once

#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d
{
class SGLabelBMFont;
}

namespace engine2d::ui
{

// Text in a bitmap font described by a ".fnt" file; text set before the font shows once the
// font is set.
class LabelBMFont : public Widget
{
public:
    static LabelBMFont* create();

    // Nothing for a null or empty name.
    void setFntFile(const char* file);
    void setText(const char* text);
    const char* getStringValue() const;

    void setAnchorPoint(const SGPoint& anchorPoint) override;
    const SGSize& getContentSize() const override;
    SGNode* getVirtualRenderer() override;
    const char* getDescription() const override;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void updateRendererColor() override;
    void updateRendererOpacity() override;
    void updateRendererRGBA() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

private:
    void fitLabel();

    SGLabelBMFont* m_fontRenderer = nullptr;
    bool m_isFntFileSet = false;
    std::string m_fntFile;
    std::string m_stringValue;
};

} // namespace engine2d::ui
