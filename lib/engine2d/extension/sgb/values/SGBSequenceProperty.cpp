/*
 * Couples a name and a type number with a keyframe array that exists from create() on. Callers add
 * keyframes straight to that array and must keep them in time order, as nothing here sorts.
 */
#include "extension/sgb/values/SGBSequenceProperty.h"

namespace engine2d::extension
{

SGBSequenceProperty* SGBSequenceProperty::create()
{
    auto* property = new SGBSequenceProperty();
    if (!property->init())
    {
        delete property;
        return nullptr;
    }
    property->autorelease();
    return property;
}

bool SGBSequenceProperty::init()
{
    // The array comes autoreleased; the handle's reference keeps it alive.
    m_keyframes.reset(SGArray::create());
    return true;
}

const char* SGBSequenceProperty::getName() const
{
    return m_name.c_str();
}

void SGBSequenceProperty::setName(const std::string& name)
{
    m_name = name;
}

int SGBSequenceProperty::getType() const
{
    return m_type;
}

void SGBSequenceProperty::setType(int propertyKind)
{
    m_type = propertyKind;
}

SGArray* SGBSequenceProperty::getKeyframes() const
{
    return m_keyframes.get();
}

} // namespace engine2d::extension
