#pragma once

#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d::ui
{

enum LoadingBarType
{
    LoadingBarTypeLeft = 0,
    LoadingBarTypeRight = 1,
};

// A progress bar showing a percentage of an image, growing from the left or the right.
class LoadingBar : public Widget
{
public:
    static LoadingBar* create();

    void setDirection(int direction);
    int getDirection() const;
    // Nothing for a null or empty name.
    void loadTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const SGRect& capInsets);
    const SGRect& getCapInsets() const;
    // 0 to 100; others, and any value while the bar has no length, change nothing.
    void setPercent(int percent);
    int getPercent() const;

    void ignoreContentAdaptWithSize(bool ignore) override;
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
    void fitBar();
    // Cuts the bar to the stored percent once it has a length.
    void showPercent();
    // Anchor and mirroring of the renderer by direction.
    void orientRenderer();

    int m_direction = LoadingBarTypeLeft;
    int m_percent = 100;
    float m_totalLength = 0.0f;
    SGNode* m_barRenderer = nullptr;
    TextureResType m_textureType = UI_TEX_TYPE_LOCAL;
    SGSize m_barTextureSize;
    bool m_isScale9 = false;
    bool m_previousIgnoreSize = true;
    SGRect m_capInsets;
    std::string m_textureFile;
};

} // namespace engine2d::ui
