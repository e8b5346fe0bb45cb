#pragma once

#include "core/label_nodes/SGLabelAtlas.h"
#include "extension/ui/base/Widget.h"

#include <string>

namespace engine2d::ui
{

// The label atlas a LabelAtlas draws with: made without a texture, and drawing nothing until
// setProperty gives it its character map.
class UISGLabelAtlas : public SGLabelAtlas
{
public:
    // Autoreleased, not initialised.
    static UISGLabelAtlas* create();
    void setProperty(const char* text, const char* charMapFile, unsigned int itemWidth,
                     unsigned int itemHeight, unsigned int startCharMap);
    void draw() override;
    void updateDisplayedOpacity(uint8_t opacity) override;
};

// Text drawn from a fixed-grid character map image.
class LabelAtlas : public Widget
{
public:
    static LabelAtlas* create();

    void setProperty(const char* text, const char* charMapFile, int itemWidth, int itemHeight,
                     const char* startCharMap);
    void setStringValue(const char* text);
    const char* getStringValue();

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

    UISGLabelAtlas* m_atlasRenderer = nullptr;
    std::string m_stringValue;
    std::string m_charMapFile;
    int m_itemWidth = 0;
    int m_itemHeight = 0;
    std::string m_startCharMap;
};

} // namespace engine2d::ui
