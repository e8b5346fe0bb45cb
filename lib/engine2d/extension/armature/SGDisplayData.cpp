/*
 * Descriptions of what a bone displays: each kind stamps its own displayType on construction, and
 * a virtual copy carries over the fields both sides have.
 */
#include "extension/armature/SGDisplayData.h"

namespace engine2d::extension
{

void SGDisplayData::copy(const SGDisplayData* other)
{
    displayName = other->displayName;
    displayType = other->displayType;
}

SGSpriteDisplayData::SGSpriteDisplayData()
{
    displayType = DISPLAY_SPRITE;
}

void SGSpriteDisplayData::copy(const SGDisplayData* other)
{
    SGDisplayData::copy(other);
    // For another kind the skin keeps its old values, while displayType has already been taken
    // over.
    if (const auto* sprite = dynamic_cast<const SGSpriteDisplayData*>(other))
    {
        skinData.copy(&sprite->skinData);
    }
}

SGArmatureDisplayData::SGArmatureDisplayData()
{
    displayType = DISPLAY_ARMATURE;
}

SGParticleDisplayData::SGParticleDisplayData()
{
    displayType = DISPLAY_PARTICLE;
}

} // namespace engine2d::extension
