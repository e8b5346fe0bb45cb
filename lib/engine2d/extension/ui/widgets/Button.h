#pragma once

#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d
{
class SGLabelTTF;
}

namespace engine2d::ui
{

// A push button: one image per look (normal, pressed, disabled), plain sprites scaled to the
// button or nine-slice sprites stretched to it, and a centred title. Pressed without a
// pressed image it enlarges (or greys) its normal image; with the pressed action it zooms.
class Button : public Widget
{
public:
    static Button* create();
    bool init() override;

    void loadTextures(const char* normal, const char* pressed, const char* disabled,
                      TextureResType type = UI_TEX_TYPE_LOCAL);
    // Each ignores a null or empty name.
    void loadTextureNormal(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTexturePressed(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadTextureDisabled(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    virtual void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const SGRect& capInsets);
    void setCapInsetsNormalRenderer(const SGRect& capInsets);
    void setCapInsetsPressedRenderer(const SGRect& capInsets);
    void setCapInsetsDisabledRenderer(const SGRect& capInsets);
    const SGRect& getCapInsetNormalRenderer() const;
    const SGRect& getCapInsetPressedRenderer() const;
    const SGRect& getCapInsetDisabledRenderer() const;
    void setPressedActionEnabled(bool enabled);
    void setTitleText(const char* text);
    const char* getTitleText() const;
    void setTitleColor(const sgColor3B& color);
    const sgColor3B& getTitleColor() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const char* name);
    const char* getTitleFontName() const;

    void setAnchorPoint(const SGPoint& anchorPoint) override;
    // Ignoring the size is refused while nine-slice is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    // The normal image's size.
    const SGSize& getContentSize() const override;
    // The renderer of the look in force; null for the style BRIGHT_NONE.
    SGNode* getVirtualRenderer() override;
    const char* getDescription() const override;

    // Renderers by look, for inspection.
    SGNode* getNormalRenderer() const;
    SGNode* getPressedRenderer() const;
    SGNode* getDisabledRenderer() const;
    SGLabelTTF* getTitleRenderer() const;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void showNormalState() override;
    void showPressedState() override;
    void showDisabledState() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    void updateRendererColor() override;
    void updateRendererOpacity() override;
    void updateRendererRGBA() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

private:
    // What the button keeps per look.
    struct Look
    {
        SGNode* renderer = nullptr;
        std::string file;
        SGRect capInsets;
        TextureResType type = UI_TEX_TYPE_LOCAL;
        SGSize textureSize;
        bool isLoaded = false;
    };

    void loadLook(Look& look, const char* file, TextureResType type);
    void setLookCapInsets(Look& look, const SGRect& capInsets);
    // Fits the look's renderer to the button; returns the scales it set.
    SGPoint fitLook(Look& look, bool resizesButton);
    void fitLooks();

    Look m_normal;
    Look m_pressed;
    Look m_disabled;
    SGLabelTTF* m_titleRenderer = nullptr;
    bool m_previousIgnoreSize = true;
    bool m_isScale9 = false;
    bool m_isPressedActionEnabled = false;
    sgColor3B m_titleColor = {255, 255, 255};
    float m_normalScaleX = 1.0f;
    float m_normalScaleY = 1.0f;
    float m_pressedScaleX = 1.0f;
    float m_pressedScaleY = 1.0f;
};

} // namespace engine2d::ui
