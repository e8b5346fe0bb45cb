/*
 * Builds a skeleton of bones from loaded data, poses it each frame and draws the bones' displays
 * in as few atlas batches as their order allows. Initialisation looks up the data, creates the
 * bones parents first, presets a pose and derives the offset point from the resulting bounds. Each
 * update refreshes the placement, advances the animation and then walks down from the top bones.
 * Drawing gathers quads in m_atlas and flushes them when the atlas, the blend pair or the kind of
 * display changes. Bones, animations and parent bones are linked by plain pointers in both
 * directions, so teardown has to undo those links.
 */
#include "extension/armature/runtime/SGArmature.h"

#include "core/base/SGString.h"
#include "core/draw_nodes/draw_primitives.h"
#include "core/log/SGLog.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/SGGLProgram.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/animation/SGTween.h"
#include "extension/armature/collider/SGColliderDetector.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/display/SGSkin.h"
#include "extension/armature/runtime/SGBatchNode.h"
#include "extension/armature/runtime/SGBone.h"

#include <algorithm>
#include <cmath>

namespace engine2d::extension
{

namespace
{
// Armatures made without a name register their empty data with the manager under this one shared
// name.
constexpr const char* kEmptyArmatureName = "new_armature";

// The comparison is exact on purpose of caching: any change in a component, however small, counts
// as a new placement and makes nodeToParentTransform recompute.
bool sameAffine(const SGAffineTransform& l, const SGAffineTransform& r)
{
    return l.a == r.a && l.b == r.b && l.c == r.c && l.d == r.d && l.tx == r.tx && l.ty == r.ty;
}

constexpr SGElementClass kBoneClass = elementClassOf<SGBone>("SGBone");
// The armature keeps raw pointers to its bones (top bones, bone children) beside the dictionary.
constexpr SGContainerOwner kBonesOwner{"SGArmature", "addBone or removeBone"};
} // namespace

// The element class and the owner are set before any bone goes in. The dictionary is what holds
// the bones by name, while m_bones and m_topBones are plain lists that have to be changed along
// with it.
Retained<SGDictionary> SGArmature::newBoneDictionary()
{
    auto bones = Retained<SGDictionary>::adopt(new SGDictionary());
    bones->setElementClass(&kBoneClass);
    bones->setOwner(&kBonesOwner);
    return bones;
}

SGArmature::SGArmature() = default;

SGArmature::~SGArmature()
{
    // A null parent skips the loop check, so this cannot be refused. It takes the armature off the
    // parent bone's list, which would otherwise keep a pointer to a destroyed object.
    linkParentBone(nullptr);
    // Bones look at their armature while their displays go, and bones a script holds may
    // outlive it. Copy: each bone leaves the list as it lets go.
    const std::vector<SGBone*> naming = m_bonesNamingThisArmature;
    for (SGBone* bone : naming)
    {
        bone->setArmature(nullptr);
    }
    // Animations a script holds may outlive it too; they drop the tweens of its bones.
    const std::vector<SGArmatureAnimation*> animations = m_animationsNamingThisArmature;
    for (SGArmatureAnimation* animation : animations)
    {
        animation->bindArmature(nullptr);
    }
}

SGArmature* SGArmature::create()
{
    return create(nullptr, nullptr);
}

SGArmature* SGArmature::create(const char* name)
{
    return create(name, nullptr);
}

SGArmature* SGArmature::create(const char* name, SGBone* parentBone)
{
    auto* armature = new SGArmature();
    if (!armature->init(name, parentBone))
    {
        // Releasing the sole reference runs the destructor, which also undoes a parent link made
        // before the initialisation failed.
        armature->release();
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

bool SGArmature::init()
{
    return init(nullptr);
}

bool SGArmature::init(const char* name, SGBone* parentBone)
{
    // Before the bones are made: their first pose takes the parent bone's transform.
    linkParentBone(parentBone);
    return init(name);
}

bool SGArmature::init(const char* name)
{
    SGNode::init();
    SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
    const std::string armatureName = name != nullptr ? name : "";
    SGAnimationData* animationData = nullptr;
    SGArmatureData* armatureData = nullptr;
    // A null name and an empty one are treated alike: both skip the lookup and lead to the empty
    // armature below. For a real name both kinds of data must exist, and this is checked before
    // the old skeleton is taken down, so a failed second initialisation leaves the present bones
    // in place.
    if (!armatureName.empty())
    {
        animationData = manager->getAnimationData(armatureName);
        armatureData = manager->getArmatureData(armatureName);
        if (animationData == nullptr || armatureData == nullptr)
        {
            // A file that failed to load has said so in its own line; the armatures it would
            // have held are refused without a second one.
            if (!manager->hasFailedLoads())
            {
                SGLogError("armature \"%s\": no %s data loaded under that name",
                           armatureName.c_str(), armatureData == nullptr ? "armature" : "animation");
            }
            return false;
        }
    }

    removeAllChildren();
    // A bone a script still holds must not keep pointing at this armature.
    for (SGBone* bone : m_bones)
    {
        if (bone->getArmature() == this)
        {
            bone->setArmature(nullptr);
        }
    }
    // The tweens the animations play belong to the bones that go.
    for (SGArmatureAnimation* animation : m_animationsNamingThisArmature)
    {
        animation->m_tweenList->removeAllObjects();
    }
    auto animation = Retained<SGArmatureAnimation>::adopt(new SGArmatureAnimation());
    animation->init(this);
    setAnimation(animation.get());
    m_boneDic = newBoneDictionary();
    // These lists hold raw pointers and do not keep bones alive, so they are emptied together with
    // the dictionary that did.
    m_bones.clear();
    m_topBones.clear();
    m_atlases.clear();
    m_blendFunc = {1, 771};
    m_name = armatureName;

    if (!armatureName.empty())
    {
        m_animation->setAnimationData(animationData);
        m_armatureData.reset(armatureData);
        // Data without movements is accepted: the bones are still created, but no first frame is
        // preset for them.
        SGMovementData* firstMovement =
            animationData->movementNames.empty()
                ? nullptr
                : animationData->getMovement(animationData->movementNames.front());
        SGArray* boneNames = armatureData->boneDataDic.allKeys();
        const unsigned int boneCount = boneNames != nullptr ? boneNames->count() : 0;
        for (unsigned int i = 0; i < boneCount; ++i)
        {
            const std::string boneName =
                static_cast<SGString*>(boneNames->objectAtIndex(i))->getString();
            // The bone may exist already, made as the parent of one handled earlier; createBone
            // then returns that one, and its preset is applied here all the same.
            SGBone* bone = createBone(boneName);
            if (bone == nullptr || firstMovement == nullptr)
            {
                continue;
            }
            // Preset the first frame of the first movement so the armature shows a pose at once.
            SGMovementBoneData* track = firstMovement->getMovementBoneData(boneName);
            if (track != nullptr && track->frameList.count() > 0)
            {
                auto* first = static_cast<SGFrameData*>(track->frameList.objectAtIndex(0));
                // The frame is copied into the bone's own tween data, so later tweening does not
                // write into the frame shared through the loaded animation.
                bone->getTweenData()->copy(first);
                bone->changeDisplayWithIndex(first->displayIndex, false);
            }
        }
        // A step of zero time places the bones in the preset pose. It must precede
        // updateOffsetPoint, which measures the bounds of the displays where they now stand.
        update(0.0f);
        updateOffsetPoint();
    }
    else
    {
        m_name = kEmptyArmatureName;
        auto* emptyArmature = new SGArmatureData();
        emptyArmature->name = m_name;
        auto* emptyAnimation = new SGAnimationData();
        emptyAnimation->name = m_name;
        m_armatureData.reset(emptyArmature);
        manager->addArmatureData(m_name, emptyArmature, "");
        manager->addAnimationData(m_name, emptyAnimation, "");
        m_animation->setAnimationData(emptyAnimation);
        // m_armatureData holds its own reference by now, so this gives up just the one that came
        // with new. Releasing before the calls above would destroy the data while still in use.
        emptyArmature->release();
        emptyAnimation->release();
    }

    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

// Returns the bone of that name, creating it and any missing ancestors from the armature data. For
// data listing hand with parent arm, and arm with no parent, asking for hand creates arm on the
// way, and init's later request for arm finds it ready.
SGBone* SGArmature::createBone(const std::string& boneName)
{
    if (SGBone* existing = getBone(boneName.c_str()))
    {
        return existing;
    }
    SGBoneData* boneData = m_armatureData->getBoneData(boneName);
    if (boneData == nullptr)
    {
        SGLogError("armature \"%s\": no bone data \"%s\"", m_name.c_str(), boneName.c_str());
        return nullptr;
    }
    // Parents first, whatever order the file lists them in; a parent chain that loops back
    // to this bone stops at the bone itself.
    SGBone* bone = SGBone::create(boneName.c_str());
    if (!boneData->parentName.empty() && boneData->parentName != boneName)
    {
        // The bone is entered under its name before the parent is created, so that a looping chain
        // finds it through getBone and stops recursing. The entry is taken out again afterwards
        // because addBone refuses a name the dictionary already holds.
        m_boneDic->setObject(bone, boneName);
        createBone(boneData->parentName);
        m_boneDic->removeObjectForKey(boneName);
        addBone(bone, boneData->parentName.c_str());
    }
    else
    {
        addBone(bone, "");
    }
    bone->setBoneData(boneData);
    // Index -1 selects no display from the list; init then picks the one named by the first frame,
    // if there is such a frame.
    bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
    return bone;
}

bool SGArmature::holds(const SGBone* bone) const
{
    // This compares pointers, not names, so another armature's bone of the same name does not
    // count as held.
    return std::find(m_bones.begin(), m_bones.end(), bone) != m_bones.end();
}

void SGArmature::addBone(SGBone* bone, const char* parentName)
{
    if (bone == nullptr || holds(bone))
    {
        return;
    }
    // A second bone under one name would take the first one's place in the dictionary and
    // leave it listed, unheld, in the bone lists.
    if (getBone(bone->getName().c_str()) != nullptr)
    {
        SGLogError("armature \"%s\": addBone refused bone \"%s\": the armature holds another "
                   "bone of that name",
                   m_name.c_str(), bone->getName().c_str());
        return;
    }
    SGBone* parent = (parentName != nullptr && parentName[0] != '\0') ? getBone(parentName)
                                                                       : nullptr;
    // An unknown parent name, or a parent that refuses the child, makes the bone a top bone. That
    // keeps it reachable for update, which starts from m_topBones alone.
    if (parent == nullptr || !parent->addChildBone(bone))
    {
        m_topBones.push_back(bone);
    }
    bone->setArmature(this);
    m_boneDic->setObject(bone, bone->getName());
    m_bones.push_back(bone);
    // Bones become direct children of the armature node whatever their parent in the skeleton.
    // Draw order therefore follows their z-order among all bones, not the bone hierarchy.
    addChild(bone, bone->getZOrder(), bone->getTag());
}

void SGArmature::setArmatureData(SGArmatureData* data)
{
    m_armatureData.reset(data);
}

SGBone* SGArmature::getBone(const char* name) const
{
    // The dictionary is missing on an armature that was constructed but not initialised, and such
    // an armature simply has no bones.
    if (name == nullptr || !m_boneDic)
    {
        return nullptr;
    }
    return static_cast<SGBone*>(m_boneDic->objectForKey(std::string(name)));
}

void SGArmature::removeBone(SGBone* bone, bool recursion)
{
    // Comparing the pointer as well as the name keeps a foreign bone from removing the one held
    // here under the same name.
    if (bone == nullptr || getBone(bone->getName().c_str()) != bone)
    {
        return;
    }
    // The dictionary and the child list may hold the last references, and the bone is still used
    // between their removals, so it is retained until the end.
    Retained<SGBone> keep(bone);
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    m_topBones.erase(std::remove(m_topBones.begin(), m_topBones.end(), bone), m_topBones.end());
    m_bones.erase(std::remove(m_bones.begin(), m_bones.end(), bone), m_bones.end());
    m_boneDic->removeObjectForKey(bone->getName());
    removeChild(bone, true);
}

// Moves a bone held here under another parent. A null name just detaches it from its old parent,
// while a name that is empty or unknown makes it a top bone. The bone remains in m_bones, in the
// dictionary and among the child nodes throughout.
void SGArmature::changeBoneParent(SGBone* bone, const char* parentName)
{
    if (bone == nullptr)
    {
        return;
    }
    // The bone lists hold only this armature's bones: they keep no other bone alive.
    if (!holds(bone))
    {
        SGLogError("armature \"%s\": changeBoneParent refused bone \"%s\": the armature does "
                   "not hold it",
                   m_name.c_str(), bone->getName().c_str());
        return;
    }
    if (SGBone* oldParent = bone->getParentBone())
    {
        Retained<SGBone> keep(bone);
        oldParent->removeChildBone(bone, false);
    }
    if (parentName == nullptr)
    {
        // The bone is in neither list now and no longer updated by the armature.
        return;
    }
    SGBone* parent = getBone(parentName);
    // The bone leaves the top list only once the new parent has accepted it; otherwise a refusal
    // would leave it where update does not reach it.
    if (parent != nullptr && parent->addChildBone(bone))
    {
        m_topBones.erase(std::remove(m_topBones.begin(), m_topBones.end(), bone),
                         m_topBones.end());
    }
    else if (std::find(m_topBones.begin(), m_topBones.end(), bone) == m_topBones.end())
    {
        m_topBones.push_back(bone);
    }
}

void SGArmature::setAnimation(SGArmatureAnimation* animation)
{
    SGArmatureAnimation* previous = m_animation.get();
    if (animation == previous)
    {
        return;
    }
    // The tweens pass frame events on by a plain pointer: they follow the new animation before
    // the old one may be freed.
    for (SGBone* bone : m_bonesNamingThisArmature)
    {
        SGTween* tween = bone->getTween();
        if (previous != nullptr && tween != nullptr && tween->getAnimation() == previous)
        {
            tween->setAnimation(animation);
        }
    }
    m_animation.reset(animation);
}

void SGArmature::setParentBone(SGBone* parentBone)
{
    if (!linkParentBone(parentBone))
    {
        return;
    }
    // Each bone is handed its armature again after the new link is in place, so that setArmature
    // runs with the new parent bone. When the link is refused, the bones are left untouched.
    for (SGBone* bone : m_bones)
    {
        bone->setArmature(this);
    }
}

bool SGArmature::linkParentBone(SGBone* parentBone)
{
    // Linking the same bone again counts as success and returns early, which keeps this armature
    // from being listed twice in m_armaturesNamingThisParent.
    if (parentBone == m_parentBone)
    {
        return true;
    }
    // The walk starts at the armature that holds the proposed parent and climbs. Say armature A
    // holds bone b, and armature B hangs on b: giving A a parent bone held by B starts at B,
    // climbs through b to A and is refused. Without this, upward walks such as the atlas lookup
    // would not end.
    if (parentBone != nullptr && parentBone->m_armature != nullptr &&
        parentBone->m_armature->chainUpwardMeets(nullptr, this))
    {
        SGLogError("armature \"%s\": setParentBone refused bone \"%s\": the bone hangs below "
                   "the armature",
                   m_name.c_str(), parentBone->getName().c_str());
        return false;
    }
    if (m_parentBone != nullptr)
    {
        std::vector<SGArmature*>& naming = m_parentBone->m_armaturesNamingThisParent;
        naming.erase(std::remove(naming.begin(), naming.end(), this), naming.end());
    }
    m_parentBone = parentBone;
    if (parentBone != nullptr)
    {
        parentBone->m_armaturesNamingThisParent.push_back(this);
    }
    return true;
}

// Tells whether the given bone or armature is met on the way up from this armature, which counts
// itself. Passing a null bone searches for the armature alone, since a null parent ends the walk
// before it is compared.
bool SGArmature::chainUpwardMeets(const SGBone* bone, const SGArmature* armature) const
{
    // Every link that would close a loop is refused, so the walk ends.
    for (const SGArmature* current = this; current != nullptr;)
    {
        if (current == armature)
        {
            return true;
        }
        const SGBone* parent = current->m_parentBone;
        if (parent == nullptr)
        {
            return false;
        }
        if (parent == bone)
        {
            return true;
        }
        current = parent->m_armature;
    }
    return false;
}

void SGArmature::onEnter()
{
    SGNode::onEnter();
    // Updates are scheduled only while the node is in a running scene; onExit takes the armature
    // off the scheduler again.
    scheduleUpdate();
}

void SGArmature::onExit()
{
    SGNode::onExit();
    unscheduleUpdate();
}

void SGArmature::update(float dt)
{
    // The animation and the bones can pass events on to other code during the update, which may
    // release the armature, so it holds itself until the end.
    Retained<SGArmature> keep(this);
    // Refresh the placement first: the bones move their displays when it changed.
    nodeToParentTransform();
    // An armature only constructed (never initialised) has no animation yet.
    if (m_animation)
    {
        m_animation->update(dt);
    }
    // The loop runs over a copy because a bone's update may lead to bones being added, removed or
    // moved to another parent, which would invalidate iterators into m_topBones.
    const std::vector<SGBone*> topBones = m_topBones;
    for (SGBone* bone : topBones)
    {
        bone->update(dt);
    }
    // The flag is cleared after the bones have run, because they read it to learn that the
    // placement changed.
    m_isArmatureTransformDirty = false;
}

const SGAffineTransform& SGArmature::nodeToParentTransform()
{
    // The node computes the placement; the armature moves the skeleton by its offset point
    // in the rotated, scaled frame. Recomputed when either changed.
    const SGAffineTransform& base = SGNode::nodeToParentTransform();
    // Both conditions are needed: the offset point is not part of the node's own matrix, so a
    // change to it alone would go unnoticed by the comparison.
    if (!m_isOffsetDirty && sameAffine(base, m_baseTransform))
    {
        return m_transform;
    }
    m_baseTransform = base;
    m_isOffsetDirty = false;
    // This stays set until update has passed the new placement on to the bones, even if the
    // transform is asked for several times in between.
    m_isArmatureTransformDirty = true;
    float cx = 1.0f;
    float sx = 0.0f;
    float cy = 1.0f;
    float sy = 0.0f;
    if (getRotationX() != 0.0f || getRotationY() != 0.0f)
    {
        // Node rotation is in degrees and clockwise, while the trigonometric functions take
        // counterclockwise radians, hence the minus sign.
        const float radiansX = -getRotationX() * 0.017453292f;
        const float radiansY = -getRotationY() * 0.017453292f;
        cx = std::cos(radiansX);
        sx = std::sin(radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(radiansY);
    }
    m_transform = base;
    // The offset is scaled, then rotated, then added to the translation. With both rotations at 90
    // and a scale of 1, cx and cy are 0 and sx and sy are -1, so an offset of (10, 0) adds (0,
    // -10).
    m_transform.tx += cy * m_offsetPoint.x * getScaleX() - sx * m_offsetPoint.y * getScaleY();
    m_transform.ty += sy * m_offsetPoint.x * getScaleX() + cx * m_offsetPoint.y * getScaleY();
    return m_transform;
}

// Sets content size, offset and anchor from the present bounds. Bounds starting at (-20, 0) and
// measuring 80 by 100 give an offset of (20, 0) and an anchor of (0.25, 0). The bones must be
// posed beforehand.
void SGArmature::updateOffsetPoint()
{
    const SGRect rect = boundingBox();
    setContentSize(rect.size);
    m_offsetPoint = SGPoint(-rect.origin.x, -rect.origin.y);
    m_isOffsetDirty = true;
    // Empty bounds would divide by zero, so the anchor keeps its previous value then.
    if (rect.size.width != 0.0f && rect.size.height != 0.0f)
    {
        setAnchorPoint(SGPoint(m_offsetPoint.x / rect.size.width,
                               m_offsetPoint.y / rect.size.height));
    }
}

SGRect SGArmature::boundingBox()
{
    bool isFirst = true;
    float minX = 0.0f;
    float minY = 0.0f;
    float maxX = 0.0f;
    float maxY = 0.0f;
    for (SGBone* bone : m_bones)
    {
        const SGRect r = bone->getDisplayManager()->getBoundingBox();
        // A box without width or height stands for a bone that shows nothing. Merging it would
        // pull the bounds towards its origin.
        if (r.size.width == 0.0f || r.size.height == 0.0f)
        {
            continue;
        }
        // The first real box replaces the starting zeros instead of being merged with them.
        // Otherwise a lone box from x 50 to 80 would yield bounds from 0 to 80.
        if (isFirst)
        {
            minX = r.getMinX();
            minY = r.getMinY();
            maxX = r.getMaxX();
            maxY = r.getMaxY();
            isFirst = false;
        }
        else
        {
            minX = std::min(minX, r.getMinX());
            minY = std::min(minY, r.getMinY());
            maxX = std::max(maxX, r.getMaxX());
            maxY = std::max(maxY, r.getMaxY());
        }
    }
    if (isFirst)
    {
        return applyAffineTransformToRect(SGRect(), nodeToParentTransform());
    }
    // The union is formed in the armature's space and converted afterwards, so the result is in
    // the space of the armature's parent.
    return applyAffineTransformToRect(SGRect(minX, minY, maxX - minX, maxY - minY),
                                      nodeToParentTransform());
}

SGBone* SGArmature::getBoneAtPoint(float x, float y)
{
    SGArray* children = getChildren();
    if (children == nullptr)
    {
        return nullptr;
    }
    // The children are searched from last to first. Drawing goes the other way, so where bones
    // overlap the one drawn on top is found first.
    for (unsigned int i = children->count(); i > 0; --i)
    {
        auto* bone = dynamic_cast<SGBone*>(children->objectAtIndex(i - 1));
        if (bone != nullptr && bone->getDisplayManager()->containPoint(x, y))
        {
            return bone;
        }
    }
    return nullptr;
}

SGTextureAtlas* SGArmature::getTexureAtlasWithTexture(SGTexture2D* texture)
{
    if (texture == nullptr)
    {
        return nullptr;
    }
    // The request climbs to the outermost armature before a batch node or the armature's own
    // atlases are consulted. Nested armatures thus use the same atlas for the same texture, and
    // their quads can go out in one batch.
    if (m_parentBone != nullptr && m_parentBone->getArmature() != nullptr)
    {
        return m_parentBone->getArmature()->getTexureAtlasWithTexture(texture);
    }
    if (m_batchNode != nullptr)
    {
        return m_batchNode->getTexureAtlasWithTexture(texture);
    }
    return m_atlases.atlasFor(texture);
}

// Emptying the atlas after drawing matters as much as the drawing: skins append at the current
// count, so quads left behind would be drawn again with the next batch.
void SGArmature::flushAtlas()
{
    if (m_atlas != nullptr && m_atlas->getQuadCount() > 0)
    {
        m_atlas->drawAllQuads();
        m_atlas->removeAllQuads();
    }
}

void SGArmature::applyDrawSetup()
{
    SGGLProgram* program = getShaderProgram();
    glStateEnableCapabilities(getGLStateFlags());
    if (program != nullptr)
    {
        program->makeCurrent();
        program->applyBuiltinUniforms();
    }
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
}

// Walks the children in order, collecting skin quads in m_atlas until something forces a flush. An
// armature with a parent bone or a batch node is owned: it neither sets up GL state nor flushes at
// the end, leaving its last quads for the owner to continue or draw.
void SGArmature::draw()
{
    const bool isOwned = m_parentBone != nullptr || m_batchNode != nullptr;
    if (!isOwned)
    {
        applyDrawSetup();
    }
    SGArray* children = getChildren();
    const unsigned int count = children != nullptr ? children->count() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        SGNode* child = static_cast<SGNode*>(children->objectAtIndex(i));
        auto* bone = dynamic_cast<SGBone*>(child);
        // A bone is represented by the node it displays at the moment; a child that is not a bone
        // is drawn as itself through the last branch.
        SGNode* node = bone != nullptr ? bone->getDisplayRenderNode() : child;
        if (node == nullptr)
        {
            continue;
        }
        const int type = bone != nullptr ? bone->getDisplayRenderNodeType() : DISPLAY_NONE;
        if (type == DISPLAY_SPRITE)
        {
            auto* skin = static_cast<SGSkin*>(node);
            SGTextureAtlas* atlas = skin->getTextureAtlas();
            if (atlas == nullptr)
            {
                continue;
            }
            const sgBlendFunc blend = bone->getBlendFunc();
            const bool isBlendDirty = blend.src != m_blendFunc.src || blend.dst != m_blendFunc.dst;
            if (isBlendDirty || atlas != m_atlas)
            {
                // The collected quads belong to the previous atlas or to the armature's blend
                // pair, so they go out before either changes. m_atlas must still point to the old
                // atlas here.
                flushAtlas();
            }
            m_atlas = atlas;
            // Room is made before the skin appends its quad: an atlas full at 4 quads grows to 8.
            // If it cannot grow, drawing stops for this pass.
            if (atlas->getQuadCount() == atlas->getQuadCapacity() &&
                !atlas->changeCapacity(atlas->getQuadCapacity() * 2))
            {
                return;
            }
            skin->updateTransform();
            if (isBlendDirty)
            {
                // A skin with its own blend pair is drawn alone.
                glStateBlendFunc(blend.src, blend.dst);
                // At this point the atlas holds just this skin's quad, as the earlier ones were
                // flushed above. The armature's pair is restored at once for the skins that
                // follow.
                flushAtlas();
                glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
            }
        }
        else if (type == DISPLAY_ARMATURE)
        {
            auto* armature = static_cast<SGArmature*>(node);
            if (armature->getTextureAtlas() != m_atlas)
            {
                flushAtlas();
            }
            // The nested armature takes over the current atlas and may go on filling it. Its atlas
            // is read back after drawing, since it may have switched to another one whose quads
            // are still waiting.
            armature->setTextureAtlas(m_atlas);
            armature->draw();
            m_atlas = armature->getTextureAtlas();
        }
        else
        {
            // The waiting quads lie beneath this node and must be drawn first. Visiting it can
            // change the program and blend state, so the setup is applied again for the skins
            // after it.
            flushAtlas();
            node->visit();
            applyDrawSetup();
        }
    }
    if (!isOwned)
    {
        flushAtlas();
    }
}

void SGArmature::visit()
{
    if (!isVisible())
    {
        return;
    }
    matrixStackPush();
    // Inside a batch node the skins carry the armature's placement in their vertices.
    if (m_batchNode == nullptr)
    {
        applyTransform();
    }
    // Sorting comes before drawing because draw takes the child list as it stands, and z-order
    // changes would otherwise not show.
    sortAllChildren();
    draw();
    setArrivalOrder(0);
    matrixStackPop();
}

void SGArmature::drawColliderContours()
{
    for (SGBone* bone : m_bones)
    {
        SGArray* bodies = bone->getColliderBodies();
        if (bodies == nullptr)
        {
            continue;
        }
        for (SGObject* object : *bodies)
        {
            // The points are gathered afresh for each body, so that separate bodies give separate
            // outlines. A body without vertices is skipped.
            std::vector<SGPoint> points;
            for (SGObject* vertexObject : *static_cast<ColliderBody*>(object)->getTransformedVertices())
            {
                const auto* vertex = static_cast<SGContourVertex2*>(vertexObject);
                points.emplace_back(vertex->x, vertex->y);
            }
            if (!points.empty())
            {
                drawPolygonOutline(points.data(), static_cast<unsigned int>(points.size()), true);
            }
        }
    }
}

} // namespace engine2d::extension
