#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/math/SGRect.h"
#include "core/node/SGNode.h"

namespace engine2d
{
class SGSprite;
class SGSpriteBatchNode;
class SGSpriteFrame;
} // namespace engine2d

namespace engine2d::extension
{

// A texture rectangle cut into a three-by-three grid and stretched to the node's content
// size: corners keep their size, edges stretch along their side, the centre both ways. The
// nine parts are sprites of one batch node (one draw call), the node's only child. Colour and
// opacity cascade to the parts. Main thread only.
class SGScale9Sprite : public SGNode
{
public:
    SGScale9Sprite();
    ~SGScale9Sprite() override;

    // Each is autoreleased; null, after deleting the node, when its initialiser fails.
    static SGScale9Sprite* create();
    static SGScale9Sprite* create(const char* file);
    static SGScale9Sprite* create(const char* file, const SGRect& rect);
    static SGScale9Sprite* create(const char* file, const SGRect& rect, const SGRect& capInsets);
    static SGScale9Sprite* createWithInsets(const SGRect& capInsets, const char* file);
    static SGScale9Sprite* createWithSpriteFrame(SGSpriteFrame* frame);
    static SGScale9Sprite* createWithSpriteFrame(SGSpriteFrame* frame, const SGRect& capInsets);
    static SGScale9Sprite* createWithSpriteFrameName(const char* name);
    static SGScale9Sprite* createWithSpriteFrameName(const char* name, const SGRect& capInsets);
    // A new node on this one's batch node, rectangle and rotation with other insets;
    // autoreleased.
    SGScale9Sprite* resizableSpriteWithCapInsets(const SGRect& capInsets);

    // No parts: the node draws nothing until it gets an image.
    bool init() override;
    virtual bool initWithBatchNode(SGSpriteBatchNode* batchNode, const SGRect& rect, bool rotated,
                                   const SGRect& capInsets);
    virtual bool initWithBatchNode(SGSpriteBatchNode* batchNode, const SGRect& rect,
                                   const SGRect& capInsets);
    // False when the image cannot be loaded. A zero rectangle means the whole texture, zero
    // insets the middle third each way.
    virtual bool initWithFile(const char* file, const SGRect& rect, const SGRect& capInsets);
    virtual bool initWithFile(const char* file, const SGRect& rect);
    virtual bool initWithFile(const SGRect& capInsets, const char* file);
    virtual bool initWithFile(const char* file);
    // False for a null frame, or a name missing from the shared sprite-frame cache.
    virtual bool initWithSpriteFrame(SGSpriteFrame* frame, const SGRect& capInsets);
    virtual bool initWithSpriteFrame(SGSpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const char* name, const SGRect& capInsets);
    virtual bool initWithSpriteFrameName(const char* name);

    // Rebuilds the nine parts from scratch; false without a batch node.
    virtual bool updateWithBatchNode(SGSpriteBatchNode* batchNode, const SGRect& rect, bool rotated,
                                     const SGRect& capInsets);
    // Rebuilds on the frame's texture and rectangle with zero insets.
    virtual void setSpriteFrame(SGSpriteFrame* frame);

    virtual SGSize getOriginalSize() const;
    virtual SGSize getPreferredSize() const;
    // Sets the content size and remembers it.
    virtual void setPreferredSize(const SGSize& size);
    virtual SGRect getCapInsets() const;
    // Rebuilds with the new insets and keeps the content size; nothing without an image.
    virtual void setCapInsets(const SGRect& capInsets);
    virtual float getInsetLeft() const;
    virtual void setInsetLeft(float inset);
    virtual float getInsetTop() const;
    virtual void setInsetTop(float inset);
    virtual float getInsetRight() const;
    virtual void setInsetRight(float inset);
    virtual float getInsetBottom() const;
    virtual void setInsetBottom(float inset);
    // Forwarded to the batch node; ignored, and the default answered, without one.
    virtual void setBlendFunc(sgBlendFunc blendFunc);
    virtual sgBlendFunc getBlendFunc() const;

    // The parts follow at once.
    void setContentSize(const SGSize& size) override;
    void visit() override;

    // Part sprites by grid position, for inspection; null before the first rebuild.
    enum class Part
    {
        kTopLeft,
        kTop,
        kTopRight,
        kLeft,
        kCentre,
        kRight,
        kBottomLeft,
        kBottom,
        kBottomRight,
    };
    SGSprite* getPart(Part part) const;
    SGSpriteBatchNode* getBatchNode() const;
    bool isRectRotated() const;

private:
    void layoutParts();
    void applyInsets();

    SGSize m_originalSize;
    SGSize m_preferredSize;
    SGRect m_capInsets;
    float m_insetLeft = 0.0f;
    float m_insetTop = 0.0f;
    float m_insetRight = 0.0f;
    float m_insetBottom = 0.0f;
    bool m_arePartsBuilt = false;
    SGRect m_spriteRect;
    bool m_isRectRotated = false;
    SGRect m_effectiveCapInsets;
    bool m_isLayoutDirty = false;
    Retained<SGSpriteBatchNode> m_batchNode;
    Retained<SGSprite> m_parts[9];
};

} // namespace engine2d::extension
