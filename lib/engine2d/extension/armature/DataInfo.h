#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/scheduler/SGTimer.h"

#include <string>
#include <vector>

namespace engine2d::extension
{

class SGArmatureData;

// The reader name armature files that cannot be loaded are logged under.
inline constexpr char kArmatureReaderName[] = "armature";

// Kinds of armature configuration file, told apart by their extension.
enum ArmatureConfigType
{
    kArmatureConfigXml = 0,
    kArmatureConfigJson = 1,
    kArmatureConfigBinary = 2,
};

// One asynchronous load request, owned by the reader from queueing until the main thread has
// finished with it. The loader thread reads fullPath and fills fileContent; everything else,
// the target's reference above all, belongs to the main thread.
struct _AsyncStruct
{
    std::string filename;
    // The resolved path the loader thread reads; empty when the main thread read the file
    // itself (a name that resolves to no disk path, such as a pak entry).
    std::string fullPath;
    std::string fileContent;
    int configType = kArmatureConfigXml;
    std::string baseFilePath;
    SGObject* target = nullptr;
    SGScheduleCallback selector = nullptr;
    bool autoLoadSpriteFile = false;
    std::string imagePath;
    std::string plistPath;
};

// The decoding context of one configuration file, and what decoding it produced. The decoders
// only fill it; the objects reach the data manager on the main thread, in the order decoded.
struct _DataInfo
{
    enum class RecordKind
    {
        kArmature,
        kAnimation,
        kTexture,
    };

    struct Record
    {
        RecordKind kind;
        std::string name;
        Retained<SGObject> object;
    };

    // Takes over the decoder's reference on the object.
    void addRecord(RecordKind kind, const std::string& name, SGObject* object);

    // The last armature of that name decoded from this file; null when there is none.
    SGArmatureData* findArmature(const std::string& name) const;
    // What a load failure names: the file as the search found it, else the name as given.
    const std::string& getSourceName() const;

    // Null for a synchronous load.
    _AsyncStruct* asyncStruct = nullptr;
    // Sprite-sheet names (without extension) that the file lists, in file order.
    std::vector<std::string> configFileQueue;
    float contentScale = 0.0f;
    std::string filename;
    // The file as the search found it; empty for a text handed over directly.
    std::string fullPath;
    std::string baseFilePath;
    float flashToolVersion = 0.0f;
    float studioVersion = 0.0f;
    std::vector<Record> records;
    // The file could not be read or decoded; its one failure line is logged.
    bool hasFailed = false;
};

} // namespace engine2d::extension
