#pragma once

#include "core/base/sg_color.h"
#include "core/menu_nodes/SGMenuItem.h"

namespace engine2d
{

// A menu item showing a label (any node that is also an SGLabelProtocol): it zooms to 1.2
// times its scale while pressed and greys the label while disabled.
class SGMenuItemLabel : public SGMenuItem
{
public:
    SGMenuItemLabel();
    ~SGMenuItemLabel() override;

    // Autoreleased.
    static SGMenuItemLabel* create(SGNode* label);
    static SGMenuItemLabel* create(SGNode* label, SGObject* target, SEL_MenuHandler handler);

    bool initWithLabel(SGNode* label, SGObject* target, SEL_MenuHandler handler);

    // Sets the label's text and takes its size.
    void setString(const char* text);

    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

    virtual const sgColor3B& getDisabledColor() const;
    virtual void setDisabledColor(const sgColor3B& color);
    virtual SGNode* getLabel() const;
    // The label becomes a child anchored at its bottom left, and the item takes its size.
    virtual void setLabel(SGNode* label);

private:
    sgColor3B m_disabledColor;
    SGNode* m_label = nullptr;
    sgColor3B m_colorBackup = kSGColorWhite;
    float m_originalScale = 1.0f;
};

} // namespace engine2d
