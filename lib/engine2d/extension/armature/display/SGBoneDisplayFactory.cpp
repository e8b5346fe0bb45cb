/*
 * Gives a bone's slot its display node and then keeps that node in step with the bone. addDisplay
 * first copies the data into the slot, while createDisplay builds from data the slot already
 * holds; both choose the kind by displayType and end in the same create methods. updateDisplay
 * works on the bone's current render node instead of a given slot, and moves the collider last
 * because it reads the node's transform. The class keeps no state of its own: results live in the
 * slot, the node and the bone.
 */
#include "extension/armature/display/SGBoneDisplayFactory.h"

#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/SGTransformHelper.h"
#include "extension/armature/display/SGDecorativeDisplay.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/display/SGSkin.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"

#include <string>

namespace engine2d::extension
{

namespace
{
// Lowest data version at which a sprite takes its skin data from its own display data; below it
// the bone's data is used.
constexpr float kRelativeSkinDataVersion = 0.3f;

// Lets names with and without an extension meet: "arm.png" and "arm" both give "arm", to which
// createSpriteDisplay adds ".png" again.
std::string withoutExtension(const std::string& name)
{
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The slot gets its own object of the concrete type, so later changes to it leave the source alone
// and the casts in the create methods hold. The slot's reference keeps the autoreleased copy
// alive.
template <typename Data> void addDisplayOfKind(SGDecorativeDisplay* slot, SGDisplayData* source)
{
    auto* data = new Data();
    data->autorelease();
    data->copy(source);
    slot->setDisplayData(data);
}
} // namespace

void SGBoneDisplayFactory::addDisplay(SGBone* bone, SGDecorativeDisplay* slot,
                                      SGDisplayData* displayData)
{
    if (displayData == nullptr)
    {
        return;
    }
    switch (displayData->displayType)
    {
    case DISPLAY_SPRITE:
        addSpriteDisplay(bone, slot, displayData);
        break;
    case DISPLAY_ARMATURE:
        addArmatureDisplay(bone, slot, displayData);
        break;
    case DISPLAY_PARTICLE:
        addParticleDisplay(bone, slot, displayData);
        break;
    default:
        break;
    }
}

// The slot must already hold data of the class that fits its displayType, since
// createSpriteDisplay casts without a check.
void SGBoneDisplayFactory::createDisplay(SGBone* bone, SGDecorativeDisplay* slot)
{
    if (slot->getDisplayData() == nullptr)
    {
        return;
    }
    switch (slot->getDisplayData()->displayType)
    {
    case DISPLAY_SPRITE:
        createSpriteDisplay(bone, slot);
        break;
    case DISPLAY_ARMATURE:
        createArmatureDisplay(bone, slot);
        break;
    case DISPLAY_PARTICLE:
        createParticleDisplay(bone, slot);
        break;
    default:
        break;
    }
}

void SGBoneDisplayFactory::addSpriteDisplay(SGBone* bone, SGDecorativeDisplay* slot,
                                            SGDisplayData* data)
{
    addDisplayOfKind<SGSpriteDisplayData>(slot, data);
    createSpriteDisplay(bone, slot);
}

void SGBoneDisplayFactory::createSpriteDisplay(SGBone* bone, SGDecorativeDisplay* slot)
{
    auto* data = static_cast<SGSpriteDisplayData*>(slot->getDisplayData());
    const std::string textureName = withoutExtension(data->displayName);
    SGSkin* skin = textureName.empty()
                       ? SGSkin::create()
                       : SGSkin::createWithSpriteFrameName((textureName + ".png").c_str());
    // Stored before the null check, so a sprite frame that cannot be found clears the slot's
    // former node instead of leaving it in place.
    slot->setDisplay(skin);
    if (skin == nullptr)
    {
        return;
    }
    skin->setBone(bone);
    initSpriteDisplay(bone, slot, data->displayName.c_str(), skin);
    SGArmature* armature = bone->getArmature();
    if (armature != nullptr)
    {
        // Data version 0.2 takes the bone's data and 0.3 the display's own. An armature without
        // data counts as old, so the bone must have bone data in both of those cases.
        const bool relative = armature->getArmatureData() != nullptr &&
                              armature->getArmatureData()->dataVersion >= kRelativeSkinDataVersion;
        skin->setSkinData(relative ? data->skinData
                                   : static_cast<const SGBaseData&>(*bone->getBoneData()));
    }
}

// Also called by SGDisplayManager for skins built elsewhere, which is why the name and skin are
// passed in instead of read from the slot. A null name is looked up as an empty one; without
// texture data the skin and slot stay as they are.
void SGBoneDisplayFactory::initSpriteDisplay(SGBone* bone, SGDecorativeDisplay* slot,
                                             const char* displayName, SGSkin* skin)
{
    const std::string textureName = withoutExtension(displayName != nullptr ? displayName : "");
    SGTextureData* textureData =
        SGArmatureDataManager::sharedArmatureDataManager()->getTextureData(textureName);
    if (textureData == nullptr)
    {
        return;
    }
    skin->setAnchorPoint(SGPoint(textureData->pivotX, textureData->pivotY));
    if (textureData->contourDataList.count() > 0)
    {
        // A new detector is inactive; SGDisplayManager switches it on when the slot becomes the
        // current one.
        SGColliderDetector* detector = SGColliderDetector::create(bone);
        detector->addContourDataList(&textureData->contourDataList);
        slot->setColliderDetector(detector);
    }
}

void SGBoneDisplayFactory::addArmatureDisplay(SGBone* bone, SGDecorativeDisplay* slot,
                                              SGDisplayData* data)
{
    addDisplayOfKind<SGArmatureDisplayData>(slot, data);
    createArmatureDisplay(bone, slot);
}

// Passing the bone ties the child armature to it from creation. The slot takes whatever create
// returns, null included.
void SGBoneDisplayFactory::createArmatureDisplay(SGBone* bone, SGDecorativeDisplay* slot)
{
    slot->setDisplay(SGArmature::create(slot->getDisplayData()->displayName.c_str(), bone));
}

void SGBoneDisplayFactory::addParticleDisplay(SGBone* bone, SGDecorativeDisplay* slot,
                                              SGDisplayData* data)
{
    addDisplayOfKind<SGParticleDisplayData>(slot, data);
    createParticleDisplay(bone, slot);
}

void SGBoneDisplayFactory::createParticleDisplay(SGBone* bone, SGDecorativeDisplay* slot)
{
    SGParticleSystemQuad* particles =
        SGParticleSystemQuad::create(slot->getDisplayData()->displayName.c_str());
    if (particles != nullptr)
    {
        // Any former parent is dropped first. The armature is then set as parent without gaining a
        // child, so SGDisplayManager::moveArmatureParent has to change this pointer when the
        // armature goes.
        particles->removeFromParentAndCleanup(true);
        if (bone->getArmature() != nullptr)
        {
            particles->setParent(bone->getArmature());
        }
    }
    slot->setDisplay(particles);
}

// Splits the bone's matrix into separate values and passes on position and scale only. The move
// comes before update, so the step of dt runs with the system at its new place.
void SGBoneDisplayFactory::updateParticleDisplay(SGBone* bone, SGParticleSystemQuad* particles,
                                                 float dt)
{
    SGBaseData values;
    SGTransformHelper::fromMatrix(bone->nodeToArmatureTransform(), values);
    particles->setPosition(SGPoint(values.x, values.y));
    particles->setScaleX(values.scaleX);
    particles->setScaleY(values.scaleY);
    particles->update(dt);
}

// Particles and child armatures run on every call, as they advance with time even when the bone is
// still; a skin is only touched when dirty.
void SGBoneDisplayFactory::updateDisplay(SGBone* bone, float dt, bool dirty)
{
    SGDisplayManager* displays = bone->getDisplayManager();
    SGNode* node = displays->getDisplayRenderNode();
    if (node == nullptr)
    {
        return;
    }
    switch (displays->getDisplayRenderNodeType())
    {
    case DISPLAY_SPRITE:
        if (dirty)
        {
            static_cast<SGSkin*>(node)->updateArmatureTransform();
        }
        break;
    case DISPLAY_PARTICLE:
        updateParticleDisplay(bone, static_cast<SGParticleSystemQuad*>(node), dt);
        break;
    case DISPLAY_ARMATURE:
        node->sortAllChildren();
        node->update(dt);
        break;
    default:
        node->setAdditionalTransform(bone->nodeToArmatureTransform());
        break;
    }
    SGDecorativeDisplay* current = displays->getCurrentDecorativeDisplay();
    if (dirty && current != nullptr && current->getColliderDetector() != nullptr)
    {
        // Contour vertices are measured from the anchor, not the node's corner, so the translation
        // is replaced by the anchor's transformed position. With a scale of 2, a translation of
        // (10, 20) and an anchor at (5, 5), it becomes (20, 30).
        SGAffineTransform t = node->nodeToParentTransform();
        const SGPoint anchor = applyAffineTransformToPoint(node->getAnchorPointInPoints(), t);
        t.tx = anchor.x;
        t.ty = anchor.y;
        SGArmature* armature = bone->getArmature();
        if (armature != nullptr)
        {
            // Applies the armature's own transform after the node's, which takes the vertices on
            // into the space of the armature's parent.
            t = concatAffineTransforms(t, armature->nodeToParentTransform());
        }
        current->getColliderDetector()->transformBodies(t);
    }
}

} // namespace engine2d::extension
