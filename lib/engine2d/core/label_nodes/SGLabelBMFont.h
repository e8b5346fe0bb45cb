#pragma once

#include "core/base/Retained.h"
#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/label_nodes/SGLabelProtocol.h"
#include "core/label_nodes/bmfont_layout.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/text/font_definition.h"

#include <string>

namespace engine2d
{

// A text drawn with a bitmap font: every character is a child sprite cut from the font's page
// image, all drawn by this batch node in one call. Lines wrap to a width (at spaces, or
// anywhere with lineBreakWithoutSpaces) and align left, centre or right. Glyph sprites are
// kept by tag (the character's index) and reused across texts. Main thread.
class SGLabelBMFont : public SGSpriteBatchNode, public SGLabelProtocol
{
public:
    SGLabelBMFont();
    ~SGLabelBMFont() override;

    // Autoreleased; null when the font cannot be loaded.
    static SGLabelBMFont* create();
    static SGLabelBMFont* create(const char* text, const char* fntFile, float width = -1.0f,
                                 SGTextAlignment alignment = kSGTextAlignmentLeft,
                                 const SGPoint& imageOffset = SGPoint());

    bool init() override;
    bool initWithString(const char* text, const char* fntFile, float width = -1.0f,
                        SGTextAlignment alignment = kSGTextAlignmentLeft,
                        const SGPoint& imageOffset = SGPoint());

    // Drops the shared font configurations.
    static void purgeCachedData();

    void setString(const char* text) override;
    virtual void setString(const char* text, bool needUpdateLabel);
    const char* getString() override;
    virtual void setCString(const char* text);
    // Lays the initial text out again: glyphs, wrapping, alignment.
    virtual void updateLabel();
    virtual void setAlignment(SGTextAlignment alignment);
    virtual void setWidth(float width);
    virtual void setLineBreakWithoutSpace(bool breakWithoutSpace);
    // needUpdateLabel: the text becomes the initial text and the whole layout runs; otherwise
    // only the laid-out text changes and its glyphs are rebuilt.
    virtual void setString16(const char16_t* text, bool needUpdateLabel);

    void setScaleX(float scaleX) override;
    void setScaleY(float scaleY) override;
    void setScale(float scale) override;
    void setAnchorPoint(const SGPoint& anchorPoint) override;

    // Switches the font; a font that cannot be loaded leaves the current one.
    void setFntFile(const char* fntFile);
    const char* getFntFile() const;

    SGBMFontConfiguration* getConfiguration() const;
    // The text as laid out, line feeds from wrapping included.
    const std::u16string& getLaidOutString() const;

private:
    void buildGlyphSprites();
    void placeGlyphSprites();

    std::u16string m_string;
    std::string m_fntFile;
    std::u16string m_initialString;
    std::string m_initialStringUTF8;
    SGTextAlignment m_alignment = kSGTextAlignmentCenter;
    float m_width = -1.0f;
    Retained<SGBMFontConfiguration> m_configuration;
    bool m_lineBreakWithoutSpaces = false;
    SGPoint m_imageOffset;
    BMFontLayout m_layout;
};

} // namespace engine2d
