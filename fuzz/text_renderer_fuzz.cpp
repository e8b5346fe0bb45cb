// Text of any bytes drawn into a picture by the engine's text renderer with the bundled DejaVu
// fonts, named by path, by family, by PostScript name and by a name no font has, as a texture's
// picture and as a label's picture that holds the whole ink. Input: seven bytes of settings
// (font, size, box width and height, alignments, stroke, shadow), then the text up to the
// first NUL.
#include "core/image/codecs/decoded_image.h"
#include "core/text/TextRenderer.h"
#include "core/text/text_picture.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace
{

constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";

const char* const kFontNames[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
    "DejaVu Sans",
    "DejaVuSansCondensed-Oblique",
    "no-such-font.ttf",
    "",
};

// Sizes stay small so that each input draws quickly; zero and odd sizes are kept, and so are
// alignments past the last one.
engine2d::sgFontDefinition definitionOf(const uint8_t* bytes)
{
    constexpr size_t kFontCount = sizeof kFontNames / sizeof kFontNames[0];
    engine2d::sgFontDefinition definition;
    definition.m_fontName = kFontNames[bytes[0] % kFontCount];
    definition.m_fontSize = bytes[1] % 64;
    definition.m_dimensions = engine2d::SGSize(bytes[2], bytes[3]);
    definition.m_alignment = static_cast<engine2d::SGTextAlignment>(bytes[4] & 0x03);
    definition.m_vertAlignment =
        static_cast<engine2d::SGVerticalTextAlignment>((bytes[4] >> 4) & 0x03);
    definition.m_fontFillColor = engine2d::sgColor3B{255, 128, 0};
    definition.m_stroke.m_strokeEnabled = (bytes[5] & 0x80) != 0;
    definition.m_stroke.m_strokeColor = engine2d::sgColor3B{0, 0, 255};
    definition.m_stroke.m_strokeSize = static_cast<float>(bytes[5] & 0x0F) * 0.5f;
    definition.m_shadow.m_shadowEnabled = (bytes[6] & 0x80) != 0;
    definition.m_shadow.m_shadowOffset =
        engine2d::SGSize(static_cast<float>(static_cast<int>(bytes[6] & 0x07) - 4),
                         static_cast<float>(static_cast<int>((bytes[6] >> 3) & 0x07) - 4));
    definition.m_shadow.m_shadowBlur = static_cast<float>((bytes[6] >> 6) & 0x01) * 2.0f;
    return definition;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr size_t kSettingsSize = 7;
    engine2d::TextRenderer* renderer = engine2d::TextRenderer::shared();
    if (renderer == nullptr || size < kSettingsSize)
    {
        return 0;
    }
    static const bool isFolderAdded = renderer->addFontFolder(kFontFolder);
    (void)isFolderAdded;
    const engine2d::sgFontDefinition definition = definitionOf(data);
    const std::string text(reinterpret_cast<const char*>(data + kSettingsSize),
                           size - kSettingsSize);

    engine2d::measureText(text.c_str(), definition.m_fontName.c_str(), definition.m_fontSize,
                          engine2d::SGSize(definition.m_dimensions.width, 0.0f));
    engine2d::DecodedImage picture;
    engine2d::drawTextPicture(text.c_str(), definition, picture);

    // The same text as a label draws it: the picture grown to hold the whole ink.
    engine2d::DecodedImage labelPicture;
    engine2d::TextPictureMargins margins;
    engine2d::drawTextPicture(text.c_str(), definition, labelPicture, &margins);
    return 0;
}
