/*
 * Stores decoded armature, animation and texture data in three dictionaries by id, and keeps a
 * record per configuration path of the ids and plists that came from it. A load makes the path's
 * record, sets the auto-load flag and then calls the reader, which hands the decoded objects back
 * through the add methods together with that path. Unloading walks the record to undo those
 * additions, then makes the reader forget the path. The flag is shared by all loads and describes
 * the latest load call, so it has to be set before the reader runs.
 */
#include "extension/armature/SGArmatureDataManager.h"

#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDataReaderHelper.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGSpriteFrameLoader.h"
#include "extension/armature/SGTextureData.h"

namespace engine2d::extension
{

namespace
{

// Holds the reference that came from new, until purge releases it.
SGArmatureDataManager* sharedInstance = nullptr;

void removeAll(SGDictionary* dictionary, const std::vector<std::string>& names)
{
    for (const std::string& name : names)
    {
        dictionary->removeObjectForKey(name);
    }
}

} // namespace

SGArmatureDataManager* SGArmatureDataManager::sharedArmatureDataManager()
{
    if (sharedInstance == nullptr)
    {
        auto* manager = new SGArmatureDataManager();
        if (!manager->init())
        {
            // The shared pointer is still null here, so the next call tries again with a new
            // manager.
            manager->release();
            return nullptr;
        }
        sharedInstance = manager;
    }
    return sharedInstance;
}

void SGArmatureDataManager::purge()
{
    // The reader stops before the manager goes: its per-frame callback asks for the shared manager
    // and would create a new one for a late result.
    SGSpriteFrameLoader::purge();
    SGDataReaderHelper::purge();
    if (sharedInstance != nullptr)
    {
        SGArmatureDataManager* manager = sharedInstance;
        // Cleared before the release, so that nothing reached from the destructor can be handed
        // the manager being destroyed.
        sharedInstance = nullptr;
        manager->release();
    }
}

SGArmatureDataManager::~SGArmatureDataManager()
{
    // The pointers are null when init has not run. Emptying the dictionaries, and not just letting
    // go of them, also empties one that somebody else still holds through a getter.
    for (SGDictionary* dictionary :
         {m_animationDatas.get(), m_armatureDatas.get(), m_textureDatas.get()})
    {
        if (dictionary != nullptr)
        {
            dictionary->removeAllObjects();
        }
    }
    m_relativeDatas.clear();
}

bool SGArmatureDataManager::init()
{
    // Until this has run the dictionaries are null, which is why addData and the lookups test for
    // it.
    m_armatureDatas = Retained<SGDictionary>::adopt(new SGDictionary());
    m_animationDatas = Retained<SGDictionary>::adopt(new SGDictionary());
    m_textureDatas = Retained<SGDictionary>::adopt(new SGDictionary());
    return true;
}

void SGArmatureDataManager::addArmatureFileInfo(const std::string& configFilePath)
{
    addRelativeData(configFilePath);
    // Must come before the reader call: a synchronous JSON or binary load reads the flag as soon
    // as its document is decoded.
    m_autoLoadSpriteFile = true;
    SGDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
}

void SGArmatureDataManager::addArmatureFileInfo(const std::string& imagePath,
                                                const std::string& plistPath,
                                                const std::string& configFilePath)
{
    addRelativeData(configFilePath);
    // Off, because the caller names the sheet itself, and the ones listed in the document are not
    // to be loaded as well.
    m_autoLoadSpriteFile = false;
    SGDataReaderHelper::sharedDataReaderHelper()->addDataFromFile(configFilePath);
    // Follows the data load, and runs even when the reader skips the path as already loaded; a
    // repeated call then records the plist once more.
    addSpriteFrameFromFile(plistPath, imagePath, configFilePath);
}

void SGArmatureDataManager::addArmatureFileInfoAsync(const std::string& configFilePath,
                                                     SGObject* target, SGScheduleCallback selector)
{
    addRelativeData(configFilePath);
    m_autoLoadSpriteFile = true;
    SGDataReaderHelper::sharedDataReaderHelper()->addDataFromFileAsync("", "", configFilePath,
                                                                       target, selector);
}

void SGArmatureDataManager::addArmatureFileInfoAsync(const std::string& imagePath,
                                                     const std::string& plistPath,
                                                     const std::string& configFilePath,
                                                     SGObject* target, SGScheduleCallback selector)
{
    addRelativeData(configFilePath);
    m_autoLoadSpriteFile = false;
    SGDataReaderHelper::sharedDataReaderHelper()->addDataFromFileAsync(
        imagePath, plistPath, configFilePath, target, selector);
}

void SGArmatureDataManager::removeArmatureFileInfo(const std::string& configFilePath)
{
    // Not null even for an unknown path: the lookup inserts an empty record, the loops find
    // nothing to do, and the erase below takes the record out again.
    const SGRelativeData* data = getRelativeData(configFilePath);
    removeAll(m_armatureDatas.get(), data->armatures);
    removeAll(m_animationDatas.get(), data->animations);
    removeAll(m_textureDatas.get(), data->textures);
    for (const std::string& plist : data->plistFiles)
    {
        SGSpriteFrameCache::sharedSpriteFrameCache()->removeSpriteFramesFromFile(plist.c_str());
    }
    // data points into this map, so the erase has to follow its last use.
    m_relativeDatas.erase(configFilePath);
    m_failedFiles.erase(configFilePath);
    // Without this the reader would still count the path as loaded and skip a later load, leaving
    // the store without its data.
    SGDataReaderHelper::sharedDataReaderHelper()->removeConfigFile(configFilePath);
}

void SGArmatureDataManager::addSpriteFrameFromFile(const std::string& plistPath,
                                                   const std::string& imagePath,
                                                   const std::string& configFilePath)
{
    // The plist path is the key for unloading: removeArmatureFileInfo passes this same string to
    // the sprite-frame cache.
    getRelativeData(configFilePath)->plistFiles.push_back(plistPath);
    SGSpriteFrameLoader::sharedSpriteFrameLoader()->addSpriteFramesFromFile(plistPath.c_str(),
                                                                            imagePath.c_str());
}

bool SGArmatureDataManager::isAutoLoadSpriteFile() const
{
    return m_autoLoadSpriteFile;
}

void SGArmatureDataManager::noteFailedLoad(const std::string& configFilePath)
{
    m_failedFiles.insert(configFilePath);
}

bool SGArmatureDataManager::hasFailedLoads() const
{
    return !m_failedFiles.empty();
}

// Common part of the three add methods. They look up the file's record to pass its name list, so a
// null object stores nothing but can still leave an empty record behind.
void SGArmatureDataManager::addData(SGDictionary* dictionary, const std::string& id, SGObject* data,
                                    std::vector<std::string>& names)
{
    if (dictionary == nullptr || data == nullptr)
    {
        return;
    }
    // Recorded on replacement too: storing one id twice from one file gives two names in the list
    // but one dictionary entry.
    names.push_back(id);
    dictionary->setObject(data, id);
}

void SGArmatureDataManager::addArmatureData(const std::string& id, SGArmatureData* data,
                                            const std::string& configFilePath)
{
    addData(m_armatureDatas.get(), id, data, getRelativeData(configFilePath)->armatures);
}

SGArmatureData* SGArmatureDataManager::getArmatureData(const std::string& id) const
{
    // The cast is unchecked and relies on this dictionary holding nothing but armature data,
    // including whatever is put in through getArmatureDatas.
    return m_armatureDatas ? static_cast<SGArmatureData*>(m_armatureDatas->objectForKey(id))
                           : nullptr;
}

void SGArmatureDataManager::removeArmatureData(const std::string& id)
{
    if (m_armatureDatas)
    {
        // The file's record keeps the id, so unloading that file later asks for its removal again.
        m_armatureDatas->removeObjectForKey(id);
    }
}

void SGArmatureDataManager::addAnimationData(const std::string& id, SGAnimationData* data,
                                             const std::string& configFilePath)
{
    addData(m_animationDatas.get(), id, data, getRelativeData(configFilePath)->animations);
}

SGAnimationData* SGArmatureDataManager::getAnimationData(const std::string& id) const
{
    return m_animationDatas ? static_cast<SGAnimationData*>(m_animationDatas->objectForKey(id))
                            : nullptr;
}

void SGArmatureDataManager::removeAnimationData(const std::string& id)
{
    if (m_animationDatas)
    {
        m_animationDatas->removeObjectForKey(id);
    }
}

void SGArmatureDataManager::addTextureData(const std::string& id, SGTextureData* data,
                                           const std::string& configFilePath)
{
    addData(m_textureDatas.get(), id, data, getRelativeData(configFilePath)->textures);
}

SGTextureData* SGArmatureDataManager::getTextureData(const std::string& id) const
{
    return m_textureDatas ? static_cast<SGTextureData*>(m_textureDatas->objectForKey(id)) : nullptr;
}

void SGArmatureDataManager::removeTextureData(const std::string& id)
{
    if (m_textureDatas)
    {
        m_textureDatas->removeObjectForKey(id);
    }
}

void SGArmatureDataManager::addRelativeData(const std::string& configFilePath)
{
    // emplace leaves an existing record alone, so loading a path again keeps the names needed to
    // unload it.
    m_relativeDatas.emplace(configFilePath, SGRelativeData());
}

SGRelativeData* SGArmatureDataManager::getRelativeData(const std::string& configFilePath)
{
    // Map nodes do not move, so the pointer survives the insertion of other files and stays valid
    // until this path is erased.
    return &m_relativeDatas[configFilePath];
}

SGDictionary* SGArmatureDataManager::getArmatureDatas() const
{
    // A borrowed pointer to the live dictionary: changes made through it bypass the per-file
    // records.
    return m_armatureDatas.get();
}

SGDictionary* SGArmatureDataManager::getAnimationDatas() const
{
    return m_animationDatas.get();
}

SGDictionary* SGArmatureDataManager::getTextureDatas() const
{
    return m_textureDatas.get();
}

} // namespace engine2d::extension
