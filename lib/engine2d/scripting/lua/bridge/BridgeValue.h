#pragma once

#include <string>

namespace engine2d
{

class SGObject;

// One argument or result of a native method called from scripts: nothing, a bool, an int, a
// float, a double, an object (possibly null) or an error the method reports. Objects are not
// owned: arguments live until the autorelease pool drains, and a method keeping one retains
// it; a result object must outlive the call (autoreleased or held by its owner).
class BridgeValue
{
public:
    enum class Type
    {
        kVoid,
        kBool,
        kInt,
        kFloat,
        kDouble,
        kObject,
        kError,
    };

    // A void result.
    BridgeValue() = default;

    static BridgeValue makeBool(bool value);
    static BridgeValue makeInt(int value);
    static BridgeValue makeFloat(float value);
    static BridgeValue makeDouble(double value);
    static BridgeValue makeObject(SGObject* object);
    static BridgeValue makeNull();

    // A failure the method reports without throwing; the script gets the exception code.
    static BridgeValue makeError(const std::string& message);

    Type getType() const;

    // True for a null object: "__nil__" and unfilled arguments.
    bool isNull() const;

    // The numeric accessors convert between bool, int, float and double, so that a script's
    // 3.0 (an int) serves a float parameter. Floats out of the int range give 0. Other types
    // give 0 or false.
    bool getBool() const;
    int getInt() const;
    float getFloat() const;
    double getDouble() const;

    // Null unless the value is an object.
    SGObject* getObject() const;

    // The message of an error; empty otherwise.
    const std::string& getErrorMessage() const;

private:
    BridgeValue(Type type, double number, SGObject* object);

    Type m_type = Type::kVoid;
    // Bools (0 or 1), ints and floats are all exact in a double.
    double m_number = 0.0;
    SGObject* m_object = nullptr;
    std::string m_errorMessage;
};

} // namespace engine2d
