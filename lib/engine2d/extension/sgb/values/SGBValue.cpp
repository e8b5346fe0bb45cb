/*
 * Boxes a number, flag or text as an object. Numbers and flags share one 32-bit word while texts
 * have their own member, and the type tag tells which getter fits. Nothing checks that the getter
 * matches the tag.
 */
#include "extension/sgb/values/SGBValue.h"

#include <cstring>

namespace engine2d::extension
{

namespace
{

SGBValue* autoreleased(SGBValue* value)
{
    value->autorelease();
    return value;
}

} // namespace

SGBValue::SGBValue(uint32_t word, Type type) : m_word(word), m_type(type)
{
}

SGBValue* SGBValue::create(int value)
{
    // The cast keeps the bit pattern: -1 is stored as 0xFFFFFFFF and getIntValue turns it back
    // into -1.
    return autoreleased(new SGBValue(static_cast<uint32_t>(value), Type::kInt));
}

SGBValue* SGBValue::create(float value)
{
    uint32_t word = 0;
    // Copies the bits instead of converting the number, so 1.0f is stored as 0x3F800000, which
    // getIntValue would return as 1065353216.
    std::memcpy(&word, &value, sizeof(word));
    return autoreleased(new SGBValue(word, Type::kFloat));
}

SGBValue* SGBValue::create(bool value)
{
    return autoreleased(new SGBValue(value ? 1u : 0u, Type::kBool));
}

SGBValue* SGBValue::create(unsigned char value)
{
    return autoreleased(new SGBValue(value, Type::kUnsignedChar));
}

SGBValue* SGBValue::create(const std::string& text)
{
    // The word stays 0, so the number getters of a text give 0 and getBoolValue gives false.
    auto* value = new SGBValue(0, Type::kString);
    value->m_text = text;
    return autoreleased(value);
}

SGBValue* SGBValue::create(const char* text)
{
    // Building a std::string from a null pointer is undefined, so null becomes an empty text.
    return create(std::string(text != nullptr ? text : ""));
}

int SGBValue::getIntValue() const
{
    return static_cast<int>(m_word);
}

float SGBValue::getFloatValue() const
{
    float value = 0.0f;
    std::memcpy(&value, &m_word, sizeof(value));
    return value;
}

bool SGBValue::getBoolValue() const
{
    return m_word == 1;
}

unsigned char SGBValue::getByteValue() const
{
    return static_cast<unsigned char>(m_word & 0xFFu);
}

const std::string& SGBValue::getStringValue() const
{
    return m_text;
}

SGBValue::Type SGBValue::getType() const
{
    return m_type;
}

} // namespace engine2d::extension
