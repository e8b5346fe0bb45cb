#pragma once

#include "core/base/SGObject.h"

#include <cstdint>
#include <string>

namespace engine2d::extension
{

// A boxed value of a StageBuilder document (a base value, keyframe value or custom property):
// one 32-bit word read as the type it was created with, or a text.
class SGBValue : public SGObject
{
public:
    // Stored in this order by documents' consumers; the numbers are kept.
    enum class Type : int
    {
        kInt = 0,
        kFloat = 1,
        kBool = 2,
        kUnsignedChar = 3,
        kString = 4,
    };

    // New autoreleased values.
    static SGBValue* create(int value);
    static SGBValue* create(float value);
    static SGBValue* create(bool value);
    static SGBValue* create(unsigned char value);
    static SGBValue* create(const std::string& text);
    // Without this form a string literal would convert to bool.
    static SGBValue* create(const char* text);

    // The getters do not convert: each reads the stored word as its own type.
    int getIntValue() const;
    float getFloatValue() const;
    // True only when the word is 1.
    bool getBoolValue() const;
    // The low 8 bits of the word.
    unsigned char getByteValue() const;
    const std::string& getStringValue() const;
    Type getType() const;

private:
    SGBValue(uint32_t word, Type type);

    uint32_t m_word;
    std::string m_text;
    Type m_type;
};

} // namespace engine2d::extension
