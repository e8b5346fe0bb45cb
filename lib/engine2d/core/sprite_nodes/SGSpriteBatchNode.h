#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"
#include "core/sprite_nodes/SGTextureProtocol.h"

namespace engine2d
{

class SGArray;
class SGGLProgram;
class SGSprite;
class SGTexture2D;
class SGTextureAtlas;

// Draws every sprite below it, at any depth, with one draw call. Owns a texture atlas with
// one quad per descendant sprite in drawing order and keeps each sprite's atlas index equal
// to its place in that order while sprites are added, removed and reordered. Only sprites
// sharing its texture are taken, and no more than the atlas can index. Retains the atlas,
// the descendants and its shader program. Main (GL) thread only.
class SGSpriteBatchNode : public SGNode, public SGTextureProtocol
{
public:
    // Quads an atlas gets when 0 is asked for.
    static constexpr unsigned int kDefaultCapacity = 29;

    SGSpriteBatchNode();
    ~SGSpriteBatchNode() override;

    // Autoreleased; null for a null texture or an atlas that cannot be made.
    static SGSpriteBatchNode* createWithTexture(SGTexture2D* texture, unsigned int capacity = 0);
    // Null when the texture cache cannot load the image.
    static SGSpriteBatchNode* create(const char* fileName, unsigned int capacity = 0);

    // An empty texture and the default capacity.
    bool init() override;
    // False, after logging, for a null texture or an atlas that cannot be made.
    bool initWithTexture(SGTexture2D* texture, unsigned int capacity);
    // Whether an init has made the atlas and the sprite list, which adding, removing and
    // drawing sprites use; a node made by the default constructor has neither.
    bool isInitialised() const
    {
        return m_descendants.get() != nullptr;
    }

    // ----- Node operations
    // Only sprites with the node's texture, whose whole subtree is such sprites and fits in
    // the atlas; anything else is refused with a log line.
    using SGNode::addChild;
    void addChild(SGNode* child, int zOrder, int tag) override;
    using SGNode::removeChild;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(SGNode* child, int zOrder) override;
    // Sorts the children and renumbers the atlas to the drawing order.
    void sortAllChildren() override;
    void draw() override;
    // Never visits the children one by one: they are drawn from the atlas.
    void visit() override;

    // ----- Texture and blending
    SGTexture2D* getTexture() override;
    void setTexture(SGTexture2D* texture) override;
    void setBlendFunc(sgBlendFunc blendFunc) override;
    sgBlendFunc getBlendFunc() override;

    SGTextureAtlas* getTextureAtlas() const;
    SGArray* getDescendantSprites() const;
    // Retained; the program draw uses.

    // ----- Atlas bookkeeping, called by sprites and tile maps
    // Appends the sprite and its subtree at the end of the atlas. A sprite that no longer fits
    // is logged and left self-rendering.
    void appendChild(SGSprite* sprite);
    // Inserts the sprite (and its subtree) at index, which must not exceed the descendants.
    void insertChild(SGSprite* sprite, unsigned int index);
    // Takes the sprite's subtree out of the atlas; the sprites become self-rendering.
    void removeSpriteFromAtlas(SGSprite* sprite);
    // Out of range indices are logged and ignored.
    void removeChildAtIndex(unsigned int index, bool cleanup);
    unsigned int rebuildIndexInOrder(SGSprite* parent, unsigned int index);
    unsigned int highestAtlasIndexInChild(SGSprite* sprite);
    unsigned int lowestAtlasIndexInChild(SGSprite* sprite);
    unsigned int atlasIndexForChild(SGSprite* sprite, int zOrder);
    void setNeedsReorder(bool needsReorder);
    // For tile maps: places the sprite's quad at index without making it a child. Indices
    // past the quads in use are logged and ignored.
    void insertSpriteQuad(SGSprite* sprite, unsigned int index);
    // For tile maps: a child whose quad the caller already placed at atlas index zOrder.
    void addChildWithoutQuad(SGSprite* sprite, int zOrder, int tag);

    // Whether the node (with its whole subtree) may join this batch: sprites with this
    // node's texture that fit in the atlas. Logs why not, naming the operation.
    bool canTakeSprites(SGNode* node, const char* operation);

private:
    // Grows the atlas by a third; false, after logging, at the most quads an atlas can index.
    bool growAtlas();
    // Places sprite and its subtree in drawing order from index, swapping descendants and
    // quads into place.
    void renumberSubtree(SGSprite* sprite, unsigned int& index);
    void placeSprite(SGSprite* sprite, unsigned int& index);
    void swapDescendants(unsigned int oldIndex, unsigned int newIndex);
    // Updates every child's quad (and their subtrees'), numbering them as a visit would.
    void updateChildTransforms();
    SGSprite* descendantAt(unsigned int index) const;

    Retained<SGTextureAtlas> m_textureAtlas;
    sgBlendFunc m_blendFunc;
    Retained<SGArray> m_descendants;
    // Kept here rather than in the node: appending sets it without going through the node.
    bool m_isReorderChildDirty = false;
    // Set while visit has already updated the children's quads for this draw.
    bool m_areChildTransformsUpdated = false;
};

} // namespace engine2d
