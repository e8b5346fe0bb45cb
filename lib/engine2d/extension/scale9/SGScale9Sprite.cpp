/*
 * Cuts a texture rectangle into nine sprites held by one batch node and places them to fill the
 * node's content size. The create functions run an initialiser, and those given an image reach
 * updateWithBatchNode, which drops the old parts, cuts new ones and sets the content size;
 * setCapInsets and setSpriteFrame rebuild through it too. layoutParts only scales and moves
 * existing parts, so a size change needs no rebuild. A rebuild resets the content size and the
 * preferred size to the rectangle's size, so code that must keep them saves them first and puts
 * them back.
 */
#include "extension/scale9/SGScale9Sprite.h"

#include "core/log/SGLog.h"
#include "core/math/SGAffineTransform.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"

#include <GLES2/gl2.h>

#include <functional>

namespace engine2d::extension
{

namespace
{

// Nine parts share one batch node and so one draw call.
constexpr unsigned int kBatchCapacity = 9;

// Half of pi, an angle in radians.
constexpr float kQuarterTurn = 1.57079633f;

// Runs the initialiser on a new node that starts with one reference. On failure release drops that
// reference and so deletes the node; on success autorelease gives it to the pool, and a caller
// that wants to keep the node must retain it or add it to a parent.
SGScale9Sprite* createWith(const std::function<bool(SGScale9Sprite*)>& init)
{
    auto* sprite = new SGScale9Sprite();
    if (!init(sprite))
    {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

// How one part enters the batch node. The tag is not the part's index: kBottom has tag 4 but index
// 7 in m_parts. The z orders draw edges over the centre and corners over both.
struct PartSpec
{
    SGScale9Sprite::Part part;
    int tag;
    int zOrder;
};

// Creation order, tags and z orders of the parts.
constexpr PartSpec kPartSpecs[] = {
    {SGScale9Sprite::Part::kCentre, 0, 0},      {SGScale9Sprite::Part::kTop, 1, 1},
    {SGScale9Sprite::Part::kBottom, 4, 1},      {SGScale9Sprite::Part::kLeft, 2, 1},
    {SGScale9Sprite::Part::kRight, 3, 1},       {SGScale9Sprite::Part::kTopLeft, 6, 2},
    {SGScale9Sprite::Part::kTopRight, 5, 2},    {SGScale9Sprite::Part::kBottomLeft, 8, 2},
    {SGScale9Sprite::Part::kBottomRight, 7, 2},
};

// Part numbers its nine values from 0 without gaps, which makes them valid indices into m_parts
// and the local pieces array. Reordering the enum is harmless, but a tenth value would need both
// arrays enlarged.
int index(SGScale9Sprite::Part part)
{
    return static_cast<int>(part);
}

} // namespace

SGScale9Sprite::SGScale9Sprite() = default;

SGScale9Sprite::~SGScale9Sprite() = default;

SGScale9Sprite* SGScale9Sprite::create()
{
    return createWith([](SGScale9Sprite* s) { return s->init(); });
}

SGScale9Sprite* SGScale9Sprite::create(const char* file)
{
    return createWith([file](SGScale9Sprite* s) { return s->initWithFile(file); });
}

SGScale9Sprite* SGScale9Sprite::create(const char* file, const SGRect& rect)
{
    return createWith([&](SGScale9Sprite* s) { return s->initWithFile(file, rect); });
}

SGScale9Sprite* SGScale9Sprite::create(const char* file, const SGRect& rect,
                                       const SGRect& capInsets)
{
    return createWith([&](SGScale9Sprite* s) { return s->initWithFile(file, rect, capInsets); });
}

// The insets come first to select the overload that uses the whole texture; with the file first, a
// single rectangle would be taken as the texture rectangle.
SGScale9Sprite* SGScale9Sprite::createWithInsets(const SGRect& capInsets, const char* file)
{
    return createWith([&](SGScale9Sprite* s) { return s->initWithFile(capInsets, file); });
}

SGScale9Sprite* SGScale9Sprite::createWithSpriteFrame(SGSpriteFrame* frame)
{
    return createWith([frame](SGScale9Sprite* s) { return s->initWithSpriteFrame(frame); });
}

SGScale9Sprite* SGScale9Sprite::createWithSpriteFrame(SGSpriteFrame* frame, const SGRect& capInsets)
{
    return createWith([&](SGScale9Sprite* s) { return s->initWithSpriteFrame(frame, capInsets); });
}

SGScale9Sprite* SGScale9Sprite::createWithSpriteFrameName(const char* name)
{
    SGScale9Sprite* sprite =
        createWith([name](SGScale9Sprite* s) { return s->initWithSpriteFrameName(name); });
    // Any failed initialiser ends here, so the message also appears for a name the frame cache
    // does not know. The overload with insets returns null without this message.
    if (sprite == nullptr)
    {
        SGLogError("Could not allocate SGScale9Sprite()");
    }
    return sprite;
}

SGScale9Sprite* SGScale9Sprite::createWithSpriteFrameName(const char* name, const SGRect& capInsets)
{
    return createWith([&](SGScale9Sprite* s)
                      { return s->initWithSpriteFrameName(name, capInsets); });
}

SGScale9Sprite* SGScale9Sprite::resizableSpriteWithCapInsets(const SGRect& capInsets)
{
    SGSpriteBatchNode* batch = m_batchNode.get();
    const SGRect rect = m_spriteRect;
    const bool rotated = m_isRectRotated;
    return createWith([&](SGScale9Sprite* s)
                      { return s->initWithBatchNode(batch, rect, rotated, capInsets); });
}

bool SGScale9Sprite::init()
{
    return initWithBatchNode(nullptr, SGRect(), SGRect());
}

bool SGScale9Sprite::initWithBatchNode(SGSpriteBatchNode* batchNode, const SGRect& rect,
                                       const SGRect& capInsets)
{
    return initWithBatchNode(batchNode, rect, false, capInsets);
}

// The other initialisers end here. A null batch node is not an error: the node succeeds without
// parts, which is what init() relies on. Callers that need an image must therefore check their
// batch node before passing it.
bool SGScale9Sprite::initWithBatchNode(SGSpriteBatchNode* batchNode, const SGRect& rect,
                                       bool rotated, const SGRect& capInsets)
{
    if (!SGNode::init())
    {
        return false;
    }
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    if (batchNode != nullptr)
    {
        updateWithBatchNode(batchNode, rect, rotated, capInsets);
        // Set only with an image; a node made by init() keeps the anchor point that SGNode gave
        // it.
        setAnchorPoint(SGPoint(0.5f, 0.5f));
    }
    layoutParts();
    m_isLayoutDirty = true;
    return true;
}

bool SGScale9Sprite::initWithFile(const char* file, const SGRect& rect, const SGRect& capInsets)
{
    SGSpriteBatchNode* batch =
        file != nullptr ? SGSpriteBatchNode::create(file, kBatchCapacity) : nullptr;
    // Passing the null on would make initWithBatchNode succeed with an empty node and hide the
    // failed load.
    if (batch == nullptr)
    {
        SGLogError("SGScale9Sprite: cannot load the image \"%s\"", file != nullptr ? file : "");
        return false;
    }
    return initWithBatchNode(batch, rect, capInsets);
}

bool SGScale9Sprite::initWithFile(const char* file, const SGRect& rect)
{
    return initWithFile(file, rect, SGRect());
}

bool SGScale9Sprite::initWithFile(const SGRect& capInsets, const char* file)
{
    return initWithFile(file, SGRect(), capInsets);
}

bool SGScale9Sprite::initWithFile(const char* file)
{
    return initWithFile(file, SGRect(), SGRect());
}

bool SGScale9Sprite::initWithSpriteFrame(SGSpriteFrame* frame, const SGRect& capInsets)
{
    SGTexture2D* texture = frame != nullptr ? frame->getTexture() : nullptr;
    if (texture == nullptr)
    {
        SGLogError("SGScale9Sprite: no sprite frame or frame texture to initialise with");
        return false;
    }
    SGSpriteBatchNode* batch = SGSpriteBatchNode::createWithTexture(texture, kBatchCapacity);
    // The null test comes first because initWithBatchNode treats a null batch node as a valid
    // empty node. The frame supplies its own rectangle and rotation flag, so the parts are cut
    // from the frame's area and not from the whole texture.
    return batch != nullptr &&
           initWithBatchNode(batch, frame->getRect(), frame->isRotated(), capInsets);
}

bool SGScale9Sprite::initWithSpriteFrame(SGSpriteFrame* frame)
{
    return initWithSpriteFrame(frame, SGRect());
}

bool SGScale9Sprite::initWithSpriteFrameName(const char* name, const SGRect& capInsets)
{
    SGSpriteFrame* frame =
        name != nullptr ? SGSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name)
                        : nullptr;
    if (frame == nullptr)
    {
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool SGScale9Sprite::initWithSpriteFrameName(const char* name)
{
    return initWithSpriteFrameName(name, SGRect());
}

// Order matters here: the tint is read first, the old parts go, the new ones are cut and stored,
// and only then is the content size set, because setting it lays the parts out at once. A null
// batch node leaves the existing parts and settings untouched.
bool SGScale9Sprite::updateWithBatchNode(SGSpriteBatchNode* batchNode, const SGRect& rectIn,
                                         bool rotated, const SGRect& capInsets)
{
    if (batchNode == nullptr)
    {
        SGLogError("SGScale9Sprite: a rebuild needs a batch node");
        return false;
    }
    m_isRectRotated = rotated;
    const uint8_t opacity = getOpacity();
    const sgColor3B color = getColor();

    // This detaches the batch node as well. When the same batch node is being reused, the
    // reference in m_batchNode keeps it alive until it is added again below.
    removeAllChildrenWithCleanup(true);
    for (Retained<SGSprite>& part : m_parts)
    {
        part.reset();
    }
    if (batchNode != m_batchNode.get())
    {
        m_batchNode.reset(batchNode);
    }
    // A reused batch node still holds the sprites of the last build; without this they would be
    // drawn beside the new nine.
    m_batchNode->removeAllChildrenWithCleanup(true);
    m_capInsets = capInsets;

    SGTexture2D* texture = m_batchNode->getTexture();
    // Copied before m_spriteRect is written, since setCapInsets passes m_spriteRect itself as this
    // argument.
    SGRect rect = rectIn;
    if (rect.equals(SGRect()) && texture != nullptr)
    {
        const SGSize textureSize = texture->getContentSize();
        rect = SGRect(0, 0, textureSize.width, textureSize.height);
    }
    m_spriteRect = rect;
    m_originalSize = rect.size;
    m_preferredSize = m_originalSize;
    // m_capInsets keeps the insets as given, and this field the ones used for cutting. For zero
    // insets and a 30 by 12 rectangle the centre becomes (10, 4) with size 10 by 4, while
    // getCapInsets still answers the zero rectangle.
    m_effectiveCapInsets = capInsets;
    if (m_effectiveCapInsets.equals(SGRect()))
    {
        const float w = rect.size.width;
        const float h = rect.size.height;
        m_effectiveCapInsets = SGRect(w / 3, h / 3, w / 3, h / 3);
    }

    // The insets rectangle is the centre cell, measured from the top left of the image; the right
    // and bottom borders are what remains. With a 30 by 12 rectangle and insets (8, 3, 10, 5), the
    // left border is 8, the right 30 - 18 = 12, the top 3 and the bottom 12 - 8 = 4.
    const float left = m_effectiveCapInsets.origin.x;
    const float top = m_effectiveCapInsets.origin.y;
    const float centreWidth = m_effectiveCapInsets.size.width;
    const float centreHeight = m_effectiveCapInsets.size.height;
    const float rightWidth = rect.size.width - (left + centreWidth);
    const float bottomHeight = rect.size.height - (top + centreHeight);

    // Sub-rectangles relative to the rectangle's origin, y growing downwards in the texture.
    SGRect pieces[9];
    pieces[index(Part::kTopLeft)] = SGRect(0, 0, left, top);
    pieces[index(Part::kTop)] = SGRect(left, 0, centreWidth, top);
    pieces[index(Part::kTopRight)] = SGRect(left + centreWidth, 0, rightWidth, top);
    pieces[index(Part::kLeft)] = SGRect(0, top, left, centreHeight);
    pieces[index(Part::kCentre)] = SGRect(left, top, centreWidth, centreHeight);
    pieces[index(Part::kRight)] = SGRect(left + centreWidth, top, rightWidth, centreHeight);
    pieces[index(Part::kBottomLeft)] = SGRect(0, top + centreHeight, left, bottomHeight);
    pieces[index(Part::kBottom)] = SGRect(left, top + centreHeight, centreWidth, bottomHeight);
    pieces[index(Part::kBottomRight)] =
        SGRect(left + centreWidth, top + centreHeight, rightWidth, bottomHeight);

    // A rotated rectangle is stored a quarter turn round in the texture: the pieces map
    // through that turn, keeping their own width and height.
    SGAffineTransform turn = makeIdentityAffineTransform();
    // Together these send a point (x, y) of the upright image to (origin.x + height - y, origin.y
    // + x). For a 30 by 12 rectangle at (10, 20), the top left piece of 10 by 4 covers x 18 to 22
    // and y 20 to 30 in the texture.
    turn = translateAffineTransform(turn, rect.origin.x + rect.size.height, rect.origin.y);
    turn = rotateAffineTransform(turn, kQuarterTurn);

    for (const PartSpec& spec : kPartSpecs)
    {
        const SGRect& piece = pieces[index(spec.part)];
        SGRect textureRect;
        if (rotated)
        {
            const SGRect box = applyAffineTransformToRect(piece, turn);
            // Only the origin is taken from the turned box, whose width and height are swapped.
            // The sprite gets the upright size together with the rotated flag.
            textureRect = SGRect(box.origin.x, box.origin.y, piece.size.width, piece.size.height);
        }
        else
        {
            textureRect = SGRect(piece.origin.x + rect.origin.x, piece.origin.y + rect.origin.y,
                                 piece.size.width, piece.size.height);
        }
        auto* sprite = new SGSprite();
        sprite->initWithTexture(texture, textureRect, rotated);
        m_batchNode->addChild(sprite, spec.zOrder, spec.tag);
        // The sprite was made with new, so adopt takes over that first reference without adding
        // one. The batch node holds its own, and getPart can answer the sprite without searching
        // by tag.
        m_parts[index(spec.part)] = Retained<SGSprite>::adopt(sprite);
    }

    // This calls the override, which runs layoutParts, so the nine parts must be in m_parts by
    // now. At the rectangle's own size both scales come out as 1.
    setContentSize(rect.size);
    addChild(m_batchNode.get());
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    // The batch node sits between this node and the parts, so it has to pass colour and opacity on
    // as well; otherwise a tint would stop there.
    m_batchNode->setCascadeColorEnabled(true);
    m_batchNode->setCascadeOpacityEnabled(true);

    // A rebuild keeps the tint the node had; the first build leaves it alone.
    if (m_arePartsBuilt)
    {
        // The new sprites have not seen the earlier tint, so setting it again sends it down to
        // them.
        setOpacity(opacity);
        setColor(color);
    }
    m_arePartsBuilt = true;
    return true;
}

// Works from the content size and the parts' unscaled sizes, so it can run any number of times
// with the same result. It returns quietly when there are no parts, as happens when the size is
// set before an image is given.
void SGScale9Sprite::layoutParts()
{
    SGSprite* topLeft = getPart(Part::kTopLeft);
    SGSprite* topRight = getPart(Part::kTopRight);
    SGSprite* bottomRight = getPart(Part::kBottomRight);
    SGSprite* bottomLeft = getPart(Part::kBottomLeft);
    SGSprite* centre = getPart(Part::kCentre);
    if (topLeft == nullptr || topRight == nullptr || bottomRight == nullptr ||
        bottomLeft == nullptr || centre == nullptr)
    {
        return;
    }
    SGSprite* top = getPart(Part::kTop);
    SGSprite* left = getPart(Part::kLeft);
    SGSprite* right = getPart(Part::kRight);
    SGSprite* bottom = getPart(Part::kBottom);

    const SGSize size = getContentSize();
    const SGSize centreSize = centre->getContentSize();
    // Insets that take the whole image leave no centre to stretch: the centre and the edges
    // along that axis are hidden instead of scaled by a division by zero.
    const bool hasCentreWidth = centreSize.width > 0;
    const bool hasCentreHeight = centreSize.height > 0;
    // The corners keep their size and the centre takes the rest. With three columns of 10 and a
    // content width of 100, the scale is (100 - 10 - 10) / 10 = 8, the centre is 80 wide and the
    // right column starts at 10 + 80 = 90.
    const float horizontalScale =
        hasCentreWidth
            ? (size.width - topLeft->getContentSize().width - topRight->getContentSize().width) /
                  centreSize.width
            : 0.0f;
    const float verticalScale = hasCentreHeight ? (size.height - topLeft->getContentSize().height -
                                                   bottomRight->getContentSize().height) /
                                                      centreSize.height
                                                : 0.0f;
    centre->setVisible(hasCentreWidth && hasCentreHeight);
    top->setVisible(hasCentreWidth);
    bottom->setVisible(hasCentreWidth);
    left->setVisible(hasCentreHeight);
    right->setVisible(hasCentreHeight);

    centre->setScaleX(horizontalScale);
    centre->setScaleY(verticalScale);
    const float stretchedWidth = centreSize.width * horizontalScale;
    const float stretchedHeight = centreSize.height * verticalScale;
    const float leftWidth = bottomLeft->getContentSize().width;
    const float bottomHeight = bottomLeft->getContentSize().height;

    // The parts are built together, so once the corners and the centre exist the other four do
    // too. With the anchor at the lower left, each position below is the part's lower left corner
    // and scaling grows it up and to the right.
    for (const Retained<SGSprite>& part : m_parts)
    {
        part->setAnchorPoint(SGPoint(0, 0));
    }
    bottomLeft->setPosition(SGPoint(0, 0));
    bottomRight->setPosition(SGPoint(leftWidth + stretchedWidth, 0));
    // Node coordinates grow upwards while the pieces were cut with y growing downwards, so the top
    // row gets the largest y here.
    topLeft->setPosition(SGPoint(0, bottomHeight + stretchedHeight));
    topRight->setPosition(SGPoint(leftWidth + stretchedWidth, bottomHeight + stretchedHeight));
    left->setPosition(SGPoint(0, bottomHeight));
    left->setScaleY(verticalScale);
    right->setPosition(SGPoint(leftWidth + stretchedWidth, bottomHeight));
    right->setScaleY(verticalScale);
    bottom->setPosition(SGPoint(leftWidth, 0));
    bottom->setScaleX(horizontalScale);
    top->setPosition(SGPoint(leftWidth, bottomHeight + stretchedHeight));
    top->setScaleX(horizontalScale);
    centre->setPosition(SGPoint(leftWidth, bottomHeight));
}

// Besides the layout done here, the flag makes the next visit lay the parts out once more.
void SGScale9Sprite::setContentSize(const SGSize& size)
{
    SGNode::setContentSize(size);
    layoutParts();
    m_isLayoutDirty = true;
}

void SGScale9Sprite::visit()
{
    if (m_isLayoutDirty)
    {
        layoutParts();
        m_isLayoutDirty = false;
    }
    SGNode::visit();
}

// The node takes the frame's size, so a stretched node loses its content size and preferred size;
// set the size after the frame. A refused frame leaves the old image in place.
void SGScale9Sprite::setSpriteFrame(SGSpriteFrame* frame)
{
    SGTexture2D* texture = frame != nullptr ? frame->getTexture() : nullptr;
    if (texture == nullptr)
    {
        SGLogError("SGScale9Sprite: setSpriteFrame needs a frame with a texture");
        return;
    }
    // A new batch node is needed because a batch node draws from a single texture. It starts with
    // its own blend function, so one set earlier has to be set again.
    SGSpriteBatchNode* batch = SGSpriteBatchNode::createWithTexture(texture, kBatchCapacity);
    updateWithBatchNode(batch, frame->getRect(), frame->isRotated(), SGRect());
    // Written directly, since each setter would rebuild the parts again.
    m_insetLeft = 0;
    m_insetTop = 0;
    m_insetRight = 0;
    m_insetBottom = 0;
}

SGSize SGScale9Sprite::getOriginalSize() const
{
    return m_originalSize;
}

SGSize SGScale9Sprite::getPreferredSize() const
{
    return m_preferredSize;
}

void SGScale9Sprite::setPreferredSize(const SGSize& size)
{
    setContentSize(size);
    m_preferredSize = size;
}

SGRect SGScale9Sprite::getCapInsets() const
{
    return m_capInsets;
}

// The content size is read before the rebuild, which overwrites it, and set again after. The
// preferred size is not kept: it falls back to the rectangle's size unless the caller restores it,
// as applyInsets does.
void SGScale9Sprite::setCapInsets(const SGRect& capInsets)
{
    if (!m_batchNode)
    {
        return;
    }
    const SGSize contentSize = getContentSize();
    updateWithBatchNode(m_batchNode.get(), m_spriteRect, m_isRectRotated, capInsets);
    setContentSize(contentSize);
}

// Turns the four border widths into a centre rectangle. For an unrotated 30 by 12 image with left
// 5, top 2, right 7 and bottom 3 it is (5, 2, 18, 7). Four zeros mean the split into thirds, not
// an image without borders.
void SGScale9Sprite::applyInsets()
{
    // The rebuild forgets the preferred size; an inset changes the borders, not the size the
    // caller asked for.
    const SGSize preferredSize = m_preferredSize;
    if (m_insetLeft == 0 && m_insetTop == 0 && m_insetRight == 0 && m_insetBottom == 0)
    {
        setCapInsets(SGRect());
    }
    else
    {
        const float width = m_spriteRect.size.width;
        const float height = m_spriteRect.size.height;
        setCapInsets(m_isRectRotated
                         ? SGRect(m_insetBottom, m_insetLeft, width - m_insetRight - m_insetLeft,
                                  height - m_insetTop - m_insetBottom)
                         : SGRect(m_insetLeft, m_insetTop, width - m_insetLeft - m_insetRight,
                                  height - m_insetTop - m_insetBottom));
    }
    m_preferredSize = preferredSize;
}

// The four inset values are what the inset setters last stored. They are not derived from
// setCapInsets or the initialiser's insets, so the first inset setter replaces those insets
// entirely.
float SGScale9Sprite::getInsetLeft() const
{
    return m_insetLeft;
}

// Each inset setter rebuilds the parts, using all four stored values. Without an image the value
// is only stored, and it takes effect at the next inset setter called once there is one.
void SGScale9Sprite::setInsetLeft(float inset)
{
    m_insetLeft = inset;
    applyInsets();
}

float SGScale9Sprite::getInsetTop() const
{
    return m_insetTop;
}

void SGScale9Sprite::setInsetTop(float inset)
{
    m_insetTop = inset;
    applyInsets();
}

float SGScale9Sprite::getInsetRight() const
{
    return m_insetRight;
}

void SGScale9Sprite::setInsetRight(float inset)
{
    m_insetRight = inset;
    applyInsets();
}

float SGScale9Sprite::getInsetBottom() const
{
    return m_insetBottom;
}

void SGScale9Sprite::setInsetBottom(float inset)
{
    m_insetBottom = inset;
    applyInsets();
}

void SGScale9Sprite::setBlendFunc(sgBlendFunc blendFunc)
{
    if (m_batchNode)
    {
        m_batchNode->setBlendFunc(blendFunc);
    }
}

// The fallback is the usual blend for colours already multiplied by their alpha.
sgBlendFunc SGScale9Sprite::getBlendFunc() const
{
    return m_batchNode ? m_batchNode->getBlendFunc() : sgBlendFunc{GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
}

// The node owns the sprite. Any rebuild, through new insets or a new frame, replaces it, so fetch
// it again afterwards instead of keeping the pointer.
SGSprite* SGScale9Sprite::getPart(Part part) const
{
    return m_parts[index(part)].get();
}

SGSpriteBatchNode* SGScale9Sprite::getBatchNode() const
{
    return m_batchNode.get();
}

bool SGScale9Sprite::isRectRotated() const
{
    return m_isRectRotated;
}

} // namespace engine2d::extension
