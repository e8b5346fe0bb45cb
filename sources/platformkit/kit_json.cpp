/*
 * Reads and writes the kit's JSON over RapidJSON. The readers accept a null object, a missing name
 * or an unsuitable type and answer with null, 0, false or no value, so lookups can be chained
 * without checks between them: the result of findObject goes straight into readInteger. The writer
 * builds one flat object, opened at construction and closed when its text is asked for.
 */
#include "platformkit/kit_json.h"


#include <cctype>
#include <climits>
#include <cmath>

namespace platformkit
{

std::shared_ptr<KitJson> parseJsonObject(std::string_view text)
{
    auto document = std::make_shared<KitJson>();
    // Iterative parsing keeps its stack on the heap: deeply nested text from a file or the kit
    // server cannot overflow the thread's stack.
    document->Parse<rapidjson::kParseValidateEncodingFlag | rapidjson::kParseIterativeFlag>(
        text.data(), text.size());
    // Valid JSON whose top level is an array or a plain value is refused too, so a non-null result
    // is always an object.
    if (document->HasParseError() || !document->IsObject())
    {
        return nullptr;
    }
    return document;
}

// The pointer returned points into the document and is valid just as long as the document lives
// unchanged.
const rapidjson::Value* findMember(const rapidjson::Value* object, const char* name)
{
    if (object == nullptr || !object->IsObject())
    {
        return nullptr;
    }
    const auto member = object->FindMember(name);
    return member != object->MemberEnd() ? &member->value : nullptr;
}

const rapidjson::Value* findObject(const rapidjson::Value* object, const char* name)
{
    const rapidjson::Value* value = findMember(object, name);
    return value != nullptr && value->IsObject() ? value : nullptr;
}

long long readInteger(const rapidjson::Value* object, const char* name)
{
    const rapidjson::Value* value = findMember(object, name);
    if (value == nullptr)
    {
        return 0;
    }
    if (value->IsInt64())
    {
        return value->GetInt64();
    }
    if (value->IsNumber())
    {
        const double number = value->GetDouble();
        if (!std::isfinite(number))
        {
            return 0;
        }
        // As a double, LLONG_MAX rounds up to 2^63, so ">=" also stops the one value whose cast
        // would be undefined. The integer 9223372036854775808 does not fit Int64 and ends here.
        if (number >= static_cast<double>(LLONG_MAX))
        {
            return LLONG_MAX;
        }
        if (number <= static_cast<double>(LLONG_MIN))
        {
            return LLONG_MIN;
        }
        // The cast drops the fraction towards zero: 2.9 gives 2 and -2.9 gives -2.
        return static_cast<long long>(number);
    }
    if (!value->IsString())
    {
        return 0;
    }
    return leadingInteger(value->GetString());
}

long long leadingInteger(const char* text)
{
    // The character functions need a non-negative value, hence the cast; bytes of UTF-8 text can
    // be negative as char.
    while (std::isspace(static_cast<unsigned char>(*text)))
    {
        ++text;
    }
    bool isNegative = false;
    if (*text == '-' || *text == '+')
    {
        isNegative = *text == '-';
        ++text;
    }
    long long result = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text)
    {
        const int digit = *text - '0';
        // Tests before multiplying, so the sum never overflows. With 922337203685477580 read so
        // far, a next digit 7 still fits and gives LLONG_MAX, while 8 returns the limit for the
        // sign.
        if (result > (LLONG_MAX - digit) / 10)
        {
            return isNegative ? LLONG_MIN : LLONG_MAX;
        }
        result = result * 10 + digit;
    }
    return isNegative ? -result : result;
}

bool readBool(const rapidjson::Value* object, const char* name)
{
    const rapidjson::Value* value = findMember(object, name);
    if (value == nullptr)
    {
        return false;
    }
    if (value->IsBool())
    {
        return value->GetBool();
    }
    if (value->IsNumber())
    {
        return value->GetDouble() != 0.0;
    }
    if (!value->IsString())
    {
        return false;
    }
    const char* text = value->GetString();
    while (std::isspace(static_cast<unsigned char>(*text)))
    {
        ++text;
    }
    const char first = *text;
    // Only the first character after blanks decides: "yes", "True" and "5" are true, "no", "0" and
    // an empty text false.
    return first == 'Y' || first == 'y' || first == 'T' || first == 't' ||
           (first >= '1' && first <= '9');
}

std::optional<std::string> readString(const rapidjson::Value* object, const char* name)
{
    const rapidjson::Value* value = findMember(object, name);
    if (value == nullptr || !value->IsString())
    {
        return std::nullopt;
    }
    // The stored length is used, so a zero byte inside the text does not cut it. Numbers are not
    // converted to text.
    return std::string(value->GetString(), value->GetStringLength());
}

} // namespace platformkit

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace platformkit
{

struct KitJsonWriter::State
{
    // Declared before the writer, which is bound to it: members are constructed in this order and
    // destroyed in reverse.
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer{buffer};
};

KitJsonWriter::KitJsonWriter() : m_state(std::make_unique<State>())
{
    m_state->writer.StartObject();
}

// Defaulted here because the unique_ptr can destroy State only where its definition is known.
KitJsonWriter::~KitJsonWriter() = default;

KitJsonWriter& KitJsonWriter::add(const char* name, const std::string& value)
{
    m_state->writer.Key(name);
    // The explicit length keeps zero bytes inside the value.
    m_state->writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    return *this;
}

KitJsonWriter& KitJsonWriter::add(const char* name, long long value)
{
    m_state->writer.Key(name);
    m_state->writer.Int64(value);
    return *this;
}

KitJsonWriter& KitJsonWriter::add(const char* name, const std::vector<std::string>& values)
{
    m_state->writer.Key(name);
    m_state->writer.StartArray();
    for (const std::string& value : values)
    {
        m_state->writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    }
    m_state->writer.EndArray();
    return *this;
}

KitJsonWriter& KitJsonWriter::add(const char* name, const std::vector<long long>& values)
{
    m_state->writer.Key(name);
    m_state->writer.StartArray();
    for (const long long value : values)
    {
        m_state->writer.Int64(value);
    }
    m_state->writer.EndArray();
    return *this;
}

std::string KitJsonWriter::text()
{
    // The object is closed on the first call only, so the text can be fetched repeatedly. Members
    // have to be added before that call, as nothing can follow the closing brace.
    if (!m_state->writer.IsComplete())
    {
        m_state->writer.EndObject();
    }
    return m_state->buffer.GetString();
}

} // namespace platformkit
