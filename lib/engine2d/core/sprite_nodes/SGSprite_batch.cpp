/*
 * Keeps a sprite's quad in its batch node's atlas in step with the node tree. Geometry setters
 * store the value through SGNode and then raise dirty marks here, and updateTransform later turns
 * a stale quad into four corners in the batch node's space and writes it to the atlas slot.
 * Children build on their parent's matrix and hidden flag, so marks spread down the tree and a
 * parent has to be updated before its children. Reorder marks travel the other way, up to the
 * batch node, so that sortAllChildren can find its way back down to a changed branch.
 */
#include "core/sprite_nodes/SGSprite.h"

#include "core/base/SGArray.h"
#include "core/log/SGLog.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/sprite_nodes/sort_children.h"
#include "core/textures/SGTextureAtlas.h"

// The sprite's batch mode: dirty marking, children kept in the batch node's atlas, and the
// quad recomputed in the batch node's space.
namespace engine2d
{

namespace
{
// Null for a null node as well as for a node that is not a sprite, so callers need one test for
// both.
SGSprite* asSprite(SGNode* node)
{
    return dynamic_cast<SGSprite*>(node);
}
} // namespace

// ----- Geometry setters

void SGSprite::markBatchTransformDirty()
{
    // The recursive mark doubles as a guard: several setters called between two updates walk the
    // subtree once. updateTransform clears it, which lets the next change mark again. Outside a
    // batch nothing is marked here.
    if (m_batchNode != nullptr && !m_isRecursiveDirty)
    {
        m_isRecursiveDirty = true;
        setDirty(true);
        if (m_hasChildren)
        {
            setDirtyRecursively(true);
        }
    }
}

// Vertex z is written straight into the four corners by updateTransform, so a change makes the
// held quad stale although the matrix stays the same.
void SGSprite::setVertexZ(float vertexZ)
{
    SGNode::setVertexZ(vertexZ);
    markBatchTransformDirty();
}

void SGSprite::setScaleX(float scaleX)
{
    SGNode::setScaleX(scaleX);
    markBatchTransformDirty();
}

void SGSprite::setScaleY(float scaleY)
{
    SGNode::setScaleY(scaleY);
    markBatchTransformDirty();
}

void SGSprite::setScale(float scale)
{
    SGNode::setScale(scale);
    markBatchTransformDirty();
}

void SGSprite::setPosition(const SGPoint& position)
{
    SGNode::setPosition(position);
    // A sprite without children is redrawn from the node's move mark alone (see isDirty), so
    // moving it leaves its batch state, further into the object, out of the cache. Children
    // are marked now, as every other geometry change marks them.
    if (getChildren() != nullptr)
    {
        markBatchTransformDirty();
    }
}

void SGSprite::setSkewX(float skewX)
{
    SGNode::setSkewX(skewX);
    markBatchTransformDirty();
}

void SGSprite::setSkewY(float skewY)
{
    SGNode::setSkewY(skewY);
    markBatchTransformDirty();
}

void SGSprite::setAnchorPoint(const SGPoint& anchorPoint)
{
    SGNode::setAnchorPoint(anchorPoint);
    markBatchTransformDirty();
}

// Visibility counts as geometry here: a hidden sprite gets a collapsed quad, and its child sprites
// read the hidden flag from it, so they need the mark too.
void SGSprite::setVisible(bool visible)
{
    SGNode::setVisible(visible);
    markBatchTransformDirty();
}

void SGSprite::setRotation(float rotation)
{
    SGNode::setRotation(rotation);
    markBatchTransformDirty();
}

void SGSprite::setRotationX(float rotationX)
{
    SGNode::setRotationX(rotationX);
    markBatchTransformDirty();
}

void SGSprite::setRotationY(float rotationY)
{
    SGNode::setRotationY(rotationY);
    markBatchTransformDirty();
}

void SGSprite::ignoreAnchorPointForPosition(bool ignore)
{
    SGNode::ignoreAnchorPointForPosition(ignore);
}

// A child's matrix is its own transform joined with its parent's, so a parent's change makes the
// quads below it stale as well. Children that are not sprites are passed over, together with
// whatever hangs under them.
void SGSprite::setDirtyRecursively(bool dirty)
{
    m_isRecursiveDirty = dirty;
    setDirty(dirty);
    if (!m_hasChildren || getChildren() == nullptr)
    {
        return;
    }
    for (SGObject* object : *getChildren())
    {
        if (SGSprite* child = asSprite(static_cast<SGNode*>(object)))
        {
            child->setDirtyRecursively(true);
        }
    }
}

// Marks this sprite and the sprites between it and the batch node. sortAllChildren returns at an
// unmarked sprite, so an unmarked ancestor would hide a changed branch from the sort.
void SGSprite::setReorderDirtyRecursively(bool reorderDirty)
{
    // Ends the repeated visits: each ancestor reached by the loop also walks its own ancestors,
    // and those met a second time return here.
    if (m_isReorderChildDirty)
    {
        return;
    }
    m_isReorderChildDirty = true;
    for (SGNode* node = getParent(); node != nullptr && node != m_batchNode;
         node = node->getParent())
    {
        if (SGSprite* ancestor = asSprite(node))
        {
            ancestor->setReorderDirtyRecursively(reorderDirty);
        }
    }
}

// ----- Children

bool SGSprite::canAddToBatch(SGNode* child)
{
    if (m_batchNode == nullptr)
    {
        return true;
    }
    return m_batchNode->canTakeSprites(child, "SGSprite::addChild");
}

void SGSprite::addChild(SGNode* child, int zOrder, int tag)
{
    if (child == nullptr)
    {
        SGLogError("SGSprite: addChild refused a null child");
        return;
    }
    // Asked before the node is attached, so a child the batch node refuses leaves the tree
    // untouched.
    if (!canAddToBatch(child))
    {
        return;
    }
    SGNode::addChild(child, zOrder, tag);
    // The node refuses children that already have a parent; nothing more to do then.
    if (child->getParent() != this)
    {
        return;
    }
    if (m_batchNode != nullptr)
    {
        // Comes after the base call because the child needs its place in the tree, with this
        // sprite as parent, before it joins the batch.
        m_batchNode->appendChild(asSprite(child));
        // Has to run before the flag is set below: setReorderDirtyRecursively returns at once on a
        // marked sprite, and the ancestors would then stay unmarked.
        if (!m_isReorderChildDirty)
        {
            setReorderDirtyRecursively(true);
        }
    }
    m_isReorderChildDirty = true;
    m_hasChildren = true;
}

void SGSprite::removeChild(SGNode* child, bool cleanup)
{
    if (child == nullptr || child->getParent() != this)
    {
        return;
    }
    if (m_batchNode != nullptr)
    {
        if (SGSprite* sprite = asSprite(child))
        {
            // The atlas slot is given up while the child is still attached; the base call then
            // takes it out of the tree.
            m_batchNode->removeSpriteFromAtlas(sprite);
        }
    }
    SGNode::removeChild(child, cleanup);
}

void SGSprite::removeAllChildrenWithCleanup(bool cleanup)
{
    if (m_batchNode != nullptr && getChildren() != nullptr)
    {
        // The atlas removal shifts indices only; the children array stays as it is.
        for (SGObject* object : *getChildren())
        {
            if (SGSprite* sprite = asSprite(static_cast<SGNode*>(object)))
            {
                m_batchNode->removeSpriteFromAtlas(sprite);
            }
        }
    }
    SGNode::removeAllChildrenWithCleanup(cleanup);
    m_hasChildren = false;
}

void SGSprite::reorderChild(SGNode* child, int zOrder)
{
    // An unchanged z order ends here, so such a call does not move the child among siblings of
    // equal z.
    if (child == nullptr || child->getParent() != this || zOrder == child->getZOrder())
    {
        return;
    }
    // The ancestors are marked before this sprite's own flag is set at the end, as in addChild. A
    // sprite already marked has passed this step, so the batch node is not told again.
    if (m_batchNode != nullptr && !m_isReorderChildDirty)
    {
        setReorderDirtyRecursively(true);
        m_batchNode->setNeedsReorder(true);
    }
    SGNode::reorderChild(child, zOrder);
    m_isReorderChildDirty = true;
}

void SGSprite::sortAllChildren()
{
    if (!m_isReorderChildDirty)
    {
        return;
    }
    sortChildrenByZAndArrival(getChildren());
    // In a batch the whole subtree shares one atlas order, so the sort goes on into the children;
    // those without a reorder mark return at once.
    if (m_batchNode != nullptr && getChildren() != nullptr)
    {
        for (SGObject* object : *getChildren())
        {
            static_cast<SGNode*>(object)->sortAllChildren();
        }
    }
    m_isReorderChildDirty = false;
}

// ----- Batch attachment and transform

void SGSprite::setBatchNode(SGSpriteBatchNode* batchNode)
{
    // Joining a batch takes over its atlas and starts from an identity matrix, which
    // updateTransform replaces when the quad is next rebuilt. Leaving one, with null, drops the
    // atlas and the slot index, clears the marks and puts the corners back into the sprite's own
    // space.
    m_batchNode = batchNode;
    if (batchNode != nullptr)
    {
        m_transformToBatch = identityAffineTransform;
        m_textureAtlas = batchNode->getTextureAtlas();
        return;
    }
    m_textureAtlas = nullptr;
    m_atlasIndex = kSGSpriteIndexNotInitialized;
    m_isRecursiveDirty = false;
    setDirty(false);
    setQuadPositionsInNodeSpace();
}

SGSpriteBatchNode* SGSprite::getBatchNode()
{
    return m_batchNode;
}

void SGSprite::updateTransform()
{
    if (isQuadStale())
    {
        SGNode* parent = getParent();
        // Null when the parent is the batch node itself or not a sprite; the sprite's own
        // transform then leads directly to batch space.
        SGSprite* parentSprite =
            parent != nullptr && parent != m_batchNode ? asSprite(parent) : nullptr;
        const bool isParentHidden = parentSprite != nullptr && parentSprite->m_shouldBeHidden;
        if (!isVisible() || isParentHidden)
        {
            // Four equal corners enclose no area, so the quad draws nothing while the sprite keeps
            // its atlas slot.
            m_quad.bl.vertices = sgVertex3F();
            m_quad.br.vertices = sgVertex3F();
            m_quad.tl.vertices = sgVertex3F();
            m_quad.tr.vertices = sgVertex3F();
            // Left for the child sprites, which read it in their own update and collapse as well,
            // even if they are visible themselves.
            m_shouldBeHidden = true;
        }
        else
        {
            m_shouldBeHidden = false;
            float tx = 0.0f;
            float ty = 0.0f;
            if (parentSprite == nullptr && translationToParent(tx, ty))
            {
                // A sprite only moved about the batch node, the common case, skips the full
                // transform; the matrix is the one nodeToParentTransform would give.
                m_transformToBatch = SGAffineTransform{1.0f, 0.0f, -0.0f, 1.0f, tx, ty};
            }
            else if (parentSprite == nullptr)
            {
                m_transformToBatch = nodeToParentTransform();
            }
            else
            {
                // The sprite's own transform applies first, then the parent's matrix into batch
                // space. The parent's matrix must be up to date by now.
                m_transformToBatch = concatAffineTransforms(nodeToParentTransform(),
                                                            parentSprite->m_transformToBatch);
            }
            const SGAffineTransform& t = m_transformToBatch;
            const float x1 = m_offsetPosition.x;
            const float y1 = m_offsetPosition.y;
            const float x2 = x1 + m_rect.size.width;
            const float y2 = y1 + m_rect.size.height;
            const float z = getVertexZ();
            // Example: offset (2, 3), size 10 by 20 and a plain move by (100, 50) give x1 = 2, y1
            // = 3, x2 = 12, y2 = 23, so bl lands at (102, 53) and tr at (112, 73).
            const auto place = [&t, z](float x, float y) {
                return sgVertex3F{t.a * x + t.c * y + t.tx, t.b * x + t.d * y + t.ty, z};
            };
            m_quad.bl.vertices = place(x1, y1);
            m_quad.br.vertices = place(x2, y1);
            m_quad.tl.vertices = place(x1, y2);
            m_quad.tr.vertices = place(x2, y2);
        }
        if (m_textureAtlas != nullptr)
        {
            m_textureAtlas->setQuadAt(m_quad, m_atlasIndex);
        }
        // Cleared only once the quad is rebuilt; a mark left standing would make
        // markBatchTransformDirty ignore later changes.
        m_isRecursiveDirty = false;
        setDirty(false);
    }
    // Runs even when this quad was not stale, and after the matrix and hidden flag that child
    // sprites read have been settled.
    SGNode::updateTransform();
}

} // namespace engine2d
