/*
 * Computes where each bone stands and keeps the links between bones and armatures consistent. In
 * update, a bone combines its tweened pose, rest data and node properties, applies its parent's
 * transform, refreshes its display and then updates its children, so parents are always finished
 * first. A dirty flag travels down the same path and is cleared only after the children have read
 * it. Links upwards are raw pointers, each mirrored in a list on the object pointed at, so either
 * side can die first; child bones and a child armature are retained. Changes that would make these
 * chains loop are refused.
 */
#include "extension/armature/runtime/SGBone.h"

#include "core/log/SGLog.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGTransformHelper.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/animation/SGTween.h"
#include "extension/armature/display/SGBoneDisplayFactory.h"
#include "extension/armature/display/SGDecorativeDisplay.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/collider/SGColliderDetector.h"
#include "extension/armature/runtime/SGArmature.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine2d::extension
{

namespace
{
// Armature data from this version on keeps frame values relative to the rest pose.
constexpr float kRelativeFramesVersion = 0.3f;
} // namespace

SGBone::SGBone() = default;

SGBone::~SGBone()
{
    // The display manager removes its render node, which may still look at this bone.
    m_displayManager.reset();
    // Child bones may outlive this bone: the armature or a script can still hold them.
    for (SGBone* bone : m_bonesNamingThisParent)
    {
        bone->m_parentBone = nullptr;
    }
    // So may the armatures shown by it or set below it by a script.
    for (SGArmature* armature : m_armaturesNamingThisParent)
    {
        armature->m_parentBone = nullptr;
    }
    // These two calls take this bone out of the lists kept by its parent and its armature, which
    // would otherwise hold a dangling pointer.
    setParentBone(nullptr);
    SGBone::setArmature(nullptr);
}

SGBone* SGBone::create()
{
    return create(nullptr);
}

SGBone* SGBone::create(const char* name)
{
    auto* bone = new SGBone();
    if (!bone->init(name))
    {
        // Gives back the reference from new, as the bone has not been handed to the autorelease
        // pool yet.
        bone->release();
        return nullptr;
    }
    bone->autorelease();
    return bone;
}

bool SGBone::init()
{
    return init(nullptr);
}

bool SGBone::init(const char* name)
{
    SGNode::init();
    if (name != nullptr)
    {
        m_name = name;
    }
    m_tweenData = Retained<SGFrameData>::adopt(new SGFrameData());
    m_tween = Retained<SGTween>::adopt(new SGTween());
    m_tween->init(this);
    m_displayManager = Retained<SGDisplayManager>::adopt(new SGDisplayManager());
    m_displayManager->init(this);
    m_worldInfo = Retained<SGBaseData>::adopt(new SGBaseData());
    // Empty rest data stands in until setBoneData is called, so update can use m_boneData without
    // a null check.
    m_boneData = Retained<SGBoneData>::adopt(new SGBoneData());
    return true;
}

void SGBone::setBoneData(SGBoneData* data)
{
    // Null keeps the present data, so m_boneData is never emptied here. Passing the same data
    // again still reapplies the name, z order and display list.
    if (data == nullptr)
    {
        return;
    }
    if (data != m_boneData.get())
    {
        m_boneData.reset(data);
    }
    m_name = data->name;
    SGNode::setZOrderValue(data->zOrder);
    m_displayManager->initDisplayList(data);
}

void SGBone::setArmature(SGArmature* armature)
{
    // Only the bone is looked for in the chain, hence the null armature. A refusal leaves the old
    // link fully in place.
    if (armature != nullptr && armature->chainUpwardMeets(this, nullptr))
    {
        SGLogError("bone \"%s\": setArmature refused armature \"%s\": the armature hangs below "
                   "the bone",
                   m_name.c_str(), armature->getName().c_str());
        return;
    }
    if (m_displayManager)
    {
        // Needs both the old and the new armature, so it must run before m_armature is
        // overwritten.
        m_displayManager->moveArmatureParent(m_armature, armature);
    }
    if (armature != m_armature)
    {
        if (m_armature != nullptr)
        {
            std::vector<SGBone*>& naming = m_armature->m_bonesNamingThisArmature;
            naming.erase(std::remove(naming.begin(), naming.end(), this), naming.end());
            // The armature no longer tells the tween when its animation is replaced or freed.
            if (m_tween && m_tween->getAnimation() == m_armature->getAnimation())
            {
                m_tween->setAnimation(nullptr);
            }
        }
        if (armature != nullptr)
        {
            armature->m_bonesNamingThisArmature.push_back(this);
        }
        m_armature = armature;
    }
    // Also runs when the armature is unchanged, which refreshes the tween's animation and the data
    // version. Without armature data the version is 0, so frame values are taken as complete poses
    // and not as offsets from the rest pose.
    if (armature != nullptr)
    {
        if (m_tween)
        {
            m_tween->setAnimation(armature->getAnimation());
        }
        m_dataVersion =
            armature->getArmatureData() ? armature->getArmatureData()->dataVersion : 0.0f;
    }
}

SGBone* SGBone::getArmatureParentBone() const
{
    return m_armature != nullptr ? m_armature->getParentBone() : nullptr;
}

void SGBone::setChildArmature(SGArmature* armature)
{
    if (armature == m_childArmature.get())
    {
        return;
    }
    if (armature == nullptr && m_childArmature)
    {
        // Must come before the reset below, which may free the armature.
        m_childArmature->setParentBone(nullptr);
    }
    m_childArmature.reset(armature);
}

void SGBone::setDisplayManager(SGDisplayManager* manager)
{
    m_displayManager.reset(manager);
}

bool SGBone::addChildBone(SGBone* child)
{
    if (child == nullptr)
    {
        return false;
    }
    // The child lists decide, not the parent pointers: a script may set those to anything.
    if (child == this || child->hasDescendant(this))
    {
        SGLogError("bone \"%s\": \"%s\" is itself or an ancestor, not a child", m_name.c_str(),
                   child->m_name.c_str());
        return false;
    }
    // Adding a bone twice succeeds without a second entry, so one removal is enough to take it
    // out.
    for (const Retained<SGBone>& existing : m_childBones)
    {
        if (existing.get() == child)
        {
            return true;
        }
    }
    m_childBones.emplace_back(child);
    child->setParentBone(this);
    return true;
}

void SGBone::removeChildBone(SGBone* bone, bool recursion)
{
    auto found = std::find_if(m_childBones.begin(), m_childBones.end(),
                              [bone](const Retained<SGBone>& b) { return b.get() == bone; });
    if (found == m_childBones.end())
    {
        return;
    }
    // Keeps the bone alive to the end of this method, since the list may hold the last reference
    // to it.
    Retained<SGBone> keep(bone);
    // With recursion the whole subtree is taken apart, deepest bones first. Without it the bone
    // keeps its own children.
    if (recursion)
    {
        // Copy: removing shrinks the child's own list.
        const std::vector<Retained<SGBone>> grandChildren = bone->m_childBones;
        for (const Retained<SGBone>& grandChild : grandChildren)
        {
            bone->removeChildBone(grandChild.get(), true);
        }
    }
    bone->setParentBone(nullptr);
    bone->getDisplayManager()->setCurrentDecorativeDisplay(nullptr);
    // Searches again instead of reusing the first iterator, because the calls in between could
    // have changed the list.
    m_childBones.erase(std::find_if(m_childBones.begin(), m_childBones.end(),
                                    [bone](const Retained<SGBone>& b) { return b.get() == bone; }));
}

// Searches depth first. A bone does not count as its own descendant, which is why addChildBone
// tests for that case separately.
bool SGBone::hasDescendant(const SGBone* bone) const
{
    for (const Retained<SGBone>& child : m_childBones)
    {
        if (child.get() == bone || child->hasDescendant(bone))
        {
            return true;
        }
    }
    return false;
}

void SGBone::setParentBone(SGBone* parent)
{
    // Returning early for the same parent also keeps this bone from being listed there twice.
    if (parent == m_parentBone)
    {
        return;
    }
    if (m_parentBone != nullptr)
    {
        std::vector<SGBone*>& naming = m_parentBone->m_bonesNamingThisParent;
        naming.erase(std::remove(naming.begin(), naming.end(), this), naming.end());
    }
    m_parentBone = parent;
    if (parent != nullptr)
    {
        parent->m_bonesNamingThisParent.push_back(this);
    }
}

// Has no effect when the parent pointer is set but that parent does not list this bone. The
// removal may free this bone, so it must not be used afterwards unless the caller holds a
// reference.
void SGBone::removeFromParent(bool recursion)
{
    if (m_parentBone != nullptr)
    {
        m_parentBone->removeChildBone(this, recursion);
    }
}

void SGBone::update(float dt)
{
    SGBone* armatureParentBone = getArmatureParentBone();
    // A bone that did not change itself must still be recomputed when the bone above it moved.
    // That flag is still raised here, because the parent clears its own only after updating its
    // children.
    if (m_parentBone != nullptr && !m_isBoneTransformDirty)
    {
        m_isBoneTransformDirty = m_parentBone->isTransformDirty();
    }
    if (armatureParentBone != nullptr && !m_isBoneTransformDirty)
    {
        m_isBoneTransformDirty = armatureParentBone->isTransformDirty();
    }
    if (m_isBoneTransformDirty)
    {
        // Compose into a copy: the tween data stays relative, so a frame in which the tween did
        // not run does not add the rest pose again.
        SGBaseData pose;
        pose.copy(m_tweenData.get());
        if (m_dataVersion >= kRelativeFramesVersion)
        {
            SGTransformHelper::addNode(pose, *m_boneData);
            // Rest pose and frame each carry a full scale, so their sum is 1 too high: a rest
            // scale of 1 and a frame scale of 1 add up to 2, which this brings back to 1.
            pose.scaleX -= 1.0f;
            pose.scaleY -= 1.0f;
        }
        SGBaseData& world = *m_worldInfo;
        world.x = getPositionX() + pose.x;
        world.y = getPositionY() + pose.y;
        world.scaleX = pose.scaleX * getScaleX();
        world.scaleY = pose.scaleY * getScaleY();
        // Rotation is folded into the skews with opposite signs: it is added to skewX and
        // subtracted from skewY.
        world.skewX = getSkewX() + pose.skewX + getRotationX();
        world.skewY = getSkewY() + pose.skewY - getRotationY();
        // The bone's own parent takes precedence. Only a bone without one hangs directly from the
        // bone that shows its armature.
        if (m_parentBone != nullptr)
        {
            applyParentTransform(m_parentBone);
        }
        else if (armatureParentBone != nullptr)
        {
            applyParentTransform(armatureParentBone);
        }
        SGTransformHelper::toMatrix(world, m_worldTransform);
        // In a child armature the matrix also includes the armature's own placement. It goes into
        // m_worldTransform only; m_worldInfo stays without it.
        if (armatureParentBone != nullptr)
        {
            m_worldTransform =
                concatAffineTransforms(m_worldTransform, m_armature->nodeToParentTransform());
        }
    }
    // The display must also follow when only the armature moved and the bone's own pose stayed the
    // same.
    const bool displayDirty =
        m_isBoneTransformDirty || (m_armature != nullptr && m_armature->getArmatureTransformDirty());
    SGBoneDisplayFactory::updateDisplay(this, dt, displayDirty);
    // Copy: an update may change the tree through the display of a child armature.
    const std::vector<Retained<SGBone>> children = m_childBones;
    for (const Retained<SGBone>& child : children)
    {
        child->update(dt);
    }
    // Cleared last: the children read this flag in their own update, and clearing it sooner would
    // leave them at their old place.
    m_isBoneTransformDirty = false;
}

// Turns the values in m_worldInfo from parent-relative into combined ones, so it must run once per
// composed pose and after the parent's own update. The offset goes through the linear part of the
// parent's matrix and is added to the parent's position. With the parent at (10, 0) and a=0, b=1,
// c=-1, d=0, an offset of (5, 0) becomes (10, 5). Scales multiply and skews add up.
void SGBone::applyParentTransform(SGBone* parent)
{
    SGBaseData& world = *m_worldInfo;
    const SGBaseData& p = *parent->getWorldInfo();
    const SGAffineTransform m = parent->nodeToArmatureTransform();
    // Both coordinates are copied first, since world.x is overwritten before world.y is computed
    // from it.
    const float x = world.x;
    const float y = world.y;
    world.x = p.x + m.a * x + m.c * y;
    world.y = p.y + m.b * x + m.d * y;
    world.scaleX = p.scaleX * world.scaleX;
    world.scaleY = p.scaleY * world.scaleY;
    world.skewX = p.skewX + world.skewX;
    world.skewY = p.skewY + world.skewY;
}

SGAffineTransform SGBone::nodeToWorldTransform()
{
    // Without an armature there is nothing further to apply, so armature space is returned as
    // world space.
    if (m_armature == nullptr)
    {
        return m_worldTransform;
    }
    return concatAffineTransforms(m_worldTransform, m_armature->nodeToWorldTransform());
}

// From version 0.3 on, the frame's z order is an offset from the rest value: rest 2 and frame 3
// give 5. In older data the frame value stands alone and gives 3.
void SGBone::updateZOrder()
{
    // Scripts may set either z to any int: the sum is held within the int range.
    const int64_t z = m_dataVersion >= kRelativeFramesVersion
                          ? static_cast<int64_t>(m_boneData->zOrder) + m_tweenData->zOrder
                          : m_tweenData->zOrder;
    setZOrder(static_cast<int>(std::clamp<int64_t>(z, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max())));
}

void SGBone::setZOrder(int zOrder)
{
    // An unchanged value never reaches the base class, so repeated updateZOrder calls cost no
    // reordering.
    if (zOrder != getZOrder())
    {
        SGNode::setZOrder(zOrder);
    }
}

void SGBone::updateColor()
{
    SGNode* display = m_displayManager->getDisplayRenderNode();
    if (display == nullptr)
    {
        return;
    }
    // The displayed colour is scaled by the tween's colour, with 255 meaning unchanged: 200 shown
    // and 128 tweened give 200 * 128 / 255 = 100, rounded down. Opacity works the same way.
    const sgColor3B& shown = getDisplayedColor();
    display->setColor({static_cast<uint8_t>(shown.r * m_tweenData->r / 255),
                       static_cast<uint8_t>(shown.g * m_tweenData->g / 255),
                       static_cast<uint8_t>(shown.b * m_tweenData->b / 255)});
    display->setOpacity(static_cast<uint8_t>(getDisplayedOpacity() * m_tweenData->a / 255));
}

void SGBone::setColor(const sgColor3B& color)
{
    SGNode::setColor(color);
    updateColor();
}

void SGBone::setOpacity(uint8_t opacity)
{
    SGNode::setOpacity(opacity);
    updateColor();
}

void SGBone::updateDisplayedColor(const sgColor3B& parentColor)
{
    // The bone's own colour is reset to white so that the parent's passes through untinted, which
    // also replaces a colour set earlier with setColor. The base version is called to avoid an
    // extra updateColor before the parent's colour is in.
    SGNode::setColor(kSGColorWhite);
    SGNode::updateDisplayedColor(parentColor);
    updateColor();
}

void SGBone::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // Full opacity plays the part white does for colour: the parent's value comes through
    // unreduced, and the tween's alpha is applied in updateColor.
    SGNode::setOpacity(255);
    SGNode::updateDisplayedOpacity(parentOpacity);
    updateColor();
}

