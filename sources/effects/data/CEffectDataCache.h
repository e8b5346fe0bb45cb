#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d
{
class SGDictionary;
}

namespace qkfx
{

class CEffectData;

// Loads each effect file once for the whole run, keyed by the name exactly as given.
class CEffectDataCache : public engine2d::SGObject
{
public:
    static CEffectDataCache* getInstance();
    // Empties the cache (tests start from a clean one).
    static void purgeForTests();

    // The cached description (no new reference), or a newly loaded one, or null when the
    // name is null or empty or the file does not load (nothing is cached then).
    CEffectData* getEffectData(const char* fileName);

private:
    CEffectDataCache();
    ~CEffectDataCache() override;

    engine2d::Retained<engine2d::SGDictionary> m_effects;
};

} // namespace qkfx
