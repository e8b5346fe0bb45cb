/*
 * Creates, clones and copies the placement data a layout reads from its children. The static
 * create() functions hand out autoreleased objects, so a caller that keeps one must retain it.
 * Cloning runs in two virtual steps: newInstanceForClone picks the concrete class, then copyFrom
 * fills in the values, and each subclass overrides both.
 */
#include "extension/ui/base/LayoutParameter.h"

namespace engine2d::ui
{

namespace
{

template <typename T> T* createAutoreleased(T* object)
{
    object->autorelease();
    return object;
}

} // namespace

LayoutParameter* LayoutParameter::create()
{
    return createAutoreleased(new LayoutParameter());
}

void LayoutParameter::setMargin(const Margin& margin)
{
    m_margin = margin;
}

const Margin& LayoutParameter::getMargin() const
{
    return m_margin;
}

LayoutParameterType LayoutParameter::getLayoutType() const
{
    return m_type;
}

// Neither step names a concrete class, so a subclass that adds fields has to extend both
// overrides; without its own newInstanceForClone the copy would be of the parent class.
LayoutParameter* LayoutParameter::clone()
{
    LayoutParameter* copy = newInstanceForClone();
    copy->copyFrom(this);
    return copy;
}

LayoutParameter* LayoutParameter::newInstanceForClone()
{
    return create();
}

// A null model leaves the target unchanged.
void LayoutParameter::copyFrom(LayoutParameter* model)
{
    if (model != nullptr)
    {
        m_margin = model->m_margin;
    }
}

LinearLayoutParameter* LinearLayoutParameter::create()
{
    return createAutoreleased(new LinearLayoutParameter());
}

void LinearLayoutParameter::setGravity(LinearGravity gravity)
{
    m_gravity = gravity;
}

LinearGravity LinearLayoutParameter::getGravity() const
{
    return m_gravity;
}

LayoutParameter* LinearLayoutParameter::newInstanceForClone()
{
    return create();
}

void LinearLayoutParameter::copyFrom(LayoutParameter* model)
{
    LayoutParameter::copyFrom(model);
    // The cast yields null for a null model or another parameter class, so a relative model passes
    // on its margin and leaves the gravity as it was.
    if (auto* linear = dynamic_cast<LinearLayoutParameter*>(model))
    {
        m_gravity = linear->m_gravity;
    }
}

RelativeLayoutParameter* RelativeLayoutParameter::create()
{
    return createAutoreleased(new RelativeLayoutParameter());
}

void RelativeLayoutParameter::setAlign(RelativeAlign align)
{
    m_align = align;
}

RelativeAlign RelativeLayoutParameter::getAlign() const
{
    return m_align;
}

// Null is stored as an empty string, because assigning a null pointer to std::string is undefined.
void RelativeLayoutParameter::setRelativeToWidgetName(const char* name)
{
    m_relativeToWidgetName = name != nullptr ? name : "";
}

// The pointer belongs to the member string and may dangle once the name is set again or this
// parameter is destroyed.
const char* RelativeLayoutParameter::getRelativeToWidgetName() const
{
    return m_relativeToWidgetName.c_str();
}

void RelativeLayoutParameter::setRelativeName(const char* name)
{
    m_relativeName = name != nullptr ? name : "";
}

const char* RelativeLayoutParameter::getRelativeName() const
{
    return m_relativeName.c_str();
}

void RelativeLayoutParameter::setPlaced(bool placed)
{
    m_isPlaced = placed;
}

bool RelativeLayoutParameter::isPlaced() const
{
    return m_isPlaced;
}

LayoutParameter* RelativeLayoutParameter::newInstanceForClone()
{
    return create();
}

void RelativeLayoutParameter::copyFrom(LayoutParameter* model)
{
    LayoutParameter::copyFrom(model);
    // m_isPlaced is not copied: a fresh clone starts unplaced, and an existing target keeps its
    // own flag.
    if (auto* relative = dynamic_cast<RelativeLayoutParameter*>(model))
    {
        m_align = relative->m_align;
        m_relativeToWidgetName = relative->m_relativeToWidgetName;
        m_relativeName = relative->m_relativeName;
    }
}

} // namespace engine2d::ui
