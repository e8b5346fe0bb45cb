/*
 * Places a bone's sprite in its armature and turns it into four vertices for a shared atlas.
 * setSkinData stores the skin's own transform, and updateArmatureTransform joins it to the bone's
 * and, inside a batch node, to the armature's placement. updateTransform then applies that cached
 * result to the corners, so updateArmatureTransform must run after the skin, bone or armature has
 * moved and before the quad is written. The world transforms start from the same cached matrix and
 * add what it does not yet contain.
 */
#include "extension/armature/display/SGSkin.h"

#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/textures/SGTextureAtlas.h"
#include "extension/armature/armature_constants.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"

namespace engine2d::extension
{

SGSkin* SGSkin::create()
{
    return createInitialised<SGSkin>([](SGSkin* skin) { return skin->init(); });
}

SGSkin* SGSkin::create(const char* fileName)
{
    return createInitialised<SGSkin>([fileName](SGSkin* skin)
                                     { return skin->initWithFile(fileName); });
}

SGSkin* SGSkin::createWithSpriteFrameName(const char* frameName)
{
    return createInitialised<SGSkin>([frameName](SGSkin* skin)
                                     { return skin->initWithSpriteFrameName(frameName); });
}

bool SGSkin::initWithSpriteFrameName(const char* name)
{
    // The null test comes first so that a null name never reaches the cache lookup. A refused name
    // leaves m_displayName as it was.
    if (name == nullptr ||
        SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name) == nullptr)
    {
        SGLogError("skin: no sprite frame \"%s\" in the frame cache", name ? name : "(null)");
        return false;
    }
    const bool ok = SGSprite::initWithSpriteFrameName(name);
    m_displayName = name;
    return ok;
}

bool SGSkin::initWithFile(const char* name)
{
    const bool ok = SGSprite::initWithFile(name);
    // A std::string cannot be assigned from a null pointer, so a null name is stored as an empty
    // one.
    m_displayName = name != nullptr ? name : "";
    return ok;
}

void SGSkin::setSkinData(const SGBaseData& data)
{
    m_skinData.copy(&data);
    setScaleX(data.scaleX);
    setScaleY(data.scaleY);
    // The sign of Y makes the node transform equal the matrix of the transform values.
    setRotationX(data.skewX * kArmatureRadiansToDegrees);
    setRotationY(data.skewY * -kArmatureRadiansToDegrees);
    setPosition(SGPoint(data.x, data.y));
    // The base class version is named explicitly because the override returns m_armatureTransform.
    // It has to follow the setters above, whose values it combines.
    m_skinTransform = SGNode::nodeToParentTransform();
    updateArmatureTransform();
}

void SGSkin::setBone(SGBone* bone)
{
    m_bone = bone;
    if (bone == nullptr || bone->getArmature() == nullptr)
    {
        return;
    }
    m_armature = bone->getArmature();
    if (getTexture() != nullptr)
    {
        // The atlas comes from the armature, so that skins with the same texture can append to one
        // atlas and be drawn together. A skin with no texture yet keeps the atlas it has.
        setTextureAtlas(m_armature->getTexureAtlasWithTexture(getTexture()));
    }
}

void SGSkin::updateArmatureTransform()
{
    if (m_bone == nullptr)
    {
        m_armatureTransform = m_skinTransform;
        return;
    }
    // The skin's transform applies first, then the bone's. Without rotation or scale, a skin at
    // (5, 0) on a bone at (100, 50) lands at (105, 50); in a batch node, an armature at (200, 0)
    // moves it on to (305, 50).
    m_armatureTransform = concatAffineTransforms(m_skinTransform, m_bone->nodeToArmatureTransform());
    // A batch node draws all its armatures with its own matrix: bake the armature's placement.
    SGArmature* armature = m_bone->getArmature();
    if (armature != nullptr && armature->getBatchNode() != nullptr)
    {
        m_armatureTransform =
            concatAffineTransforms(m_armatureTransform, armature->nodeToParentTransform());
    }
}

void SGSkin::updateTransform()
{
    // Starting from the sprite's quad keeps its colours and texture coordinates; just the
    // positions are replaced below.
    m_armatureQuad = getQuad();
    sgQuad& quad = m_armatureQuad;
    if (isVisible())
    {
        const SGPoint& offset = getOffsetPosition();
        const float x1 = offset.x;
        const float y1 = offset.y;
        // The corners span the trimmed image, not the content size: offset (2, 3) with a 10 by 20
        // rectangle gives corners from (2, 3) to (12, 23) before the transform.
        const float x2 = x1 + getTextureRect().size.width;
        const float y2 = y1 + getTextureRect().size.height;
        const SGAffineTransform& t = m_armatureTransform;
        const float z = getVertexZ();
        auto place = [&t, z](sgQuadVertex& vertex, float x, float y) {
            vertex.vertices = {t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z};
        };
        place(quad.bl, x1, y1);
        place(quad.br, x2, y1);
        place(quad.tl, x1, y2);
        place(quad.tr, x2, y2);
    }
    else
    {
        // A hidden skin still takes its place in the atlas, but with all corners on one point it
        // covers no pixels.
        quad.bl.vertices = quad.br.vertices = quad.tl.vertices = quad.tr.vertices = {0, 0, 0};
    }
    SGTextureAtlas* atlas = getTextureAtlas();
    if (atlas == nullptr)
    {
        return;
    }
    // The current count is the first free slot, so quads follow one another in the order the skins
    // are updated.
    const unsigned int index = atlas->getQuadCount();
    // The added one lets an atlas of capacity 0 grow to 1; one full at 4 quads grows to 9.
    if (index >= atlas->getQuadCapacity() && !atlas->changeCapacity(index * 2 + 1))
    {
        SGLogError("skin \"%s\": atlas full at %u quads and cannot grow", m_displayName.c_str(),
                    index);
        return;
    }
    atlas->setQuadAt(quad, index);
}

SGAffineTransform SGSkin::armatureToWorld() const
{
    SGArmature* armature = m_bone != nullptr ? m_bone->getArmature() : nullptr;
    if (armature == nullptr)
    {
        return identityAffineTransform;
    }
    if (armature->getBatchNode() == nullptr)
    {
        return armature->nodeToWorldTransform();
    }
    // The node transform already holds the armature's placement: only the armature's
    // parent (the batch node) and its ancestors remain.
    SGNode* parent = armature->getParent();
    return parent != nullptr ? parent->nodeToWorldTransform() : identityAffineTransform;
}

SGAffineTransform SGSkin::nodeToWorldTransform()
{
    return concatAffineTransforms(m_armatureTransform, armatureToWorld());
}

SGAffineTransform SGSkin::nodeToWorldTransformAR()
{
    SGAffineTransform t = m_armatureTransform;
    // The anchor goes through the full matrix before the translation is overwritten. With an
    // unrotated, unscaled skin at (100, 50) and an anchor at (5, 5), the translation becomes (105,
    // 55), while rotation and scale stay the same.
    const SGPoint anchor = applyAffineTransformToPoint(getAnchorPointInPoints(), t);
    t.tx = anchor.x;
    t.ty = anchor.y;
    return concatAffineTransforms(t, armatureToWorld());
}

bool spriteContainsPoint(SGSprite* sprite, const SGPoint& point, SGPoint& outPoint)
{
    // outPoint is set before the test, so the caller receives the converted point on a miss too.
    outPoint = sprite->convertToNodeSpace(point);
    const SGSize& size = sprite->getContentSize();
    return outPoint.x >= 0.0f && outPoint.y >= 0.0f && outPoint.x <= size.width &&
           outPoint.y <= size.height;
}

} // namespace engine2d::extension
