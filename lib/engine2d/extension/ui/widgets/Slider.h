#pragma once

#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d
{
class SGSprite;
}

namespace engine2d::ui
{

enum SliderEventType
{
    SLIDER_PERCENTCHANGED = 0,
};

// A bar with a filled part and a ball that a touch drags: the position along the bar is a
// whole percent, reported on every touch and move.
class Slider : public Widget
{
public:
    static Slider* create();
    bool init() override;

    // Each ignores a null or empty name.
    void loadBarTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadProgressBarTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextures(const char* normal, const char* pressed, const char* disabled,
                              TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureNormal(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTexturePressed(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void loadSlidBallTextureDisabled(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const SGRect& capInsets);
    void setCapInsetsBarRenderer(const SGRect& capInsets);
    void setCapInsetProgressBarRebderer(const SGRect& capInsets);
    const SGRect& getCapInsetBarRenderer() const;
    const SGRect& getCapInsetProgressBarRebderer() const;
    // Limited to 0 … 100.
    void setPercent(int percent);
    int getPercent() const;
    // The whole percent under a node-space x; 0 while the bar has no length.
    int percentForPosition(float x) const;
    // Events SliderEventType; the target is not retained.
    void addEventListenerSlider(SGObject* target, SEL_WidgetEvent selector);

    bool onTouchBegan(SGTouch* touch, SGEvent* event) override;
    // Moves the ball and reports; no focus change, no report to ancestors, no touch event.
    void onTouchMoved(SGTouch* touch, SGEvent* event) override;
    void ignoreContentAdaptWithSize(bool ignore) override;
    const SGSize& getContentSize() const override;
    SGNode* getVirtualRenderer() override;
    const char* getDescription() const override;

    SGNode* getBarRenderer() const;
    SGNode* getProgressBarRenderer() const;
    SGNode* getBallRenderer() const;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void showNormalState() override;
    void showPressedState() override;
    void showDisabledState() override;
    void updateRendererColor() override;
    void updateRendererOpacity() override;
    void updateRendererRGBA() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

private:
    void fitBar();
    void fitProgressBar();
    void loadBall(SGSprite* ball, std::string& storedFile, TextureResType& storedType,
                  const char* file, TextureResType type);
    void reportPercent();

    SGNode* m_barRenderer = nullptr;
    SGNode* m_progressBarRenderer = nullptr;
    // The bar image's own size, taken before a nine-slice bar is stretched to the widget.
    SGSize m_barTextureSize;
    SGSize m_progressBarTextureSize;
    SGSprite* m_ballNormal = nullptr;
    SGSprite* m_ballPressed = nullptr;
    SGSprite* m_ballDisabled = nullptr;
    SGNode* m_ballRenderer = nullptr;
    float m_barLength = 0.0f;
    int m_percent = 0;
    bool m_isScale9 = false;
    bool m_previousIgnoreSize = true;
    std::string m_barFile;
    std::string m_progressBarFile;
    std::string m_ballNormalFile;
    std::string m_ballPressedFile;
    std::string m_ballDisabledFile;
    SGRect m_barCapInsets;
    SGRect m_progressBarCapInsets;
    EventListener m_listener;
    TextureResType m_barType = UI_TEX_TYPE_LOCAL;
    TextureResType m_progressBarType = UI_TEX_TYPE_LOCAL;
    TextureResType m_ballNormalType = UI_TEX_TYPE_LOCAL;
    TextureResType m_ballPressedType = UI_TEX_TYPE_LOCAL;
    TextureResType m_ballDisabledType = UI_TEX_TYPE_LOCAL;
};

} // namespace engine2d::ui
