#pragma once

#include "core/base/Retained.h"
#include "core/math/SGAffineTransform.h"
#include "core/node/SGNode.h"
#include "core/sprite_nodes/SGTextureProtocol.h"
#include "core/textures/quad_records.h"

#include <cstdint>

namespace engine2d
{

class SGGLProgram;
class SGSpriteBatchNode;
class SGSpriteFrame;
class SGTexture2D;
class SGTextureAtlas;

// Atlas index of a sprite whose quad is in no atlas.
constexpr unsigned int kSGSpriteIndexNotInitialized = 0xFFFFFFFFu;

// A node showing one rectangle of a texture as a quad of four coloured, textured vertices.
// Self-rendering, it draws its quad itself; below a batch node it only keeps its quad (in the
// batch node's space) up to date in the batch node's atlas, and the batch node draws them all.
// Handles trimmed frames (placed by an offset), rectangles stored rotated in their sheet,
// flipping, and colour with premultiplied alpha. Retains its texture and shader program.
// Main (GL) thread only.
class SGSprite : public SGNode, public SGTextureProtocol
{
public:
    SGSprite();
    ~SGSprite() override;

    // Each creates, initialises and autoreleases; null when the initialisation fails.
    static SGSprite* create();
    static SGSprite* create(const char* fileName);
    static SGSprite* create(const char* fileName, const SGRect& rect);
    static SGSprite* createWithTexture(SGTexture2D* texture);
    static SGSprite* createWithTexture(SGTexture2D* texture, const SGRect& rect);
    // Null for a null frame.
    static SGSprite* createWithSpriteFrame(SGSpriteFrame* frame);
    // Null for a name the sprite-frame cache does not know.
    static SGSprite* createWithSpriteFrameName(const char* name);

