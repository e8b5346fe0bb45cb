#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"

namespace gui
{

class Widget;

// An engine node that stands in for one widget, so the engine's actions can move, scale,
// rotate, tint, fade, show and hide it: each change of the node is stored as usual and
// passed on to the widget. Positions go over in design units; scale and rotation become the
// widget's local matrix about its centre. Holds the widget; when the node goes, the widget
// keeps a copy of the matrix it was given.
class ActionNode : public engine2d::SGNode
{
public:
    explicit ActionNode(Widget* widget);
    ~ActionNode() override;

    // Autoreleased; null for a null widget. Starts at the widget's design position.
    static ActionNode* create(Widget* widget);

    void setPosition(const engine2d::SGPoint& position) override;
    void setPosition(float x, float y) override;
    void setPositionX(float x) override;
    void setPositionY(float y) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setScaleXY(float scaleX, float scaleY) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;
    void setVisible(bool visible) override;
    bool isVisible() const override;
    // The widget's colour with alpha 255.
    void setColor(const engine2d::sgColor3B& color) override;
    // The widget's colour without its alpha.
    const engine2d::sgColor3B& getColor() const override;
    // The widget colour's alpha alone.
    void setOpacity(uint8_t opacity) override;
    uint8_t getOpacity() const override;

    Widget* getWidget() const
    {
        return m_widget.get();
    }
    const float* getCombinedMatrix() const
    {
        return m_combined;
    }

private:
    void applyScale();
    void applyRotation();
    void applyCombined();
    // The widget's centre in absolute screen units.
    void getCentre(float& x, float& y) const;

    engine2d::Retained<Widget> m_widget;
    float m_scale[16];
    float m_rotation[16];
    float m_combined[16];
    mutable engine2d::sgColor3B m_widgetColor;
};

} // namespace gui
