/*
 * Reads a component's scene entry from JSON or CSB into one SceneEntry, so the callers needn't
 * know the format. The JSON reader finds data by key, and its flags tell a missing key from an
 * empty value. The CSB reader goes by member position and checks the counts first. Both test the
 * required data before they write, so a false result leaves the entry untouched.
 */
#include "extension/scene/components/scene_entry.h"

#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"

#include <cstdlib>

namespace engine2d::extension
{

namespace
{

// The first three are positions in the entry itself; the last three count inside its file data
// node.
constexpr unsigned int kCsbClassName = 1;
constexpr unsigned int kCsbName = 2;
constexpr unsigned int kCsbSelectedAction = 6;
constexpr unsigned int kCsbPath = 0;
constexpr unsigned int kCsbSheet = 1;
constexpr unsigned int kCsbResourceType = 2;

bool readJsonEntry(const rapidjson::Value& value, SceneEntry& entry)
{
    const JsonHelper& json = sceneJson();
    const char* className = json.getStringValue(value, "classname");
    const rapidjson::Value& fileData = json.getSubDict(value, "fileData");
    // Only these two are required; a missing path or sheet is left to the caller to judge.
    if (className == nullptr || !fileData.IsObject())
    {
        return false;
    }
    entry.className = className;
    entry.name = json.getStringValue(value, "name", "");
    const char* path = json.getStringValue(fileData, "path");
    entry.hasPath = path != nullptr;
    entry.path = path != nullptr ? path : "";
    const char* sheet = json.getStringValue(fileData, "plistFile");
    entry.hasSheet = sheet != nullptr;
    entry.sheet = sheet != nullptr ? sheet : "";
    // The default -1 marks a missing type and differs from the types 0 and 1 that SGComRender
    // accepts.
    entry.resourceType = json.getIntValue(fileData, "resourceType", -1);
    entry.hasSelectedAction = json.hasMember(value, "selectedactionname");
    entry.selectedAction = json.getStringValue(value, "selectedactionname", "");
    return true;
}

bool readCsbEntry(const CSBNode& value, const CSBLoader& document, unsigned int fileDataPosition,
                  SceneEntry& entry)
{
    const CSBChildren members(document, value);
    // With file data at position 4 the entry needs at least 5 members; the second test protects
    // the name at 2 when the file data comes earlier.
    if (members.size() <= fileDataPosition || members.size() <= kCsbName)
    {
        return false;
    }
    const CSBChildren fileData(document, members[fileDataPosition]);
    if (fileData.size() <= kCsbResourceType)
    {
        return false;
    }
    entry.className = members[kCsbClassName].getValue(document);
    entry.name = members[kCsbName].getValue(document);
    entry.hasPath = true;
    entry.path = fileData[kCsbPath].getValue(document);
    entry.hasSheet = true;
    entry.sheet = fileData[kCsbSheet].getValue(document);
    entry.resourceType = std::atoi(fileData[kCsbResourceType].getValue(document));
    // The action is optional: an entry of 6 members ends at position 5 and has none.
    entry.hasSelectedAction = members.size() > kCsbSelectedAction;
    if (entry.hasSelectedAction)
    {
        entry.selectedAction = members[kCsbSelectedAction].getValue(document);
    }
    return true;
}

} // namespace

const JsonHelper& sceneJson()
{
    static const JsonHelper helper;
    return helper;
}

bool readSceneEntry(const SceneComponentData* data, unsigned int csbFileDataPosition,
                    SceneEntry& entry)
{
    if (data == nullptr)
    {
        return false;
    }
    if (data->jsonEntry != nullptr)
    {
        return readJsonEntry(*data->jsonEntry, entry);
    }
    // A CSB node can't be read alone, as its values are fetched through the document.
    if (data->csbEntry != nullptr && data->csbDocument != nullptr)
    {
        return readCsbEntry(*data->csbEntry, *data->csbDocument, csbFileDataPosition, entry);
    }
    return false;
}

} // namespace engine2d::extension
