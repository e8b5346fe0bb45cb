/*
 * Lays a text out with a bitmap font as child sprites of a batch node. A new text is kept as the
 * initial text; updateLabel then runs it unwrapped through setString16 and buildGlyphSprites,
 * breaks it to the width using that first layout, builds it again and shifts the lines for the
 * alignment. The initial text survives wrapping, so a change of width, alignment or scale starts
 * from it afresh. m_string holds the laid-out text and m_layout its glyph places; wrapping and
 * aligning read both, so they must match.
 */
#include "core/label_nodes/SGLabelBMFont.h"

#include "core/base/SGArray.h"
#include "core/label_nodes/content_scale.h"
#include "core/layers/create_initialised.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/support/utf16_text.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

#include <cstring>
#include <memory>

namespace engine2d
{

SGLabelBMFont::SGLabelBMFont() = default;

SGLabelBMFont::~SGLabelBMFont() = default;

SGLabelBMFont* SGLabelBMFont::create()
{
    return createInitialised<SGLabelBMFont>([&](SGLabelBMFont* label) { return label->init(); });
}

SGLabelBMFont* SGLabelBMFont::create(const char* text, const char* fntFile, float width,
                                     SGTextAlignment alignment, const SGPoint& imageOffset)
{
    return createInitialised<SGLabelBMFont>(
        [&](SGLabelBMFont* label)
        { return label->initWithString(text, fntFile, width, alignment, imageOffset); });
}

// A width of -1 means no wrapping, as updateLabel breaks lines just for widths above 0.
bool SGLabelBMFont::init()
{
    return initWithString(nullptr, nullptr, -1.0f, kSGTextAlignmentLeft, SGPoint());
}

bool SGLabelBMFont::initWithString(const char* text, const char* fntFile, float width,
                                   SGTextAlignment alignment, const SGPoint& imageOffset)
{
    SGTexture2D* texture = nullptr;
    if (fntFile != nullptr)
    {
        // The font's reader has logged why it did not load.
        SGBMFontConfiguration* configuration = loadFontConfiguration(fntFile);
        if (configuration == nullptr)
        {
            return false;
        }
        m_configuration.reset(configuration);
        m_fntFile = fntFile;
        texture =
            SGTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str());
    }
    // Without a font, or when the page image does not load, an empty texture is used so that the
    // batch node can still be set up.
    if (texture == nullptr)
    {
        texture = new SGTexture2D();
        texture->autorelease();
    }
    const char* value = text != nullptr ? text : "";
    // UTF-8 takes at least as many bytes as UTF-16 takes units ("é" is 2 bytes and 1 unit), so the
    // byte length covers the characters of the text passed.
    if (!SGSpriteBatchNode::initWithTexture(texture, static_cast<unsigned int>(std::strlen(value))))
    {
        return false;
    }
    // Width, alignment and image offset have to be stored before setString, whose layout run reads
    // them.
    m_width = width;
    m_alignment = alignment;
    SGNode::setOpacity(255);
    SGNode::setColor(kSGColorWhite);
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);
    setContentSize(SGSize());
    SGNode::setOpacityModifyRGB(texture->hasPremultipliedAlpha());
    SGNode::setAnchorPoint(SGPoint(0.5f, 0.5f));
    m_imageOffset = imageOffset;
    setString(value, true);
    return true;
}

void SGLabelBMFont::purgeCachedData()
{
    purgeFontConfigurations();
}

void SGLabelBMFont::setString(const char* text)
{
    setString(text, true);
}

// With needUpdateLabel false the initial text stays: getString goes on returning it, and the next
// updateLabel lays it out again in place of this text.
void SGLabelBMFont::setString(const char* text, bool needUpdateLabel)
{
    const char* value = text != nullptr ? text : "";
    if (needUpdateLabel)
    {
        m_initialStringUTF8 = value;
    }
    // Text that is not UTF-8 shows as nothing.
    std::unique_ptr<char16_t[]> utf16(utf8ToUtf16(value));
    setString16(utf16.get(), needUpdateLabel);
}

const char* SGLabelBMFont::getString()
{
    return m_initialStringUTF8.c_str();
}

void SGLabelBMFont::setCString(const char* text)
{
    setString(text);
}

void SGLabelBMFont::setString16(const char16_t* text, bool needUpdateLabel)
{
    // Copied before either member changes, since text may point into one of them, as it does when
    // updateLabel passes m_initialString.
    std::u16string copy = text != nullptr ? std::u16string(text) : std::u16string();
    if (needUpdateLabel)
    {
        // The whole layout runs from the new initial text.
        m_initialString = std::move(copy);
        updateLabel();
        return;
    }
    m_string = std::move(copy);
    buildGlyphSprites();
}

