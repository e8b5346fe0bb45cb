// Text of any bytes drawn into an image by the engine's text renderer with the bundled DejaVu
// fonts, named by path, by family, by PostScript name and by a name no font has, as an image
// and as a label's picture that holds the whole ink. Input: seven
// bytes of settings (font, size, box width and height, alignment, stroke, shadow), then the
// text up to the first NUL.
#include "core/platform/SGImage.h"
#include "core/platform/TextRenderer.h"
#include "core/platform/image/decoded_image.h"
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

struct Settings
{
    const char* fontName;
    int fontSize;
    int width;
    int height;
    int alignMask;
    bool hasStroke;
    float strokeSize;
    bool hasShadow;
    float shadowOffsetX;
    float shadowOffsetY;
    float shadowBlur;
};

// Sizes stay small so that each input draws quickly; zero and odd sizes are kept.
Settings settingsOf(const uint8_t* bytes)
{
    constexpr size_t kFontCount = sizeof kFontNames / sizeof kFontNames[0];
    Settings settings{};
    settings.fontName = kFontNames[bytes[0] % kFontCount];
    settings.fontSize = bytes[1] % 64;
    settings.width = bytes[2];
    settings.height = bytes[3];
    settings.alignMask = bytes[4];
    settings.hasStroke = (bytes[5] & 0x80) != 0;
    settings.strokeSize = static_cast<float>(bytes[5] & 0x0F) * 0.5f;
    settings.hasShadow = (bytes[6] & 0x80) != 0;
    settings.shadowOffsetX = static_cast<float>(static_cast<int>(bytes[6] & 0x07) - 4);
    settings.shadowOffsetY = static_cast<float>(static_cast<int>((bytes[6] >> 3) & 0x07) - 4);
    settings.shadowBlur = static_cast<float>((bytes[6] >> 6) & 0x01) * 2.0f;
    return settings;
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
    const Settings settings = settingsOf(data);
    const std::string text(reinterpret_cast<const char*>(data + kSettingsSize),
                           size - kSettingsSize);

    engine2d::SGImage::measureText(text.c_str(), settings.fontName, settings.fontSize,
                                   engine2d::SGSize(static_cast<float>(settings.width), 0.0f));
    auto* image = new engine2d::SGImage();
    image->initWithString(text.c_str(), settings.width, settings.height, settings.alignMask,
                          settings.fontName, settings.fontSize, 1.0f, 0.5f, 0.0f,
                          settings.hasShadow, settings.shadowOffsetX, settings.shadowOffsetY, 0.5f,
                          settings.shadowBlur, settings.hasStroke, 0.0f, 0.0f, 1.0f,
                          settings.strokeSize);
    image->release();

    // The same text as a label draws it: the picture grown to hold the whole ink.
    engine2d::TextPaint paint;
    paint.hasStroke = settings.hasStroke;
    paint.strokeSize = settings.strokeSize;
    paint.hasShadow = settings.hasShadow;
    paint.shadowOffsetX = settings.shadowOffsetX;
    paint.shadowOffsetY = settings.shadowOffsetY;
    paint.shadowBlur = settings.shadowBlur;
    engine2d::DecodedImage picture;
    engine2d::TextPictureMargins margins;
    engine2d::SGImage::drawText(text.c_str(), settings.width, settings.height, settings.alignMask,
                                settings.fontName, settings.fontSize, paint, picture, &margins);
    return 0;
}
