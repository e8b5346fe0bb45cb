#pragma once

#include "core/base/Retained.h"
#include "core/node/SGNode.h"
#include "core/sprite_nodes/SGTextureProtocol.h"

namespace engine2d
{

class SGParticleSystem;
class SGTexture2D;
class SGTextureAtlas;

// Draws the particle systems below it that share its texture with one draw call. The systems
// are its children in ascending z-order; each writes its quads into one consecutive range of
// the node's texture atlas, child k starting where child k−1's range ends. Owns the atlas.
// Main (GL) thread only.
class SGParticleBatchNode : public SGNode, public SGTextureProtocol
{
public:
    // Quads scripts get when they give no capacity.
    static constexpr unsigned int kDefaultCapacity = 500;

    SGParticleBatchNode();
    // Hands every system its own buffers back, so none keeps a pointer to this node.
    ~SGParticleBatchNode() override;

    // Autoreleased; null when the atlas cannot be made.
    static SGParticleBatchNode* createWithTexture(SGTexture2D* texture,
                                                  unsigned int capacity = kDefaultCapacity);
    // An image file that cannot be loaded gives an atlas without texture.
    static SGParticleBatchNode* create(const char* imageFile,
                                       unsigned int capacity = kDefaultCapacity);
    bool initWithTexture(SGTexture2D* texture, unsigned int capacity);

    // ----- Children: particle systems only, with the node's texture (or none); anything else
    // is refused with a log line.
    using SGNode::addChild;
    void addChild(SGNode* child, int zOrder, int tag) override;
    // Reserves the system's range at atlas index (at most the quads in use) and numbers the
    // children again.
    void insertChild(SGParticleSystem* system, unsigned int index);
    using SGNode::removeChild;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(SGNode* child, int zOrder) override;
    // Hides the atlas quad by collapsing its corners to the origin; indices past the atlas
    // are ignored.
    void disableParticle(unsigned int particleIndex);

    void draw() override;
    // Draws the atlas; the children are not visited.
    void visit() override;

    // ----- Texture and blending
    SGTexture2D* getTexture() override;
    void setTexture(SGTexture2D* texture) override;
    void setBlendFunc(sgBlendFunc blendFunc) override;
    sgBlendFunc getBlendFunc() override;
    virtual SGTextureAtlas* getTextureAtlas() const;
    // A null atlas is refused.
    virtual void setTextureAtlas(SGTextureAtlas* atlas);

private:
    // Whether the node takes the child, logging why not.
    bool canTake(SGNode* child) const;
    // Gives each child the atlas index where the ranges before it end.
    void renumberChildren();
    SGParticleSystem* childAt(unsigned int index) const;

    Retained<SGTextureAtlas> m_textureAtlas;
    sgBlendFunc m_blendFunc;
};

} // namespace engine2d
