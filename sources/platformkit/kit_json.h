#pragma once

#include <rapidjson/document.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platformkit
{

using KitJson = rapidjson::Document;

// The text parsed as UTF-8 JSON (the encoding checked); null unless it is a JSON object.
std::shared_ptr<KitJson> parseJsonObject(std::string_view text);

// The member of an object, or null when the value is no object or has no such member.
const rapidjson::Value* findMember(const rapidjson::Value* object, const char* name);
// A member that is itself an object, else null.
const rapidjson::Value* findObject(const rapidjson::Value* object, const char* name);

// The integer value of a member: a number (truncated) or the leading decimal integer of a
// string; 0 when missing or of another kind.
long long readInteger(const rapidjson::Value* object, const char* name);
// The leading decimal integer of a text (spaces and a sign allowed before it), saturated at
// the limits; 0 when there is none.
long long leadingInteger(const char* text);
// The boolean value of a member: a boolean, a non-zero number, or a string beginning with
// "Y", "y", "T", "t" or a digit 1 to 9; false otherwise.
bool readBool(const rapidjson::Value* object, const char* name);
// A string member; no value for any other kind.
std::optional<std::string> readString(const rapidjson::Value* object, const char* name);

} // namespace platformkit

namespace platformkit
{

// Builds one JSON object text with proper escaping, members in the order added.
class KitJsonWriter
{
public:
    KitJsonWriter();
    ~KitJsonWriter();

    KitJsonWriter& add(const char* name, const std::string& value);
    KitJsonWriter& add(const char* name, long long value);
    // An array of strings.
    KitJsonWriter& add(const char* name, const std::vector<std::string>& values);
    // An array of integers.
    KitJsonWriter& add(const char* name, const std::vector<long long>& values);
    std::string text();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace platformkit
