/*
 * Keeps the objects decoded from one armature file in order of arrival and finds armatures among
 * them by name.
 */
#include "extension/armature/DataInfo.h"

#include "extension/armature/SGArmatureData.h"

namespace engine2d::extension
{

void _DataInfo::addRecord(RecordKind kind, const std::string& name, SGObject* object)
{
    records.push_back(Record{kind, name, Retained<SGObject>::adopt(object)});
}

SGArmatureData* _DataInfo::findArmature(const std::string& name) const
{
    for (auto record = records.rbegin(); record != records.rend(); ++record)
    {
        if (record->kind == RecordKind::kArmature && record->name == name)
        {
            // The kind test makes this downcast valid, so addRecord's callers must pass the kind
            // that matches the object.
            return static_cast<SGArmatureData*>(record->object.get());
        }
    }
    return nullptr;
}

const std::string& _DataInfo::getSourceName() const
{
    return fullPath.empty() ? filename : fullPath;
}

} // namespace engine2d::extension