void SGBone::setBlendFunc(const sgBlendFunc& blendFunc)
{
    // The flag is raised only by a real change, and stays up until setBlendDirty lowers it.
    if (blendFunc.src != m_blendFunc.src || blendFunc.dst != m_blendFunc.dst)
    {
        m_blendFunc = blendFunc;
        m_isBlendDirty = true;
    }
}

SGArray* SGBone::getColliderBodies() const
{
    SGDecorativeDisplay* current = m_displayManager->getCurrentDecorativeDisplay();
    // Null covers both having no current display and a display without a collider, so callers must
    // check before iterating.
    if (current == nullptr || current->getColliderDetector() == nullptr)
    {
        return nullptr;
    }
    return current->getColliderDetector()->getBodyList();
}

// This and the display methods below forward to the display manager, which exists only after init;
// isInitialised tells whether it is there.
void SGBone::addDisplay(SGDisplayData* data, int index)
{
    m_displayManager->addDisplay(data, index);
}

void SGBone::addDisplay(SGNode* display, int index)
{
    m_displayManager->addDisplay(display, index);
}

void SGBone::removeDisplay(int index)
{
    m_displayManager->removeDisplay(index);
}

void SGBone::changeDisplayWithIndex(int index, bool force)
{
    m_displayManager->changeDisplayWithIndex(index, force);
}

SGNode* SGBone::getDisplayRenderNode() const
{
    return m_displayManager->getDisplayRenderNode();
}

int SGBone::getDisplayRenderNodeType() const
{
    return m_displayManager->getDisplayRenderNodeType();
}

} // namespace engine2d::extension
