#pragma once

#include "core/sprite_nodes/SGSprite.h"
#include "extension/armature/SGBaseData.h"

#include <string>

namespace engine2d::extension
{

class SGArmature;
class SGBone;

// The sprite that shows a bone's image. It never draws itself: its quad is computed in
// armature space (batch-node space inside a batch node) and appended to the atlas its armature
// or batch node shares.
class SGSkin : public SGSprite
{
public:
    SGSkin() = default;

    // Autoreleased; null on failure.
    static SGSkin* create();
    static SGSkin* create(const char* fileName);
    static SGSkin* createWithSpriteFrameName(const char* frameName);

    // False when the frame is not in the shared sprite-frame cache.
    bool initWithSpriteFrameName(const char* name) override;
    bool initWithFile(const char* name) override;
    using SGSprite::initWithFile;

    virtual void setSkinData(const SGBaseData& data);
    virtual const SGBaseData& getSkinData() const { return m_skinData; }
    virtual void setBone(SGBone* bone);
    virtual SGBone* getBone() const { return m_bone; }
    virtual const std::string& getDisplayName() const { return m_displayName; }

    void updateArmatureTransform();
    // Writes the quad at the end of the skin's atlas, growing a full atlas first; a skin
    // without an atlas only computes its vertices.
    void updateTransform() override;
    // The armature-space transform computed by updateArmatureTransform.
    const SGAffineTransform& nodeToParentTransform() override { return m_armatureTransform; }
    SGAffineTransform nodeToWorldTransform() override;
    SGAffineTransform nodeToWorldTransformAR();

    // The quad of the last updateTransform.
    const sgQuad& getArmatureQuad() const { return m_armatureQuad; }

private:
    // From the space of the node transform to the world: the armature's world transform, or
    // inside a batch node that of the armature's parent.
    SGAffineTransform armatureToWorld() const;

    SGBaseData m_skinData;
    SGBone* m_bone = nullptr;
    SGArmature* m_armature = nullptr;
    SGAffineTransform m_skinTransform = identityAffineTransform;
    SGAffineTransform m_armatureTransform = identityAffineTransform;
    std::string m_displayName;
    sgQuad m_armatureQuad{};
};

// outPoint = the point converted into the sprite's node space; true when it lies in the
// sprite's content rectangle, edges included.
bool spriteContainsPoint(SGSprite* sprite, const SGPoint& point, SGPoint& outPoint);

} // namespace engine2d::extension
