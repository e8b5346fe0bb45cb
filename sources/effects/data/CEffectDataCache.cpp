/*
 * Hands out one shared CEffectData per file name, loading it at the first request and keeping it
 * in a dictionary.
 */
#include "effects/data/CEffectDataCache.h"

#include "core/base/SGDictionary.h"
#include "effects/data/CEffectData.h"

namespace qkfx
{

namespace
{

// Returned by reference so that getInstance and purgeForTests can reassign the pointer.
CEffectDataCache*& instance()
{
    static CEffectDataCache* cache = nullptr;
    return cache;
}

} // namespace

CEffectDataCache* CEffectDataCache::getInstance()
{
    if (instance() == nullptr)
    {
        instance() = new CEffectDataCache();
    }
    return instance();
}

void CEffectDataCache::purgeForTests()
{
    if (instance() != nullptr)
    {
        instance()->release();
        instance() = nullptr;
    }
}

CEffectDataCache::CEffectDataCache() : m_effects(engine2d::SGDictionary::create())
{
}

CEffectDataCache::~CEffectDataCache() = default;

CEffectData* CEffectDataCache::getEffectData(const char* fileName)
{
    if (fileName == nullptr || *fileName == '\0')
    {
        return nullptr;
    }
    if (auto* cached = static_cast<CEffectData*>(m_effects->objectForKey(fileName)))
    {
        return cached;
    }
    auto* data = new CEffectData();
    if (!data->load(fileName))
    {
        // Frees the half-read description, so the next request for this name tries the file again.
        data->release();
        return nullptr;
    }
    m_effects->setObject(data, fileName);
    // The dictionary holds its own reference by now, which keeps the returned pointer valid while
    // the entry stays.
    data->release();
    return data;
}

} // namespace qkfx