void SGLabelBMFont::buildGlyphSprites()
{
    SGArray* children = getChildren();
    if (children != nullptr)
    {
        // Sprites are hidden, not removed: going from 5 glyphs to 3 leaves 2 hidden, ready for a
        // longer text.
        for (unsigned int i = 0; i < children->count(); ++i)
        {
            static_cast<SGNode*>(children->objectAtIndex(i))->setVisible(false);
        }
    }
    m_layout = BMFontLayout();
    if (!m_configuration || m_string.empty())
    {
        setContentSize(SGSize());
        return;
    }
    SGTexture2D* texture = getTexture();
    const SGSize pageSize = texture != nullptr ? texture->getContentSizeInPixels() : SGSize();
    m_layout = layoutBMFontText(*m_configuration, m_string, directorContentScaleFactor(),
                                m_imageOffset, pageSize);
    for (const BMGlyphPlacement& glyph : m_layout.glyphs)
    {
        const int tag = static_cast<int>(glyph.index);
        auto* sprite = static_cast<SGSprite*>(getChildByTag(tag));
        if (sprite != nullptr)
        {
            sprite->setVisible(true);
        }
        else
        {
            // addChild keeps the sprite, so the reference from new is given up right after it. The
            // tag doubles as z order and is how later builds find the sprite.
            sprite = new SGSprite();
            sprite->initWithTexture(texture, glyph.rect);
            addChild(sprite, tag, tag);
            sprite->release();
            sprite->setOpacityModifyRGB(isOpacityModifyRGB());
            sprite->updateDisplayedColor(getDisplayedColor());
            sprite->updateDisplayedOpacity(getDisplayedOpacity());
        }
        // A reused sprite still shows the cell of its former character, so the rectangle is set on
        // old and new sprites alike.
        sprite->setTextureRect(glyph.rect, false, glyph.rect.size);
    }
    placeGlyphSprites();
    setContentSize(m_layout.contentSize);
}

void SGLabelBMFont::placeGlyphSprites()
{
    for (const BMGlyphPlacement& glyph : m_layout.glyphs)
    {
        if (SGNode* sprite = getChildByTag(static_cast<int>(glyph.index)))
        {
            sprite->setPosition(glyph.position);
        }
    }
}

void SGLabelBMFont::updateLabel()
{
    setString16(m_initialString.c_str(), false);
    if (m_width > 0.0f)
    {
        // Wrapping measures with the layout of the unbroken text just built, so the first
        // setString16 cannot be skipped; the second replaces m_string and m_layout with those of
        // the broken text.
        const std::u16string wrapped =
            wrapBMFontText(m_string, m_layout, m_width, getScaleX(), m_lineBreakWithoutSpaces);
        setString16(wrapped.c_str(), false);
    }
    if (m_alignment != kSGTextAlignmentLeft)
    {
        // Left-aligned lines stay as laid out. For the other alignments the glyph places are
        // shifted and just the positions set again, as the sprites already show the right cells.
        alignBMFontLines(m_string, m_layout, m_alignment);
        placeGlyphSprites();
    }
}

void SGLabelBMFont::setAlignment(SGTextAlignment alignment)
{
    m_alignment = alignment;
    updateLabel();
}

void SGLabelBMFont::setWidth(float width)
{
    m_width = width;
    updateLabel();
}

void SGLabelBMFont::setLineBreakWithoutSpace(bool breakWithoutSpace)
{
    m_lineBreakWithoutSpaces = breakWithoutSpace;
    updateLabel();
}

// Wrapping is given the horizontal scale, so a new scale can move the line breaks.
void SGLabelBMFont::setScaleX(float scaleX)
{
    SGSpriteBatchNode::setScaleX(scaleX);
    updateLabel();
}

void SGLabelBMFont::setScaleY(float scaleY)
{
    SGSpriteBatchNode::setScaleY(scaleY);
    updateLabel();
}

void SGLabelBMFont::setScale(float scale)
{
    SGSpriteBatchNode::setScale(scale);
    updateLabel();
}

void SGLabelBMFont::setAnchorPoint(const SGPoint& anchorPoint)
{
    if (anchorPoint.equals(getAnchorPoint()))
    {
        return;
    }
    SGSpriteBatchNode::setAnchorPoint(anchorPoint);
    updateLabel();
}

void SGLabelBMFont::setFntFile(const char* fntFile)
{
    if (fntFile == nullptr || m_fntFile == fntFile)
    {
        return;
    }
    // The font's reader has logged why it did not load; the label keeps its font.
    SGBMFontConfiguration* configuration = loadFontConfiguration(fntFile);
    // Name, configuration and texture are touched only after the new font has loaded, so a failed
    // load leaves them matching.
    if (configuration == nullptr)
    {
        return;
    }
    m_fntFile = fntFile;
    m_configuration.reset(configuration);
    setTexture(
        SGTextureCache::sharedTextureCache()->addImage(configuration->getAtlasName().c_str()));
    buildGlyphSprites();
}

const char* SGLabelBMFont::getFntFile() const
{
    return m_fntFile.c_str();
}

SGBMFontConfiguration* SGLabelBMFont::getConfiguration() const
{
    return m_configuration.get();
}

const std::u16string& SGLabelBMFont::getLaidOutString() const
{
    return m_string;
}

} // namespace engine2d
