/*
 * Helpers that build property list values in memory and write them to disk as text.
 */
#include "artmaker/property_list_file.h"

#include <fstream>
#include <utility>

namespace artmaker
{

using engine2d::PropertyListValue;

PropertyListValue newDictionary()
{
    return PropertyListValue::ofKind(PropertyListValue::Kind::kDictionary);
}

PropertyListValue newArray()
{
    return PropertyListValue::ofKind(PropertyListValue::Kind::kArray);
}

void addEntry(PropertyListValue& dictionary, const std::string& key, PropertyListValue value)
{
    // Keys and items are parallel lists, matched by index, so both must grow together.
    dictionary.keys.push_back(key);
    dictionary.items.push_back(std::move(value));
}

bool writePropertyListFile(const std::string& path, const PropertyListValue& root,
                           std::string& error)
{
    const std::string text = engine2d::writePropertyList(root);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    // Flushing pushes buffered bytes out before the test, so a write that fails late is reported
    // too, as is a failed open.
    if (!out.flush())
    {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace artmaker