    // ----- Node operations
    // The white fallback texture with a zero rectangle.
    bool init() override;
    void setVertexZ(float vertexZ) override;
    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    using SGNode::setPosition;
    void setPosition(const SGPoint& position) override;
    void setSkewX(float skewX) override;
    void setSkewY(float skewY) override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;
    void setVisible(bool visible) override;
    void setRotation(float rotation) override;
    void setRotationX(float rotationX) override;
    void setRotationY(float rotationY) override;
    void ignoreAnchorPointForPosition(bool ignore) override;
    // In batch mode only sprites sharing the batch node's texture are taken (and only while
    // the atlas has room for them and their children); anything else is refused with a log
    // line.
    using SGNode::addChild;
    void addChild(SGNode* child, int zOrder, int tag) override;
    using SGNode::removeChild;
    void removeChild(SGNode* child, bool cleanup) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void reorderChild(SGNode* child, int zOrder) override;
    void sortAllChildren() override;
    // Hands the quad to the shared sprite quad batcher, which draws it with the consecutive
    // sprites sharing its state; draws it alone (one triangle strip) when it cannot join.
    // Nothing in batch mode (the batch node draws).
    void draw() override;
    // Batch mode: recomputes the quad in the batch node's space when dirty, then numbers the
    // children.
    void updateTransform() override;
    void setColor(const sgColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override;
    void updateDisplayedColor(const sgColor3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    // ----- Initialisation
    // The whole texture's content.
    virtual bool initWithTexture(SGTexture2D* texture);
    virtual bool initWithTexture(SGTexture2D* texture, const SGRect& rect);
    // The rectangle is in points; rotated when it is stored turned by 90 degrees.
    virtual bool initWithTexture(SGTexture2D* texture, const SGRect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SGSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name);
    // False when the texture cache cannot load the image.
    virtual bool initWithFile(const char* fileName);
    virtual bool initWithFile(const char* fileName, const SGRect& rect);

    // ----- Texture and blending
    // Ignored in batch mode. Null means the 2 × 2 white texture.
    void setTexture(SGTexture2D* texture) override;
    SGTexture2D* getTexture() override;
    void setBlendFunc(sgBlendFunc blendFunc) override;
    sgBlendFunc getBlendFunc() override;

    // ----- Batch mode
    virtual SGSpriteBatchNode* getBatchNode();
    // Null makes the sprite self-rendering again, with its quad back in node space.
    virtual void setBatchNode(SGSpriteBatchNode* batchNode);

    // ----- Rectangle and frames
    virtual void setTextureRect(const SGRect& rect);
    // untrimmedSize becomes the content size; the rectangle is placed in it by the frame's
    // offset.
    virtual void setTextureRect(const SGRect& rect, bool rotated, const SGSize& untrimmedSize);
    virtual void setVertexRect(const SGRect& rect);
    virtual void setDisplayFrame(SGSpriteFrame* frame);
    virtual bool isFrameDisplayed(SGSpriteFrame* frame);
    // A new autoreleased frame describing what the sprite shows.
    virtual SGSpriteFrame* displayFrame();
    // Unknown names and indices out of range are logged and change nothing.
    virtual void setDisplayFrameWithAnimationName(const char* animationName, int frameIndex);

    virtual bool isDirty();
    virtual void setDirty(bool dirty);
    virtual void setTextureCoords(const SGRect& rect);
    // The blend and opacity-modifies-RGB that suit the texture's premultiplied alpha.
    virtual void updateBlendFunc();
    virtual void setReorderDirtyRecursively(bool reorderDirty);
    virtual void setDirtyRecursively(bool dirty);

    // ----- Fields
    void setFlipX(bool flipX);
    bool isFlipX() const;
    void setFlipY(bool flipY);
    bool isFlipY() const;
    const SGRect& getTextureRect() const;
    bool isTextureRectRotated() const;
    const SGPoint& getOffsetPosition() const;
    unsigned int getAtlasIndex() const;
    void setAtlasIndex(unsigned int atlasIndex);
    SGTextureAtlas* getTextureAtlas() const;
    void setTextureAtlas(SGTextureAtlas* atlas);
    const sgQuad& getQuad() const;
    // Retained; the program draw uses.
    // Whether the children must be sorted at the next visit (or batch renumbering).
    bool isReorderChildDirty() const;

protected:
    // Draws the quad as draw draws the sprite's own: batched when it can be.
    void drawQuad(const sgQuad& quad);
    // Writes the displayed colour and opacity into the quad.
    virtual void updateColor();
    // As setTextureRect with a trimmed frame: the rectangle (not rotated) is shown with its
    // centre offset (points) from the centre of the content, which is untrimmedSize. A
    // rectangle larger than the content reaches past it.
    void setTextureRectWithOffset(const SGRect& rect, const SGSize& untrimmedSize,
                                  const SGPoint& offset);

private:
    // After a geometry setter: in batch mode, marks the sprite and its subtree dirty.
    void markBatchTransformDirty();
    // The quad's positions in node space, from the offset position and the rectangle size.
    void setQuadPositionsInNodeSpace();
    // Whether the child may join this sprite's batch; logs the reason when it may not.
    bool canAddToBatch(SGNode* child);
    // What isDirty reports, read without a virtual call by the quad update of every frame: a
    // batch sprite that moved is redrawn from the node's move mark alone.
    bool isQuadStale() const
    {
        return m_isDirty || (m_batchNode != nullptr && hasMoved());
    }

    // What the batch node's quad update of a sprite reads and writes, in a run of its own.
    SGTextureAtlas* m_textureAtlas = nullptr;
    unsigned int m_atlasIndex = kSGSpriteIndexNotInitialized;
    bool m_isDirty = false;
    bool m_isRecursiveDirty = false;
    bool m_hasChildren = false;
    bool m_shouldBeHidden = false;
    SGSpriteBatchNode* m_batchNode = nullptr;
    SGPoint m_offsetPosition;
    SGRect m_rect;
    sgQuad m_quad;
    SGAffineTransform m_transformToBatch = identityAffineTransform;
    // Kept here rather than in the node: the batch node renumbers its atlas on this flag.
    bool m_isReorderChildDirty = false;
    bool m_isRectRotated = false;
    sgBlendFunc m_blendFunc;
    Retained<SGTexture2D> m_texture;
    SGPoint m_unflippedOffsetPositionFromCenter;
    bool m_isOpacityModifyRGB = false;
    bool m_isFlipX = false;
    bool m_isFlipY = false;
};

} // namespace engine2d
