#pragma once

#include "extension/controls/SGControlButton.h"
#include "extension/sgb/loaders/SGControlLoader.h"

namespace engine2d::extension
{

// Makes control buttons: per-state titles, fonts, sizes, colours and background frames (the
// suffixes "|1", "|2" and "|3" name the normal, highlighted and disabled states), the zoom on
// touch, the label's anchor point and the preferred size.
class SGControlButtonLoader : public SGControlLoader
{
public:
    // A new autoreleased loader.
    static SGControlButtonLoader* loader();

protected:
    SGNode* createNode(SGNode* parent, SGBReader* reader) override;
    void applyFlagProperty(SGNode* node, SGNode* parent, const std::string& name, bool flag,
                           SGBReader* reader) override;
    void applyStringProperty(SGNode* node, SGNode* parent, const std::string& name,
                             const std::string& text, SGBReader* reader) override;
    void applyFontNameProperty(SGNode* node, SGNode* parent, const std::string& name,
                               const std::string& fontName, SGBReader* reader) override;
    void applyScaledFloatProperty(SGNode* node, SGNode* parent, const std::string& name,
                                  float value, SGBReader* reader) override;
    void applyPointProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const SGPoint& point, SGBReader* reader) override;
    void applySizeProperty(SGNode* node, SGNode* parent, const std::string& name,
                           const SGSize& size, SGBReader* reader) override;
    void applySpriteFrameProperty(SGNode* node, SGNode* parent, const std::string& name,
                                  SGSpriteFrame* frame, SGBReader* reader) override;
    void applyColorProperty(SGNode* node, SGNode* parent, const std::string& name,
                            const sgColor3B& color, SGBReader* reader) override;
};

} // namespace engine2d::extension
