/*
 * Keeps two parallel sequences for a whole tree of sprites: the descendant list and the quads of
 * one texture atlas, so the tree can be drawn by a single atlas draw. Adding, inserting and
 * removing sprites edit both sequences together and shift the atlas indices behind the change.
 * Changes of order only set a dirty flag; the next sort walks the tree in drawing order and swaps
 * list entries and quads into place. A visit sorts first, then lets the sprites refresh their
 * quads, then draws the atlas. The tile map entry points at the end instead let the caller choose
 * the quad's place and so handle the list and the quads separately. An init must have succeeded
 * before sprites are added or removed, because those paths use the atlas and the list unchecked.
 */
#include "core/sprite_nodes/SGSpriteBatchNode.h"

#include "core/base/SGArray.h"
#include "core/base/object_array.h"
#include "core/node/SGGridBase.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/image_file_texture.h"
#include "core/sprite_nodes/sort_children.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <functional>
#include <limits>

namespace engine2d
{

namespace
{
// Null for a node that is not a sprite, and for null. The object must be an SGNode, since the
// first cast is unchecked.
SGSprite* asSprite(SGObject* object)
{
    return dynamic_cast<SGSprite*>(static_cast<SGNode*>(object));
}

// Calls fn for the node and every node below it, parents first; stops early when fn answers
// false.
bool forEachInSubtree(SGNode* node, const std::function<bool(SGNode*)>& fn)
{
    if (!fn(node))
    {
        return false;
    }
    if (SGArray* children = node->getChildren())
    {
        for (SGObject* child : *children)
        {
            // The false answer is passed up through every level, so one refusal ends the whole
            // walk and not just this branch.
            if (!forEachInSubtree(static_cast<SGNode*>(child), fn))
            {
                return false;
            }
        }
    }
    return true;
}
} // namespace

SGSpriteBatchNode::SGSpriteBatchNode() = default;

// The list is null when no init succeeded. Members are destroyed after this body, so the list and
// the atlas still exist while the sprites are detached.
SGSpriteBatchNode::~SGSpriteBatchNode()
{
    // Sprites that outlive the node must not keep pointers to it or its atlas.
    if (m_descendants)
    {
        for (SGObject* object : *m_descendants)
        {
            static_cast<SGSprite*>(object)->setBatchNode(nullptr);
        }
    }
}

// ----- Creation

SGSpriteBatchNode* SGSpriteBatchNode::createWithTexture(SGTexture2D* texture, unsigned int capacity)
{
    return createInitialised<SGSpriteBatchNode>(
        [texture, capacity](SGSpriteBatchNode* node)
        { return node->initWithTexture(texture, capacity); });
}

SGSpriteBatchNode* SGSpriteBatchNode::create(const char* fileName, unsigned int capacity)
{
    // The texture is checked here first, so a failed image load does not go on to be reported a
    // second time as a null texture by initWithTexture.
    SGTexture2D* texture = imageFileTexture(fileName, "SGSpriteBatchNode");
    return texture != nullptr ? createWithTexture(texture, capacity) : nullptr;
}

bool SGSpriteBatchNode::init()
{
    auto* texture = new SGTexture2D();
    // The pool takes over the reference from new, so no path here has to release the texture, even
    // when the initialisation fails.
    texture->autorelease();
    return initWithTexture(texture, 0);
}

bool SGSpriteBatchNode::initWithTexture(SGTexture2D* texture, unsigned int capacity)
{
    if (texture == nullptr)
    {
        SGLogError("SGSpriteBatchNode: initWithTexture refused a null texture");
        return false;
    }
    if (capacity == 0)
    {
        capacity = kDefaultCapacity;
    }
    SGTextureAtlas* atlas = SGTextureAtlas::createWithTexture(texture, capacity);
    if (atlas == nullptr)
    {
        SGLogError("SGSpriteBatchNode: no atlas of %u quads", capacity);
        return false;
    }
    m_textureAtlas.reset(atlas);
    // Premultiplied colours already contain their alpha, so the source factor is one. Full red at
    // alpha 0.5 is stored as 0.5 and must be added as 0.5; multiplying by alpha again would give
    // 0.25 and darken translucent edges.
    m_blendFunc = sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    if (!texture->hasPremultipliedAlpha())
    {
        m_blendFunc = sgBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
    // Made only after the atlas exists, because isInitialised looks at this list alone to answer
    // for both.
    m_descendants.reset(SGArray::createWithCapacity(capacity));
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    return true;
}

// ----- Admission

bool SGSpriteBatchNode::canTakeSprites(SGNode* node, const char* operation)
{
    // Runs before anything is changed, so a refused child leaves the node, the list and the atlas
    // as they were. Textures are compared by pointer, and the first unsuitable node in the subtree
    // refuses all of it. Room is dealt with later, as appendChild grows the atlas sprite by
    // sprite.
    if (node == nullptr)
    {
        SGLogError("SGSpriteBatchNode: %s refused a null child", operation);
        return false;
    }
    SGTexture2D* texture = getTexture();
    return forEachInSubtree(
        node,
        [texture, operation](SGNode* candidate)
        {
            auto* sprite = dynamic_cast<SGSprite*>(candidate);
            if (sprite == nullptr)
            {
                SGLogError("SGSpriteBatchNode: %s refused a node (tag %d) that is not a sprite",
                            operation, candidate->getTag());
                return false;
            }
            if (sprite->getTexture() != texture)
            {
                SGLogError("SGSpriteBatchNode: %s refused a sprite (tag %d) with another "
                            "texture than the batch node's",
                            operation, candidate->getTag());
                return false;
            }
            return true;
        });
}

// Called when the quads in use have reached the capacity. On failure the atlas keeps its present
// size and the caller must give up adding its sprite.
bool SGSpriteBatchNode::growAtlas()
{
    const unsigned int capacity = m_textureAtlas->getQuadCapacity();
    // A third more each time (29, 40, 54, 73 …); the count itself must not wrap.
    if (capacity > std::numeric_limits<unsigned int>::max() / 4 - 1)
    {
        SGLogError("SGSpriteBatchNode: the atlas is full at %u quads", capacity);
        return false;
    }
    // The added one makes small atlases grow too: from 1 the result is 2 * 4 / 3 = 2, where 1 * 4
    // / 3 would stay at 1. The multiplication comes before the division, which is why the check
    // above limits the capacity to a quarter of the range.
    const unsigned int grown = (capacity + 1) * 4 / 3;
    if (!m_textureAtlas->changeCapacity(grown))
    {
        SGLogError("SGSpriteBatchNode: the atlas cannot grow from %u to %u quads", capacity,
                    grown);
        return false;
    }
    return true;
}

// ----- Children

void SGSpriteBatchNode::addChild(SGNode* child, int zOrder, int tag)
{
    if (!canTakeSprites(child, "addChild"))
    {
        return;
    }
    SGNode::addChild(child, zOrder, tag);
    // The node refuses children that already have a parent.
    if (child->getParent() != this)
    {
        return;
    }
    appendChild(static_cast<SGSprite*>(child));
}

// Adds the sprite, then its children in list order, so a child with negative z at first lies
// behind its parent in the atlas. The dirty flag set here makes the next sortAllChildren move it
// to its drawing place. Null is ignored, which also covers children that asSprite turns down.
void SGSpriteBatchNode::appendChild(SGSprite* sprite)
{
    if (sprite == nullptr)
    {
        return;
    }
    m_isReorderChildDirty = true;
    sprite->setBatchNode(this);
    sprite->setDirty(true);
    if (m_textureAtlas->getQuadCount() == m_textureAtlas->getQuadCapacity() && !growAtlas())
    {
        // Undoes the assignment above. The sprite's children are not visited either, so none of
        // this subtree enters the list or the atlas.
        sprite->setBatchNode(nullptr);
        return;
    }
    m_descendants->addObject(sprite);
    // The sprite's place in the list doubles as its quad index, so the object must be added before
    // the count is read.
    const unsigned int index = m_descendants->count() - 1;
    sprite->setAtlasIndex(index);
    m_textureAtlas->insertQuadAt(sprite->getQuad(), index);

    if (SGArray* children = sprite->getChildren())
    {
        for (SGObject* child : *children)
        {
            appendChild(asSprite(child));
        }
    }
}

void SGSpriteBatchNode::removeChild(SGNode* child, bool cleanup)
{
    if (child == nullptr || child->getParent() != this)
    {
        return;
    }
    if (SGSprite* sprite = dynamic_cast<SGSprite*>(child))
    {
        // Done while the sprite is still a child: the base call may give up the node's hold on it,
        // and its children are needed to clear the rest of the subtree.
        removeSpriteFromAtlas(sprite);
    }
    SGNode::removeChild(child, cleanup);
}

void SGSpriteBatchNode::removeChildAtIndex(unsigned int index, bool cleanup)
{
    const unsigned int count = getChildrenCount();
    if (index >= count)
    {
        SGLogError("SGSpriteBatchNode: removeChildAtIndex %u is past the %u children", index,
                    count);
        return;
    }
    removeChild(static_cast<SGNode*>(getChildren()->objectAtIndex(index)), cleanup);
}

// Removes the sprite first and then each child by recursion. Every call looks its position up
// again, because the removals before it have moved the later sprites down.
void SGSpriteBatchNode::removeSpriteFromAtlas(SGSprite* sprite)
{
    if (sprite == nullptr)
    {
        return;
    }
    // The sprite's place in the descendants is its atlas index while the two agree; the
    // place is what the quads follow.
    const unsigned int position = m_descendants->indexOfObject(sprite);
    // A sprite that is not in the list has no quad removed and shifts nobody, but it is still
    // detached and its children are still handled.
    if (position != kInvalidIndex)
    {
        m_textureAtlas->removeQuadAt(position);
    }
    sprite->setBatchNode(nullptr);
    if (position != kInvalidIndex)
    {
        // Held while the array lets go of it: the sprite's children are removed next.
        Retained<SGSprite> held(sprite);
        m_descendants->removeObjectAtIndex(position);
        // Closes the gap in the numbering. With A, B, C, D at 0 to 3, removing B leaves C at 1 and
        // D at 2, matching the quads the atlas has moved down.
        for (unsigned int i = position; i < m_descendants->count(); ++i)
        {
            SGSprite* later = descendantAt(i);
            later->setAtlasIndex(later->getAtlasIndex() - 1);
        }
    }
    if (SGArray* children = sprite->getChildren())
    {
        for (SGObject* child : *children)
        {
            if (SGSprite* childSprite = asSprite(child))
            {
                removeSpriteFromAtlas(childSprite);
            }
        }
    }
}

// The sprites are detached first, while the list still holds them. This covers the entire list, so
// grandchildren are detached as well as direct children.
void SGSpriteBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    for (SGObject* object : *m_descendants)
    {
        static_cast<SGSprite*>(object)->setBatchNode(nullptr);
    }
    SGNode::removeAllChildrenWithCleanup(cleanup);
    m_descendants->removeAllObjects();
    m_textureAtlas->removeAllQuads();
}

void SGSpriteBatchNode::reorderChild(SGNode* child, int zOrder)
{
    // An unchanged z returns early and so avoids a needless renumbering of the whole atlas.
    if (child == nullptr || child->getParent() != this || zOrder == child->getZOrder())
    {
        return;
    }
    SGNode::reorderChild(child, zOrder);
    m_isReorderChildDirty = true;
}

void SGSpriteBatchNode::setNeedsReorder(bool needsReorder)
{
    m_isReorderChildDirty = needsReorder;
}

// ----- Ordering

void SGSpriteBatchNode::sortAllChildren()
{
    if (!m_isReorderChildDirty)
    {
        return;
    }
    SGArray* children = getChildren();
    sortChildrenByZAndArrival(children);
    if (children != nullptr && children->count() > 0)
    {
        // Every subtree is sorted before any numbering starts, because renumberSubtree expects
        // children in ascending z.
        for (SGObject* child : *children)
        {
            static_cast<SGNode*>(child)->sortAllChildren();
        }
        unsigned int index = 0;
        for (SGObject* child : *children)
        {
            if (SGSprite* sprite = asSprite(child))
            {
                renumberSubtree(sprite, index);
            }
        }
    }
    m_isReorderChildDirty = false;
}

// Walks the subtree in drawing order, with index always the next free place. For a sprite with
// children of z -1, 0 and 2, starting at 5, the first child gets 5, the sprite 6 and the other two
// 7 and 8. The caller continues with the advanced index, here 9.
void SGSpriteBatchNode::renumberSubtree(SGSprite* sprite, unsigned int& index)
{
    SGArray* children = sprite->getChildren();
    if (children == nullptr || children->count() == 0)
    {
        placeSprite(sprite, index);
        return;
    }
    // Children with negative z are drawn before their parent, the others after it.
    bool isPlaced = false;
    // The children are sorted, so when the first has no negative z none has, and the sprite goes
    // before them all.
    if (static_cast<SGNode*>(children->objectAtIndex(0))->getZOrder() >= 0)
    {
        placeSprite(sprite, index);
        isPlaced = true;
    }
    for (SGObject* object : *children)
    {
        SGSprite* child = asSprite(object);
        if (child == nullptr)
        {
            continue;
        }
        if (!isPlaced && child->getZOrder() >= 0)
        {
            placeSprite(sprite, index);
            isPlaced = true;
        }
        renumberSubtree(child, index);
    }
    // Reached when no sprite child had z of 0 or more: the sprite is drawn last, on top of its
    // children.
    if (!isPlaced)
    {
        placeSprite(sprite, index);
    }
}

// Works like a selection sort: places below index are final, and whatever occupies the wanted
// place moves to the one this sprite leaves. With P, A, B at 0, 1, 2 and A to be drawn first,
// placing A at 0 sends P to 1; P and B then already fit and need no swap.
void SGSpriteBatchNode::placeSprite(SGSprite* sprite, unsigned int& index)
{
    const unsigned int oldIndex = sprite->getAtlasIndex();
    sprite->setAtlasIndex(index);
    sprite->setArrivalOrder(0);
    if (oldIndex != index)
    {
        swapDescendants(oldIndex, index);
    }
    ++index;
}

void SGSpriteBatchNode::swapDescendants(unsigned int oldIndex, unsigned int newIndex)
{
    const unsigned int count = m_descendants->count();
    // The quads are swapped through a raw array, so both indices are checked first. A sprite still
    // carrying the uninitialised index 0xFFFFFFFF is turned away here.
    if (oldIndex >= count || newIndex >= count || count > m_textureAtlas->getQuadCount())
    {
        SGLogError("SGSpriteBatchNode: cannot swap quads %u and %u of %u", oldIndex, newIndex,
                    count);
        return;
    }
    // Only the displaced sprite is renumbered, as placeSprite has already given the other its new
    // index. This must precede the exchange, after which newIndex names a different sprite.
    descendantAt(newIndex)->setAtlasIndex(oldIndex);
    m_descendants->exchangeObjectAtIndex(oldIndex, newIndex);
    sgQuad* quads = m_textureAtlas->getQuadArray();
    std::swap(quads[oldIndex], quads[newIndex]);
}

// ----- Drawing

void SGSpriteBatchNode::updateChildTransforms()
{
    if (SGArray* children = getChildren())
    {
        for (SGObject* child : *children)
        {
            static_cast<SGNode*>(child)->updateTransform();
        }
    }
}

void SGSpriteBatchNode::draw()
{
    SGGLProgram* program = getShaderProgram();
    // A batch made by the default constructor and never initialised has no atlas to draw.
    if (!m_textureAtlas || m_textureAtlas->getQuadCount() == 0 || program == nullptr)
    {
        return;
    }
    glStateEnableCapabilities(getGLStateFlags());
    program->makeCurrent();
    program->applyBuiltinUniforms();
    // A draw made outside visit refreshes the quads itself; within visit they are already current
    // and a second update would be wasted.
    if (!m_areChildTransformsUpdated)
    {
        updateChildTransforms();
    }
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_textureAtlas->drawAllQuads();
}

void SGSpriteBatchNode::visit()
{
    // The node's own transform update takes this node's visit number and then refreshes the
    // children's quads (numbering them), as drawing needs.
    if (!isVisible())
    {
        // A hidden batch skips sorting and drawing but still updates its transform and its
        // children's.
        SGNode::updateTransform();
        return;
    }
    matrixStackPush();
    // The retained copy keeps the grid alive until the capture is ended, even if drawing leads to
    // the node's grid being replaced. Without a grid it is null.
    const Retained<SGGridBase> grid = beginGridCapture();
    if (grid)
    {
        applyAncestorTransforms();
    }
    // Sorting comes before the transform update so that the sprites are numbered, and their quads
    // written, in the new drawing order.
    sortAllChildren();
    SGNode::updateTransform();
    m_areChildTransformsUpdated = true;
    applyTransform();
    draw();
    // Cleared at once, so that a later direct draw does not rely on quads from this visit.
    m_areChildTransformsUpdated = false;
    endGridCapture(grid.get());
    matrixStackPop();
    setArrivalOrder(0);
}

// ----- Insertion by index

void SGSpriteBatchNode::insertChild(SGSprite* sprite, unsigned int index)
{
    if (sprite == nullptr)
    {
        return;
    }
    const unsigned int count = m_descendants->count();
    if (index > count)
    {
        SGLogError("SGSpriteBatchNode: insertChild index %u is past the %u sprites", index, count);
        return;
    }
    if (m_textureAtlas->getQuadCount() == m_textureAtlas->getQuadCapacity() && !growAtlas())
    {
        return;
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    sprite->setDirty(true);
    m_textureAtlas->insertQuadAt(sprite->getQuad(), index);
    m_descendants->insertObject(sprite, index);
    // Makes room in the numbering: inserting at 1 among sprites 0, 1, 2 moves the last two to 2
    // and 3. The loop starts after index because the new sprite already has its number.
    for (unsigned int i = index + 1; i < m_descendants->count(); ++i)
    {
        SGSprite* later = descendantAt(i);
        later->setAtlasIndex(later->getAtlasIndex() + 1);
    }
    if (SGArray* children = sprite->getChildren())
    {
        for (SGObject* object : *children)
        {
            if (SGSprite* child = asSprite(object))
            {
                // Children go in one by one in list order, since each place is worked out from the
                // previous sibling's index, which must be set by then. For a parent at 3 with
                // children of z -1 and 1, the first is inserted at 3 and pushes the parent to 4,
                // and the second goes to 5.
                insertChild(child, atlasIndexForChild(child, child->getZOrder()));
            }
        }
    }
}

// Follows the last child down to a sprite without children, or stops above a child that is not a
// sprite. The children must be in drawing order for the result to be the highest index. Null gives
// 0.
unsigned int SGSpriteBatchNode::highestAtlasIndexInChild(SGSprite* sprite)
{
    while (sprite != nullptr && sprite->getChildrenCount() > 0)
    {
        SGSprite* last = asSprite(sprite->getChildren()->lastObject());
        if (last == nullptr)
        {
            break;
        }
        sprite = last;
    }
    return sprite != nullptr ? sprite->getAtlasIndex() : 0;
}

// The mirror of highestAtlasIndexInChild, following the first child at each level under the same
// ordering condition.
unsigned int SGSpriteBatchNode::lowestAtlasIndexInChild(SGSprite* sprite)
{
    while (sprite != nullptr && sprite->getChildrenCount() > 0)
    {
        SGSprite* first = asSprite(sprite->getChildren()->objectAtIndex(0));
        if (first == nullptr)
        {
            break;
        }
        sprite = first;
    }
    return sprite != nullptr ? sprite->getAtlasIndex() : 0;
}

// Finds the place from the sibling before the sprite, so the sprite must already be in its
// parent's child list, and the siblings before it must be numbered. Without a usable parent the
// answer is 0.
unsigned int SGSpriteBatchNode::atlasIndexForChild(SGSprite* sprite, int zOrder)
{
    SGNode* parent = sprite != nullptr ? sprite->getParent() : nullptr;
    if (parent == nullptr || parent->getChildren() == nullptr)
    {
        return 0;
    }
    SGArray* siblings = parent->getChildren();
    const unsigned int position = siblings->indexOfObject(sprite);
    SGSprite* previous = position != kInvalidIndex && position > 0
                             ? asSprite(siblings->objectAtIndex(position - 1))
                             : nullptr;
    if (parent == this)
    {
        // Directly below the batch node there is no parent quad to go around: the first child
        // starts at 0, and others follow the previous sibling's whole subtree.
        return previous == nullptr ? 0 : highestAtlasIndexInChild(previous) + 1;
    }
    SGSprite* parentSprite = dynamic_cast<SGSprite*>(parent);
    if (parentSprite == nullptr)
    {
        return 0;
    }
    if (previous == nullptr)
    {
        // A first child with negative z takes the parent's own index, and the insertion pushes the
        // parent up by one. Otherwise it comes right after the parent.
        return zOrder < 0 ? parentSprite->getAtlasIndex() : parentSprite->getAtlasIndex() + 1;
    }
    // When the previous sibling is drawn before the parent and this one after it, the parent's
    // quad lies between them, so the count starts from the parent instead of the sibling.
    const bool isSameSide = (previous->getZOrder() < 0) == (zOrder < 0);
    return isSameSide ? highestAtlasIndexInChild(previous) + 1 : parentSprite->getAtlasIndex() + 1;
}

// Assigns numbers only; neither the list nor the quads are moved. Two passes over the children
// separate negative z from the rest, so the two groups may be mixed. Starting at 0 with children
// of z 1 and -1, the second child gets 0, the parent 1 and the first child 2, and 3 is returned as
// the next free index.
unsigned int SGSpriteBatchNode::rebuildIndexInOrder(SGSprite* parent, unsigned int index)
{
    if (parent == nullptr)
    {
        return index;
    }
    SGArray* children = parent->getChildren();
    if (children != nullptr)
    {
        for (SGObject* object : *children)
        {
            SGSprite* child = asSprite(object);
            if (child != nullptr && child->getZOrder() < 0)
            {
                index = rebuildIndexInOrder(child, index);
            }
        }
    }
    parent->setAtlasIndex(index);
    ++index;
    if (children != nullptr)
    {
        for (SGObject* object : *children)
        {
            SGSprite* child = asSprite(object);
            if (child != nullptr && child->getZOrder() >= 0)
            {
                index = rebuildIndexInOrder(child, index);
            }
        }
    }
    return index;
}

// ----- Tile maps

void SGSpriteBatchNode::insertSpriteQuad(SGSprite* sprite, unsigned int index)
{
    if (sprite == nullptr)
    {
        return;
    }
    const unsigned int inUse = m_textureAtlas->getQuadCount();
    if (index > inUse)
    {
        SGLogError("SGSpriteBatchNode: insertSpriteQuad index %u is past the %u quads", index,
                    inUse);
        return;
    }
    if (m_textureAtlas->getQuadCount() == m_textureAtlas->getQuadCapacity() && !growAtlas())
    {
        return;
    }
    sprite->setBatchNode(this);
    sprite->setAtlasIndex(index);
    m_textureAtlas->insertQuadAt(sprite->getQuad(), index);
    // Marks the quad stale so that updateTransform recomputes it. The batch node and the index
    // must be set by then, as they tell the sprite where to write.
    sprite->setDirty(true);
    // Writes the finished quad over the inserted copy.
    sprite->updateTransform();
}

// zOrder serves both as the child's z and as its atlas index, which is why negative values are
// refused. The atlas itself is not touched.
void SGSpriteBatchNode::addChildWithoutQuad(SGSprite* sprite, int zOrder, int tag)
{
    if (sprite == nullptr || zOrder < 0)
    {
        SGLogError("SGSpriteBatchNode: addChildWithoutQuad refused %s",
                    sprite == nullptr ? "a null sprite" : "a negative atlas index");
        return;
    }
    SGNode::addChild(sprite, zOrder, tag);
    if (sprite->getParent() != this)
    {
        return;
    }
    const auto atlasIndex = static_cast<unsigned int>(zOrder);
    sprite->setAtlasIndex(atlasIndex);
    unsigned int position = 0;
    const unsigned int count = m_descendants->count();
    // Keeps the list ascending by atlas index. With 2, 5 and 9 present, a sprite at 7 goes to list
    // position 2, so here position and atlas index may differ.
    while (position < count && descendantAt(position)->getAtlasIndex() < atlasIndex)
    {
        ++position;
    }
    m_descendants->insertObject(sprite, position);
    // Drops a pending renumbering, which would move quads from the places the caller chose to the
    // sprites' positions in the list.
    m_isReorderChildDirty = false;
}

// ----- Fields

SGTexture2D* SGSpriteBatchNode::getTexture()
{
    // Null until an init has made the atlas. The atlas is the only holder asked, so canTakeSprites
    // compares new children with whatever setTexture stored last.
    return m_textureAtlas ? m_textureAtlas->getTexture() : nullptr;
}

void SGSpriteBatchNode::setTexture(SGTexture2D* texture)
{
    if (texture == nullptr || !m_textureAtlas)
    {
        SGLogError("SGSpriteBatchNode: setTexture refused a null texture");
        return;
    }
    m_textureAtlas->setTexture(texture);
    // A premultiplied texture keeps whatever blend was set.
    if (!texture->hasPremultipliedAlpha())
    {
        m_blendFunc = sgBlendFunc{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void SGSpriteBatchNode::setBlendFunc(sgBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

sgBlendFunc SGSpriteBatchNode::getBlendFunc()
{
    return m_blendFunc;
}

SGTextureAtlas* SGSpriteBatchNode::getTextureAtlas() const
{
    return m_textureAtlas.get();
}

SGArray* SGSpriteBatchNode::getDescendantSprites() const
{
    return m_descendants.get();
}



SGSprite* SGSpriteBatchNode::descendantAt(unsigned int index) const
{
    // The cast is unchecked because only sprites are ever put into the list. The index is not
    // checked here; callers keep it below the count.
    return static_cast<SGSprite*>(m_descendants->objectAtIndex(index));
}

} // namespace engine2d
