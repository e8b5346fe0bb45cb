#pragma once

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGObject.h"
#include "core/scheduler/SGTimer.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine2d::extension
{

class SGAnimationData;
class SGArmatureData;
class SGTextureData;

// What one configuration file added: sprite-sheet plists and the names it stored, in the
// order added (names may repeat).
struct SGRelativeData
{
    std::vector<std::string> plistFiles;
    std::vector<std::string> armatures;
    std::vector<std::string> animations;
    std::vector<std::string> textures;
};

// The process-wide store of decoded armature data by name: armatures, animations and texture
// placements, with a record of what each configuration file added, so that a file can be
// unloaded again. Loads files through the data reader, synchronously or on its loader thread.
// Main thread only: decoded data reaches the store on the main thread in both cases.
class SGArmatureDataManager : public SGObject
{
public:
    // Created, and init run, on first use; null when init fails.
    static SGArmatureDataManager* sharedArmatureDataManager();
    // Purges the sprite-frame loader and the reader (ending its loader thread), then releases
    // the manager; the next sharedArmatureDataManager builds a fresh one.
    static void purge();

    ~SGArmatureDataManager() override;

    virtual bool init();

    // Loads the file and the sprite sheets it lists; a path already loaded is not read again.
    void addArmatureFileInfo(const std::string& configFilePath);
    // Loads the file, then the given sprite sheet, which is recorded under the file.
    void addArmatureFileInfo(const std::string& imagePath, const std::string& plistPath,
                             const std::string& configFilePath);

    // The same on the loader thread; the selector of the target (either may be null) hears
    // the progress of the loads queued so far, on the main thread.
    void addArmatureFileInfoAsync(const std::string& configFilePath, SGObject* target,
                                  SGScheduleCallback selector);
    void addArmatureFileInfoAsync(const std::string& imagePath, const std::string& plistPath,
                                  const std::string& configFilePath, SGObject* target,
                                  SGScheduleCallback selector);

    // Removes what the file added (data and sprite frames) and lets it be loaded again.
    virtual void removeArmatureFileInfo(const std::string& configFilePath);

    // Records the sheet under the configuration file (the empty path by default) and adds its
    // frames to the sprite-frame cache.
    void addSpriteFrameFromFile(const std::string& plistPath, const std::string& imagePath,
                                const std::string& configFilePath = "");

    bool isAutoLoadSpriteFile() const;

    // Notes a configuration file whose load failed (and logged why), until it is removed.
    void noteFailedLoad(const std::string& configFilePath);
    // Whether a file failed to load: armatures asked for by name then fail for that reason.
    bool hasFailedLoads() const;

    // Stores the data under id (replacing an earlier entry) and records id under the file.
    void addArmatureData(const std::string& id, SGArmatureData* data,
                         const std::string& configFilePath = "");
    // Null when there is none.
    SGArmatureData* getArmatureData(const std::string& id) const;
    void removeArmatureData(const std::string& id);

    void addAnimationData(const std::string& id, SGAnimationData* data,
                          const std::string& configFilePath = "");
    SGAnimationData* getAnimationData(const std::string& id) const;
    void removeAnimationData(const std::string& id);

    void addTextureData(const std::string& id, SGTextureData* data,
                        const std::string& configFilePath = "");
    SGTextureData* getTextureData(const std::string& id) const;
    void removeTextureData(const std::string& id);

    // Inserts an empty record for the file unless it has one.
    void addRelativeData(const std::string& configFilePath);
    // The file's record, inserted empty when missing.
    SGRelativeData* getRelativeData(const std::string& configFilePath);

    SGDictionary* getArmatureDatas() const;
    SGDictionary* getAnimationDatas() const;
    SGDictionary* getTextureDatas() const;

private:
    SGArmatureDataManager() = default;

    void addData(SGDictionary* dictionary, const std::string& id, SGObject* data,
                 std::vector<std::string>& names);

    Retained<SGDictionary> m_armatureDatas;
    Retained<SGDictionary> m_animationDatas;
    Retained<SGDictionary> m_textureDatas;
    bool m_autoLoadSpriteFile = false;
    std::map<std::string, SGRelativeData> m_relativeDatas;
    std::set<std::string> m_failedFiles;
};

} // namespace engine2d::extension
