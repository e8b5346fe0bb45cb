#pragma once

#include "core/base/SGObject.h"

#include <string>

namespace engine2d::ui
{

enum LayoutParameterType
{
    LAYOUT_PARAMETER_NONE = 0,
    LAYOUT_PARAMETER_LINEAR = 1,
    LAYOUT_PARAMETER_RELATIVE = 2,
};

enum LinearGravity
{
    LINEAR_GRAVITY_NONE = 0,
    LINEAR_GRAVITY_LEFT = 1,
    LINEAR_GRAVITY_TOP = 2,
    LINEAR_GRAVITY_RIGHT = 3,
    LINEAR_GRAVITY_BOTTOM = 4,
    LINEAR_GRAVITY_CENTER_VERTICAL = 5,
    LINEAR_GRAVITY_CENTER_HORIZONTAL = 6,
};

enum RelativeAlign
{
    RELATIVE_ALIGN_NONE = 0,
    RELATIVE_ALIGN_PARENT_TOP_LEFT = 1,
    RELATIVE_ALIGN_PARENT_TOP_CENTER_HORIZONTAL = 2,
    RELATIVE_ALIGN_PARENT_TOP_RIGHT = 3,
    RELATIVE_ALIGN_PARENT_LEFT_CENTER_VERTICAL = 4,
    RELATIVE_CENTER_IN_PARENT = 5,
    RELATIVE_ALIGN_PARENT_RIGHT_CENTER_VERTICAL = 6,
    RELATIVE_ALIGN_PARENT_LEFT_BOTTOM = 7,
    RELATIVE_ALIGN_PARENT_BOTTOM_CENTER_HORIZONTAL = 8,
    RELATIVE_ALIGN_PARENT_RIGHT_BOTTOM = 9,
    RELATIVE_LOCATION_ABOVE_LEFTALIGN = 10,
    RELATIVE_LOCATION_ABOVE_CENTER = 11,
    RELATIVE_LOCATION_ABOVE_RIGHTALIGN = 12,
    RELATIVE_LOCATION_LEFT_OF_TOPALIGN = 13,
    RELATIVE_LOCATION_LEFT_OF_CENTER = 14,
    RELATIVE_LOCATION_LEFT_OF_BOTTOMALIGN = 15,
    RELATIVE_LOCATION_RIGHT_OF_TOPALIGN = 16,
    RELATIVE_LOCATION_RIGHT_OF_CENTER = 17,
    RELATIVE_LOCATION_RIGHT_OF_BOTTOMALIGN = 18,
    RELATIVE_LOCATION_BELOW_LEFTALIGN = 19,
    RELATIVE_LOCATION_BELOW_CENTER = 20,
    RELATIVE_LOCATION_BELOW_RIGHTALIGN = 21,
};

// Space kept around a widget by its parent layout, in points.
struct Margin
{
    Margin() = default;
    Margin(float leftValue, float topValue, float rightValue, float bottomValue)
        : left(leftValue), top(topValue), right(rightValue), bottom(bottomValue)
    {
    }

    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

// What a layout reads from a child when placing it: a margin, and in the subclasses a gravity
// or an alignment. A widget keeps at most one per type.
class LayoutParameter : public SGObject
{
public:
    // Autoreleased.
    static LayoutParameter* create();

    void setMargin(const Margin& margin);
    const Margin& getMargin() const;
    LayoutParameterType getLayoutType() const;

    // A new, independent parameter of the same class with the same values (the relative
    // placed flag aside); autoreleased.
    LayoutParameter* clone();
    // An empty parameter of this class; autoreleased.
    virtual LayoutParameter* newInstanceForClone();
    // The margin from any parameter; the class's own fields from one of the same class.
    virtual void copyFrom(LayoutParameter* model);

    // Public for scripts, which construct parameters themselves; create() autoreleases.
    explicit LayoutParameter(LayoutParameterType type = LAYOUT_PARAMETER_NONE) : m_type(type)
    {
    }

private:
    Margin m_margin;
    LayoutParameterType m_type;
};

class LinearLayoutParameter : public LayoutParameter
{
public:
    static LinearLayoutParameter* create();

    void setGravity(LinearGravity gravity);
    LinearGravity getGravity() const;

    LayoutParameter* newInstanceForClone() override;
    void copyFrom(LayoutParameter* model) override;

    LinearLayoutParameter() : LayoutParameter(LAYOUT_PARAMETER_LINEAR)
    {
    }

private:
    LinearGravity m_gravity = LINEAR_GRAVITY_NONE;
};

class RelativeLayoutParameter : public LayoutParameter
{
public:
    static RelativeLayoutParameter* create();

    void setAlign(RelativeAlign align);
    RelativeAlign getAlign() const;
    // The relative name of the sibling this widget is placed against.
    void setRelativeToWidgetName(const char* name);
    const char* getRelativeToWidgetName() const;
    // The name under which siblings refer to this widget.
    void setRelativeName(const char* name);
    const char* getRelativeName() const;
    // Used by the relative layout pass.
    void setPlaced(bool placed);
    bool isPlaced() const;

    LayoutParameter* newInstanceForClone() override;
    void copyFrom(LayoutParameter* model) override;

    RelativeLayoutParameter() : LayoutParameter(LAYOUT_PARAMETER_RELATIVE)
    {
    }

private:
    RelativeAlign m_align = RELATIVE_ALIGN_NONE;
    std::string m_relativeToWidgetName;
    std::string m_relativeName;
    bool m_isPlaced = false;
};

} // namespace engine2d::ui
