#pragma once

#include "core/label_nodes/SGLabelProtocol.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/text/font_definition.h"
#include "core/text/pages/TextPictureAtlas.h"
#include "core/text/text_picture.h"

#include <string>

namespace engine2d
{

struct DecodedImage;

// A sprite showing its text rendered with a system font. Every change of text, font, size,
// box, alignment, shadow, stroke or fill colour renders the text's picture again, and only a
// change does. The picture, cut to the rows and columns its ink covers, goes into a cell of the
// shared text picture pages (a texture of its own when no page can hold it), so labels on one
// page draw together and fill no more of the screen than their ink. The content size is the
// text's box; the picture reaches past it where glyphs' ink does. Sizes are points; rendering
// multiplies them by the content scale factor. Main thread.
class SGLabelTTF : public SGSprite, public SGLabelProtocol
{
public:
    SGLabelTTF();
    ~SGLabelTTF() override;

    // Autoreleased; null when initialisation fails. The three-argument form centres.
    static SGLabelTTF* create();
    static SGLabelTTF* create(const char* text, const char* fontName, float fontSize);
    static SGLabelTTF* create(const char* text, const char* fontName, float fontSize,
                              const SGSize& dimensions, SGTextAlignment hAlignment);
    static SGLabelTTF* create(const char* text, const char* fontName, float fontSize,
                              const SGSize& dimensions, SGTextAlignment hAlignment,
                              SGVerticalTextAlignment vAlignment);
    static SGLabelTTF* createWithFontDefinition(const char* text,
                                                const sgFontDefinition& definition);

    bool init() override;
    // Aligns left, unlike the three-argument create.
    bool initWithString(const char* text, const char* fontName, float fontSize);
    bool initWithString(const char* text, const char* fontName, float fontSize,
                        const SGSize& dimensions, SGTextAlignment hAlignment);
    bool initWithString(const char* text, const char* fontName, float fontSize,
                        const SGSize& dimensions, SGTextAlignment hAlignment,
                        SGVerticalTextAlignment vAlignment);
    bool initWithStringAndTextDefinition(const char* text, const sgFontDefinition& definition);

    // Renders only when the text differs from the current one. Null counts as empty.
    void setString(const char* text) override;
    const char* getString() override;

    SGTextAlignment getHorizontalAlignment() const;
    void setHorizontalAlignment(SGTextAlignment alignment);
    SGVerticalTextAlignment getVerticalAlignment() const;
    void setVerticalAlignment(SGVerticalTextAlignment alignment);
    const SGSize& getDimensions() const;
    void setDimensions(const SGSize& dimensions);
    float getFontSize() const;
    void setFontSize(float fontSize);
    const char* getFontName() const;
    void setFontName(const char* fontName);

    void enableShadow(const SGSize& shadowOffset, float shadowOpacity, float shadowBlur,
                      bool mustUpdateTexture = true);
    void disableShadow(bool mustUpdateTexture = true);
    void enableStroke(const sgColor3B& strokeColor, float strokeSize,
                      bool mustUpdateTexture = true);
    void disableStroke(bool mustUpdateTexture = true);
    void setFontFillColor(const sgColor3B& tintColor, bool mustUpdateTexture = true);

    // Applies the definition and renders; null is ignored. A definition cannot switch off a
    // shadow or stroke that is on.
    void setTextDefinition(const sgFontDefinition* definition);
    // The label's definition in points.
    sgFontDefinition getTextDefinition() const;

    // How many pictures of its text this label has rendered.
    unsigned int getRenderCount() const;

    // A texture holding this label's picture alone, its whole box and ink, as last rendered.
    // A label showing its ink alone gets one made now and draws from it until its next render.
    SGTexture2D* getTexture() override;

    // Where the label lands on whole pixels, one texel to a pixel, the clear border its picture
    // has for filtering is left out of the quad drawn: it would change no pixel there.
    void draw() override;

protected:
    bool renderTextTexture();
    sgFontDefinition makeTextDefinition(bool adjustForResolution) const;
    void applyTextDefinition(const sgFontDefinition& definition, bool mustUpdateTexture);

private:
    void renderIfShowingText();
    // Shows the picture (none: nothing) from a texture of the label's own.
    void showOwnPicture(const DecodedImage* picture, const TextPictureMargins& margins);
    // Shows the ink picture of width × height pixels whose border pixel starts at (x, y) of
    // the texture (a page's cell, or a texture of the label's own); the picture lies in the
    // text's box by the margins.
    void showBorderedPicture(int x, int y, int width, int height,
                             const TextPictureMargins& margins);
    // Shows the ink picture, bordered, from a texture of the label's own.
    void showOwnBorderedPicture(const DecodedImage& picture, const TextPictureMargins& margins);
    // Shows the pixel rectangle of the texture, the text's box inside it by the margins.
    void showPicture(const SGRect& pixels, const TextPictureMargins& margins);

    SGSize m_dimensions;
    SGTextAlignment m_hAlignment = kSGTextAlignmentCenter;
    SGVerticalTextAlignment m_vAlignment = kSGVerticalTextAlignmentTop;
    std::string m_fontName;
    float m_fontSize = 0.0f;
    std::string m_string;
    bool m_shadowEnabled = false;
    SGSize m_shadowOffset;
    float m_shadowOpacity = 0.0f;
    float m_shadowBlur = 0.0f;
    bool m_strokeEnabled = false;
    sgColor3B m_strokeColor;
    float m_strokeSize = 0.0f;
    sgColor3B m_textFillColor = kSGColorWhite;
    unsigned int m_renderCount = 0;
    // The definition the shown picture was rendered with: a change made without updating the
    // texture is not in it.
    sgFontDefinition m_shownDefinition;
    TextPictureCell m_pictureCell;
    // The label shows the picture of its ink alone, not of its whole box.
    bool m_isShowingInkOnly = false;
    // The clear border pixels around the shown picture, on each side (0 or 1).
    TextPictureMargins m_clearBorder;
};

} // namespace engine2d
