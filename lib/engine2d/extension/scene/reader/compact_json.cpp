/*
 * Turns a RapidJSON value into compact text with an explicit stack in place of recursion. The main
 * loop has two states: a pending value still to be written, and, when there is none, the innermost
 * open container from which the next value is fetched. Scalars go straight to the output, while
 * objects and arrays are pushed and closed once their last member is done. A number that is not
 * finite abandons all text written so far.
 */
#include "extension/scene/reader/compact_json.h"

#include <rapidjson/internal/dtoa.h>

#include <cmath>
#include <string>
#include <vector>

namespace engine2d::extension
{

namespace
{

void writeString(std::string& out, const char* text, rapidjson::SizeType length)
{
    static const char kHexDigits[] = "0123456789ABCDEF";
    out += '"';
    for (rapidjson::SizeType i = 0; i < length; ++i)
    {
        // Unsigned, because a negative char for a byte of 0x80 or more would pass the test for
        // control characters below.
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20)
            {
                out += "\\u00";
                out += kHexDigits[c >> 4];
                out += kHexDigits[c & 0x0F];
            }
            else
            {
                out += static_cast<char>(c);
            }
            break;
        }
    }
    out += '"';
}

// False for a number JSON cannot hold (infinite or not a number).
bool writeNumber(std::string& out, const rapidjson::Value& value)
{
    // The integer tests run from narrow to wide, so 5 takes the int branch, 3000000000 the
    // unsigned one, and only values above the signed 64-bit range reach the last.
    if (value.IsDouble())
    {
        if (!std::isfinite(value.GetDouble()))
        {
            return false;
        }
        // The shortest text that reads back as the same double, as the writer makes it.
        char buffer[32];
        const char* end = rapidjson::internal::dtoa(value.GetDouble(), buffer);
        out.append(buffer, static_cast<size_t>(end - buffer));
    }
    else if (value.IsInt())
    {
        out += std::to_string(value.GetInt());
    }
    else if (value.IsUint())
    {
        out += std::to_string(value.GetUint());
    }
    else if (value.IsInt64())
    {
        out += std::to_string(value.GetInt64());
    }
    else
    {
        out += std::to_string(value.GetUint64());
    }
    return true;
}

// False for a number JSON cannot hold.
bool writeScalar(std::string& out, const rapidjson::Value& value)
{
    switch (value.GetType())
    {
    case rapidjson::kNullType:
        out += "null";
        return true;
    case rapidjson::kFalseType:
        out += "false";
        return true;
    case rapidjson::kTrueType:
        out += "true";
        return true;
    case rapidjson::kStringType:
        writeString(out, value.GetString(), value.GetStringLength());
        return true;
    default:
        // Only numbers get here, since the caller handles objects and arrays before asking for a
        // scalar.
        return writeNumber(out, value);
    }
}

// An object or array being written and the place of its next member or element.
struct OpenContainer
{
    const rapidjson::Value* container;
    rapidjson::SizeType next;
};

} // namespace

std::string writeCompactJson(const rapidjson::Value& value)
{
    std::string out;
    std::vector<OpenContainer> open;
    const rapidjson::Value* pending = &value;
    while (pending != nullptr || !open.empty())
    {
        if (pending != nullptr)
        {
            if (pending->IsObject() || pending->IsArray())
            {
                out += pending->IsObject() ? '{' : '[';
                open.push_back({pending, 0});
            }
            else if (!writeScalar(out, *pending))
            {
                return {};
            }
            pending = nullptr;
            continue;
        }
        OpenContainer& top = open.back();
        const rapidjson::Value& container = *top.container;
        const bool isObject = container.IsObject();
        // An empty container meets this on its first visit and closes at once, as {} or [].
        if (top.next == (isObject ? container.MemberCount() : container.Size()))
        {
            out += isObject ? '}' : ']';
            open.pop_back();
            continue;
        }
        if (top.next > 0)
        {
            out += ',';
        }
        if (isObject)
        {
            const auto member = container.MemberBegin() + top.next;
            writeString(out, member->name.GetString(), member->name.GetStringLength());
            out += ':';
            pending = &member->value;
        }
        else
        {
            pending = &container[top.next];
        }
        // Advanced before the value is written, because opening a nested container pushes onto the
        // vector and may leave this reference dangling.
        ++top.next;
    }
    return out;
}

} // namespace engine2d::extension
