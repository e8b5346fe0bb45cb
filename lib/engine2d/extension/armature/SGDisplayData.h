#pragma once

#include "core/base/SGObject.h"
#include "extension/armature/SGBaseData.h"

#include <string>

namespace engine2d::extension
{

enum DisplayType
{
    DISPLAY_SPRITE = 0,
    DISPLAY_ARMATURE = 1,
    DISPLAY_PARTICLE = 2,
    DISPLAY_NONE = 3,
};

// One display of a bone: its kind and the name of what it shows (a sprite frame, an armature,
// a particle plist).
class SGDisplayData : public SGObject
{
public:
    SGDisplayData() = default;

    // Copies the name and the kind.
    virtual void copy(const SGDisplayData* other);

    int displayType = DISPLAY_NONE;
    std::string displayName;
};

// A sprite display, with the skin's own transform relative to its bone.
class SGSpriteDisplayData : public SGDisplayData
{
public:
    SGSpriteDisplayData();

    // Also the skin transform when the other is a sprite display.
    void copy(const SGDisplayData* other) override;

    SGBaseData skinData;
};

// A child armature shown on a bone.
class SGArmatureDisplayData : public SGDisplayData
{
public:
    SGArmatureDisplayData();
};

// A particle system shown on a bone.
class SGParticleDisplayData : public SGDisplayData
{
public:
    SGParticleDisplayData();
};

} // namespace engine2d::extension
