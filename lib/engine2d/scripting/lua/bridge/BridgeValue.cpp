#include "scripting/lua/bridge/BridgeValue.h"

namespace engine2d
{

BridgeValue BridgeValue::makeBool(bool value)
{
    BridgeValue result;
    result.m_type = Type::kBool;
    result.m_bool = value;
    return result;
}

BridgeValue BridgeValue::makeInt(int value)
{
    BridgeValue result;
    result.m_type = Type::kInt;
    result.m_int = value;
    return result;
}

BridgeValue BridgeValue::makeFloat(float value)
{
    BridgeValue result;
    result.m_type = Type::kFloat;
    result.m_number = value;
    return result;
}

BridgeValue BridgeValue::makeDouble(double value)
{
    BridgeValue result;
    result.m_type = Type::kDouble;
    result.m_number = value;
    return result;
}

BridgeValue BridgeValue::makeObject(SGObject* object)
{
    BridgeValue result;
    result.m_type = Type::kObject;
    result.m_object = object;
    return result;
}

BridgeValue BridgeValue::makeNull()
{
    return makeObject(nullptr);
}

BridgeValue BridgeValue::makeError(const std::string& message)
{
    BridgeValue result;
    result.m_type = Type::kError;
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
    switch (m_type)
    {
    case Type::kBool:
        return m_bool ? 1.0 : 0.0;
    case Type::kInt:
        return m_int;
    case Type::kFloat:
    case Type::kDouble:
        return m_number;
    default:
        return 0.0;
    }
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
