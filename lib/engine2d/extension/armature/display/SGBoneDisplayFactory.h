#pragma once

namespace engine2d
{
class SGParticleSystemQuad;
}

namespace engine2d::extension
{

class SGBone;
class SGDecorativeDisplay;
class SGDisplayData;
class SGSkin;

// Builds the display node of a slot from its display data (sprite skins, child armatures,
// particle systems) and moves the current display node with its bone every frame.
class SGBoneDisplayFactory
{
public:
    // Copies the data into the slot and builds its node; unknown kinds are ignored.
    static void addDisplay(SGBone* bone, SGDecorativeDisplay* slot, SGDisplayData* displayData);
    static void createDisplay(SGBone* bone, SGDecorativeDisplay* slot);
    static void updateDisplay(SGBone* bone, float dt, bool dirty);

    static void addSpriteDisplay(SGBone* bone, SGDecorativeDisplay* slot, SGDisplayData* data);
    static void createSpriteDisplay(SGBone* bone, SGDecorativeDisplay* slot);
    static void initSpriteDisplay(SGBone* bone, SGDecorativeDisplay* slot,
                                  const char* displayName, SGSkin* skin);
    static void addArmatureDisplay(SGBone* bone, SGDecorativeDisplay* slot, SGDisplayData* data);
    static void createArmatureDisplay(SGBone* bone, SGDecorativeDisplay* slot);
    static void addParticleDisplay(SGBone* bone, SGDecorativeDisplay* slot, SGDisplayData* data);
    static void createParticleDisplay(SGBone* bone, SGDecorativeDisplay* slot);
    static void updateParticleDisplay(SGBone* bone, SGParticleSystemQuad* particles, float dt);
};

} // namespace engine2d::extension
