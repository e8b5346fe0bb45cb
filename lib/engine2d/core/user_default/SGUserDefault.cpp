/*
 * Keeps settings in an in-memory map that is loaded from a property list and written back by
 * flush. Each getter goes through findValue, which first looks in the older XML file and moves
 * what it finds into the map, then converts the value's kind to the one asked for. Each setter
 * goes through storeValue, which drops the key from the older file and marks the map as changed.
 * The instance and the two file paths are shared state that lasts until purgeSharedUserDefault.
 */
#include "core/user_default/SGUserDefault.h"

#include "core/file_io/atomic_file.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "core/xml/xml_error.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace engine2d
{

namespace
{

using Kind = PropertyListValue::Kind;

SGUserDefault* sharedInstance = nullptr;
// An empty path means not worked out yet; the two path getters fill these in and the purge empties
// them again.
std::string legacyFilePath;
std::string storeFilePath;

constexpr char kStoreFileName[] = "UserDefault.plist";
constexpr char kXmlFileName[] = "UserDefault.xml";

bool replaceFile(const std::string& path, const std::string& contents)
{
    return replaceFileAtomically(path, contents.data(), contents.size());
}

// Tests by opening, so a file that exists but may not be read counts as absent.
bool canOpen(const std::string& path)
{
    FILE* file = std::fopen(path.c_str(), "r");
    if (file == nullptr)
    {
        return false;
    }
    std::fclose(file);
    return true;
}

// The older settings file: a root element with one child element per key, whose text is the
// value.
class LegacyFile
{
public:
    // Entities are decoded and white space is kept, so a string value with leading or trailing
    // spaces moves over unchanged.
    LegacyFile() : m_document(true, tinyxml2::PRESERVE_WHITESPACE)
    {
    }

    // The key's element, or null when the file is missing, unreadable or lacks the key. A file
    // whose root holds no more elements is deleted.
    tinyxml2::XMLElement* find(const char* key)
    {
        const std::string path = SGUserDefault::getLegacyFilePath();
        // A missing file is the normal case once everything has moved, so it returns here without
        // a log line. Empty data further down then means a file that is there but gave nothing.
        if (!canOpen(path))
        {
            return nullptr;
        }
        const ByteBuffer data = SGFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb");
        if (data.empty())
        {
            SGLogLoadFailure("user default", path,
                             SGFileUtils::sharedFileUtils()->describeReadFailure(path));
            return nullptr;
        }
        m_document.Parse(data.chars(), data.size());
        tinyxml2::XMLElement* root = m_document.RootElement();
        if (root == nullptr)
        {
            // A document can parse without error and still lack a root, for example when it holds
            // just a comment, hence the two messages.
            SGLogLoadFailure("user default", path,
                             m_document.Error() ? describeXmlError(m_document) : "no root element");
            return nullptr;
        }
        // Removing the last element leaves an empty root behind; the next lookup of any key
        // deletes the file here, and later ones stop at canOpen.
        if (root->FirstChildElement() == nullptr)
        {
            std::remove(path.c_str());
            return nullptr;
        }
        return root->FirstChildElement(key);
    }

    // Unlinks the element found and writes the file back whole.
    void remove(tinyxml2::XMLElement* element)
    {
        // Works on the document parsed by find, so it must follow a successful find on the same
        // object. The document owns the element, and the pointer is dead after this line.
        m_document.RootElement()->DeleteChild(element);
        tinyxml2::XMLPrinter printer;
        m_document.Print(&printer);
        const std::string path = SGUserDefault::getLegacyFilePath();
        // CStrSize counts the terminating zero, which must not reach the file: 10 characters of
        // text report 11.
        if (!replaceFile(path, std::string(printer.CStr(), printer.CStrSize() - 1)))
        {
            SGLogError("SGUserDefault: cannot write %s back", path.c_str());
        }
    }

private:
    tinyxml2::XMLDocument m_document;
};

// The older file's text as a value of the getter's kind.
PropertyListValue legacyValue(const char* text, Kind kind, bool isFloat)
{
    // The older file holds plain text without a type, so the getter that asks first decides the
    // kind that is stored. Only the exact text "true" gives a true boolean, and text without a
    // leading number gives 0.
    switch (kind)
    {
    case Kind::kBoolean:
        return PropertyListValue::ofBoolean(std::string(text) == "true");
    case Kind::kInteger:
        return PropertyListValue::ofInteger(std::atoi(text));
    case Kind::kReal:
        // Narrowing to float first stores the same number that setFloatForKey would: "0.1" becomes
        // the double nearest to 0.1f, not to 0.1.
        return PropertyListValue::ofReal(isFloat ? static_cast<float>(std::atof(text))
                                                 : std::atof(text));
    default:
        return PropertyListValue::ofText(text);
    }
}

// A string's truth: a first significant character of Y, y, T, t or a digit 1-9, after
// whitespace, a sign and leading zeros.
bool textTruth(const std::string& text)
{
    size_t i = text.find_first_not_of(" \t\r\n");
    if (i != std::string::npos && (text[i] == '+' || text[i] == '-'))
    {
        ++i;
    }
    // Blank or empty text passes its size as the start, finds nothing and ends as false. " +007"
    // stops at the 7 and is true, "-0" has nothing left and is false, "no" stops at the n and is
    // false.
    i = text.find_first_not_of('0', i == std::string::npos ? text.size() : i);
    if (i == std::string::npos)
    {
        return false;
    }
    const char c = text[i];
    return c == 'Y' || c == 'y' || c == 'T' || c == 't' || (c >= '1' && c <= '9');
}

// Any number other than zero is true, including fractions and negatives such as -0.5.
bool toBool(const PropertyListValue& value)
{
    switch (value.kind)
    {
    case Kind::kBoolean:
        return value.boolean;
    case Kind::kInteger:
        return value.integer != 0;
    case Kind::kReal:
        return value.real != 0.0;
    default:
        return textTruth(value.text);
    }
}

double toDouble(const PropertyListValue& value)
{
    switch (value.kind)
    {
    case Kind::kBoolean:
        return value.boolean ? 1.0 : 0.0;
    case Kind::kInteger:
        return static_cast<double>(value.integer);
    case Kind::kReal:
        return value.real;
    default:
        // Takes the leading number and ignores the rest: "3.5kg" gives 3.5, and text with no
        // number gives 0.
        return std::strtod(value.text.c_str(), nullptr);
    }
}

int toInteger(const PropertyListValue& value)
{
    if (value.kind == Kind::kInteger)
    {
        return static_cast<int>(value.integer);
    }
    if (value.kind == Kind::kString)
    {
        return static_cast<int>(std::strtoll(value.text.c_str(), nullptr, 10));
    }
    // Truncated toward zero and held inside the int range.
    const double real = toDouble(value);
    // Has to come before the clamp: fmin and fmax pass over a NaN and return the other operand,
    // which would turn it into 2147483647. The clamp in turn must come before the cast, because
    // casting a double outside the int range is undefined; 3e9 gives 2147483647 and -2.7 gives -2.
    if (std::isnan(real))
    {
        return 0;
    }
    return static_cast<int>(std::fmax(std::fmin(real, 2147483647.0), -2147483648.0));
}

// Booleans become "1" and "0", not "true" and "false"; textTruth reads both back correctly.
std::string toText(const PropertyListValue& value)
{
    switch (value.kind)
    {
    case Kind::kBoolean:
        return value.boolean ? "1" : "0";
    case Kind::kInteger:
        return std::to_string(value.integer);
    case Kind::kReal:
        return formatPropertyListReal(value.real);
    default:
        return value.text;
    }
}

} // namespace

SGUserDefault* SGUserDefault::sharedUserDefault()
{
    getLegacyFilePath();
    if (sharedInstance == nullptr)
    {
        sharedInstance = new SGUserDefault();
    }
    return sharedInstance;
}

void SGUserDefault::purgeSharedUserDefault()
{
    if (sharedInstance != nullptr)
    {
        // Deleting the instance drops the map, so pending values must be written before that.
        // Pointers from earlier sharedUserDefault calls are dead once this method returns.
        sharedInstance->flush();
    }
    delete sharedInstance;
    sharedInstance = nullptr;
    legacyFilePath.clear();
    storeFilePath.clear();
}

SGUserDefault::SGUserDefault()
{
    loadStore();
}

bool SGUserDefault::getBoolForKey(const char* key)
{
    return getBoolForKey(key, false);
}

bool SGUserDefault::getBoolForKey(const char* key, bool defaultValue)
{
    // The kind passed here matters only for a value still in the older file. A value already in
    // the store keeps its own kind and is converted by toBool; the other getters work the same
    // way.
    const PropertyListValue* value = findValue(key, Kind::kBoolean, false);
    return value != nullptr ? toBool(*value) : defaultValue;
}

int SGUserDefault::getIntegerForKey(const char* key)
{
    return getIntegerForKey(key, 0);
}

int SGUserDefault::getIntegerForKey(const char* key, int defaultValue)
{
    const PropertyListValue* value = findValue(key, Kind::kInteger, false);
    return value != nullptr ? toInteger(*value) : defaultValue;
}

float SGUserDefault::getFloatForKey(const char* key)
{
    return getFloatForKey(key, 0.0f);
}

float SGUserDefault::getFloatForKey(const char* key, float defaultValue)
{
    // The true flag makes a value from the older file go through float before it is stored.
    const PropertyListValue* value = findValue(key, Kind::kReal, true);
    return value != nullptr ? static_cast<float>(toDouble(*value)) : defaultValue;
}

double SGUserDefault::getDoubleForKey(const char* key)
{
    return getDoubleForKey(key, 0.0);
}

double SGUserDefault::getDoubleForKey(const char* key, double defaultValue)
{
    const PropertyListValue* value = findValue(key, Kind::kReal, false);
    return value != nullptr ? toDouble(*value) : defaultValue;
}

std::string SGUserDefault::getStringForKey(const char* key)
{
    return getStringForKey(key, std::string());
}

std::string SGUserDefault::getStringForKey(const char* key, const std::string& defaultValue)
{
    const PropertyListValue* value = findValue(key, Kind::kString, false);
    return value != nullptr ? toText(*value) : defaultValue;
}

void SGUserDefault::setBoolForKey(const char* key, bool value)
{
    storeValue(key, PropertyListValue::ofBoolean(value));
}

void SGUserDefault::setIntegerForKey(const char* key, int value)
{
    storeValue(key, PropertyListValue::ofInteger(value));
}

void SGUserDefault::setFloatForKey(const char* key, float value)
{
    // Widening to double is exact, so the cast in getFloatForKey gives back the same float.
    storeValue(key, PropertyListValue::ofReal(value));
}

void SGUserDefault::setDoubleForKey(const char* key, double value)
{
    storeValue(key, PropertyListValue::ofReal(value));
}

void SGUserDefault::setStringForKey(const char* key, const std::string& value)
{
    storeValue(key, PropertyListValue::ofText(value));
}

bool SGUserDefault::flush()
{
    // True therefore means that no change is waiting, whether or not this call wrote anything.
    if (!m_isDirty)
    {
        return true;
    }
    // A dictionary is held as two parallel lists, with keys[i] naming items[i], so both must be
    // pushed together. The map hands the keys over in sorted order.
    PropertyListValue root = PropertyListValue::ofKind(Kind::kDictionary);
    for (const auto& [key, value] : m_values)
    {
        root.keys.push_back(key);
        root.items.push_back(value);
    }
    const std::string path = getXMLFilePath();
    if (!replaceFile(path, writePropertyList(root)))
    {
        SGLogError("SGUserDefault: cannot write the store %s", path.c_str());
        return false;
    }
    // Cleared only after a successful write, so a failed flush is tried again by the next one.
    m_isDirty = false;
    return true;
}

bool SGUserDefault::isXMLFileExist()
{
    return canOpen(getXMLFilePath());
}

std::string SGUserDefault::getLegacyFilePath()
{
    if (legacyFilePath.empty())
    {
        legacyFilePath = SGFileUtils::sharedFileUtils()->getCachePath() + kXmlFileName;
    }
    return legacyFilePath;
}

std::string SGUserDefault::getXMLFilePath()
{
    if (storeFilePath.empty())
    {
        storeFilePath = SGFileUtils::sharedFileUtils()->getWritablePath() + kStoreFileName;
    }
    return storeFilePath;
}

const PropertyListValue* SGUserDefault::findValue(const char* key, Kind legacyKind, bool isFloat)
{
    // Must precede the lookups, since building a std::string from a null pointer is undefined.
    if (key == nullptr)
    {
        SGLogError("SGUserDefault: a value was asked for with a null key");
        return nullptr;
    }
    // The older file is opened and parsed again on each lookup for as long as it exists. A value
    // found there replaces the one in the store.
    LegacyFile legacy;
    tinyxml2::XMLElement* element = legacy.find(key);
    if (element != nullptr)
    {
        // An element without text gives null. It is removed without storing anything, and the
        // answer then comes from the store or the default.
        const char* text = element->GetText();
        if (text != nullptr)
        {
            m_values[key] = legacyValue(text, legacyKind, isFloat);
            m_isDirty = true;
        }
        // The older file forgets the value only once the store holds it on disk, so a crash
        // or a failed write leaves it in one of them.
        if (text == nullptr || flush())
        {
            legacy.remove(element);
        }
    }
    // The pointer leads into the map and stays valid while the entry exists, but a later set of
    // the same key changes what it points to. The getters convert it at once and do not keep it.
    const auto found = m_values.find(key);
    return found != m_values.end() ? &found->second : nullptr;
}

void SGUserDefault::storeValue(const char* key, PropertyListValue value)
{
    if (key == nullptr)
    {
        SGLogError("SGUserDefault: a value was set with a null key");
        return;
    }
    LegacyFile legacy;
    tinyxml2::XMLElement* element = legacy.find(key);
    if (element != nullptr)
    {
        // Without this the next findValue would move the older value over the one being set.
        legacy.remove(element);
    }
    // Replaces the kind along with the value, so a key that held text can become a number.
    m_values[key] = std::move(value);
    m_isDirty = true;
}

void SGUserDefault::loadStore()
{
    const std::string path = getXMLFilePath();
    const ByteBuffer data = SGFileUtils::sharedFileUtils()->getRawFileData(path.c_str(), "rb");
    if (data.empty())
    {
        // A store that is not there yet is the first run; an empty one is worth a line.
        SGFileUtils* files = SGFileUtils::sharedFileUtils();
        if (files->isFileExist(path))
        {
            SGLogLoadFailure("user default", path, files->describeReadFailure(path));
        }
        return;
    }
    PropertyListValue root;
    // A readable list whose root is not a dictionary is treated like one that does not parse. The
    // instance then starts with no values.
    if (!parsePropertyList(data.chars(), data.size(), path, root) || root.kind != Kind::kDictionary)
    {
        // Kept aside rather than overwritten by the next flush.
        const std::string asidePath = path + ".unreadable";
        SGLogWarning("SGUserDefault: the store %s does not read; moved to %s", path.c_str(),
                     asidePath.c_str());
        std::rename(path.c_str(), asidePath.c_str());
        return;
    }
    for (size_t i = 0; i < root.items.size(); ++i)
    {
        // Only these four kinds are loaded, because the converters treat whatever is not a
        // boolean, integer or real as text. Other entries are skipped, so the next write of the
        // store leaves them out. The map now matches the file and m_isDirty stays false.
        const Kind kind = root.items[i].kind;
        if (kind == Kind::kBoolean || kind == Kind::kInteger || kind == Kind::kReal ||
            kind == Kind::kString)
        {
            m_values[root.keys[i]] = std::move(root.items[i]);
        }
    }
}

} // namespace engine2d
