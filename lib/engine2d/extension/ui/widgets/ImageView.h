#pragma once

#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d::ui
{

// Shows an image from a file or a sprite frame, as a plain sprite scaled to the widget's size
// or as a nine-slice sprite stretched to it.
class ImageView : public Widget
{
public:
    static ImageView* create();

    // Nothing for a null or empty name.
    void loadTexture(const char* file, TextureResType type = UI_TEX_TYPE_LOCAL);
    // The plain sprite's texture rectangle; nothing with nine-slice.
    void setTextureRect(const SGRect& rect);
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const;
    void setCapInsets(const SGRect& capInsets);
    const SGRect& getCapInsets() const;

    void setAnchorPoint(const SGPoint& anchorPoint) override;
    // Ignoring the size is refused while nine-slice is on.
    void ignoreContentAdaptWithSize(bool ignore) override;
    // The image's size as loaded.
    const SGSize& getContentSize() const override;
    SGNode* getVirtualRenderer() override;
    const char* getDescription() const override;

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    void updateFlippedX() override;
    void updateFlippedY() override;
    void updateRendererColor() override;
    void updateRendererOpacity() override;
    void updateRendererRGBA() override;
    Widget* newInstanceForClone() override;
    void copyTypeProperties(Widget* model) override;

private:
    void fitImage();

    bool m_isScale9 = false;
    bool m_previousIgnoreSize = true;
    SGRect m_capInsets;
    SGNode* m_imageRenderer = nullptr;
    std::string m_textureFile;
    TextureResType m_textureType = UI_TEX_TYPE_LOCAL;
    SGSize m_imageTextureSize;
};

} // namespace engine2d::ui
