/*
 * Stores a bridge argument or result as a type tag beside one double, one object pointer and one
 * message. The factories set the field their type uses and leave the others at zero, null or
 * empty, so each getter can read its field without looking at the tag.
 */
#include "scripting/lua/bridge/BridgeValue.h"

namespace engine2d
{

BridgeValue::BridgeValue(Type type, double number, SGObject* object)
    : m_type(type), m_number(number), m_object(object)
{
}

BridgeValue BridgeValue::makeBool(bool value)
{
    return BridgeValue(Type::kBool, value ? 1.0 : 0.0, nullptr);
}

BridgeValue BridgeValue::makeInt(int value)
{
    return BridgeValue(Type::kInt, value, nullptr);
}

BridgeValue BridgeValue::makeFloat(float value)
{
    return BridgeValue(Type::kFloat, value, nullptr);
}

BridgeValue BridgeValue::makeDouble(double value)
{
    return BridgeValue(Type::kDouble, value, nullptr);
}

BridgeValue BridgeValue::makeObject(SGObject* object)
{
    return BridgeValue(Type::kObject, 0.0, object);
}

BridgeValue BridgeValue::makeNull()
{
    // Null has no type of its own, so makeObject with a null pointer gives the same value and
    // isNull accepts both.
    return makeObject(nullptr);
}

BridgeValue BridgeValue::makeError(const std::string& message)
{
    BridgeValue result(Type::kError, 0.0, nullptr);
    result.m_errorMessage = message;
    return result;
}

BridgeValue::Type BridgeValue::getType() const
{
    return m_type;
}

bool BridgeValue::isNull() const
{
    return m_type == Type::kObject && m_object == nullptr;
}

bool BridgeValue::getBool() const
{
    return getDouble() != 0.0;
}

int BridgeValue::getInt() const
{
    // The cast drops the fraction, so the open bounds admit 2147483647.9, which gives 2147483647,
    // and -2147483648.9, which gives -2147483648.
    const double value = getDouble();
    // The range check keeps the conversion defined; NaN fails it too.
    if (!(value > -2147483649.0 && value < 2147483648.0))
    {
        return 0;
    }
    return static_cast<int>(value);
}

float BridgeValue::getFloat() const
{
    return static_cast<float>(getDouble());
}

double BridgeValue::getDouble() const
{
    // Objects, errors and void keep 0 here.
    return m_number;
}

SGObject* BridgeValue::getObject() const
{
    return m_object;
}

const std::string& BridgeValue::getErrorMessage() const
{
    return m_errorMessage;
}

} // namespace engine2d
