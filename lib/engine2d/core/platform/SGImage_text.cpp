#include "core/platform/SGImage.h"

#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/TextRenderer.h"
#include "core/platform/image/decoded_image.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine2d
{

namespace
{

// Stand-in for "unbounded" in a measuring constraint.
constexpr float kUnboundedSize = 2147483648.0f;

TextHAlign horizontalAlignment(int alignMask)
{
    switch (alignMask & 0x0F)
    {
    case 2:
        return TextHAlign::kRight;
    case 3:
        return TextHAlign::kCenter;
    default:
        return TextHAlign::kLeft;
    }
}

// Where a bundle keeps the font files it ships, below each search folder.
constexpr const char* kFontFolder = "fonts";

bool hasFontFileExtension(const std::string& name)
{
    const size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || name.find('/', dot) != std::string::npos)
    {
        return false;
    }
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "ttf" || extension == "otf" || extension == "ttc" || extension == "otc";
}

// The font as the renderer should look it up: the bundle's font folders are registered as the
// program's fonts, a name that is the path of a font file found through the search folders
// becomes that file's full path, and one that only a mounted pak holds is handed over as its
// bytes. Main thread: relative names go through the file utilities.
TextFont fontFor(TextRenderer& renderer, const char* fontName, int fontSize)
{
    TextFont font{fontName != nullptr ? fontName : "", fontSize};
    SGFileUtils* files = SGFileUtils::sharedFileUtils();
    for (const std::string& folder : files->foldersInSearchPaths(kFontFolder))
    {
        renderer.addFontFolder(folder);
    }
    if (hasFontFileExtension(font.name))
    {
        const std::string path = files->fullPathForFilename(font.name);
        if (files->isAbsolutePath(path) && files->isFileExist(path))
        {
            font.name = path;
        }
        else
        {
            renderer.addFontData(font.name, [&]
            {
                ByteBuffer data = files->getFileData(font.name.c_str(), "rb");
                if (data.empty())
                {
                    // Logged once per name and cause: the label draws with the default sans.
                    SGLogLoadFailure("font", font.name,
                                     files->describeReadFailure(font.name) +
                                         "; the default sans is used instead");
                }
                return data;
            });
        }
    }
    return font;
}

// Fonts as fontFor resolves them, kept per name: resolving scans the search paths' font
// folders and asks the file system, too slow to repeat for every text drawn. Family names and
// font files found on disk are kept; they are resolved again when the search paths change.
// Main thread, as fontFor.
class FontLookup
{
public:
    TextFont find(TextRenderer& renderer, const char* fontName, int fontSize)
    {
        const std::vector<std::string>& searchPaths =
            SGFileUtils::sharedFileUtils()->getEffectiveSearchPaths();
        if (searchPaths != m_searchPaths)
        {
            m_searchPaths = searchPaths;
            m_names.clear();
        }
        const std::string name = fontName != nullptr ? fontName : "";
        const auto found = m_names.find(name);
        if (found != m_names.end())
        {
            return TextFont{found->second, fontSize};
        }
        TextFont font = fontFor(renderer, fontName, fontSize);
        // A font file not found on disk is looked for again: a pak mounted later may hold it,
        // and the renderer keeps what a pak gave under the name anyway.
        if (!hasFontFileExtension(name) || font.name != name)
        {
            m_names.emplace(name, font.name);
        }
        return font;
    }

private:
    std::vector<std::string> m_searchPaths;
    std::unordered_map<std::string, std::string> m_names;
};

TextFont lookUpFont(TextRenderer& renderer, const char* fontName, int fontSize)
{
    static FontLookup lookup;
    return lookup.find(renderer, fontName, fontSize);
}

// Half the size truncated, doubled, plus 2: even sizes with a pixel of room on each side.
float evenAndPadded(float size)
{
    return std::trunc(size * 0.5f) * 2.0f + 2.0f;
}

// Where drawText puts a text in its picture: the picture's size (the text's box made even and
// padded, with room for the outline and the shadow's offset) and the box the lines are drawn
// in.
struct TextPlacement
{
    float pictureWidth = 0.0f;
    float pictureHeight = 0.0f;
    float left = 0.0f;
    float top = 0.0f;
    float textWidth = 0.0f;
    TextHAlign align = TextHAlign::kLeft;
};

// Places the laid-out text (none: measured as empty) in the requested box. False, after
// logging, when the picture would be refused for its size.
bool placeText(const TextLayout* layout, int width, int height, int alignMask,
               const TextPaint& paint, TextPlacement& placed)
{
    const float requestedWidth = static_cast<float>(width);
    const float requestedHeight = static_cast<float>(height);
    const SGSize measured = layout != nullptr
                                ? SGSize(std::ceil(layout->width), std::ceil(layout->height))
                                : SGSize();
    float startY = 0.0f;
    if (requestedHeight > measured.height)
    {
        switch ((alignMask >> 4) & 0x0F)
        {
        case 1:
            break;
        case 3:
            startY = std::trunc((requestedHeight - measured.height) * 0.5f);
            break;
        default:
            startY = std::trunc(requestedHeight - measured.height);
            break;
        }
    }
    const float boxWidth = evenAndPadded(
        requestedWidth > 0.0f && requestedWidth > measured.width ? requestedWidth : measured.width);
    const float boxHeight = evenAndPadded(
        requestedHeight > 0.0f && requestedHeight > measured.height ? requestedHeight
                                                                    : measured.height);

    float padX = paint.hasStroke ? std::ceil(paint.strokeSize) : 0.0f;
    float padY = padX;
    if (paint.hasShadow)
    {
        padX = std::max(padX, std::fabs(std::trunc(paint.shadowOffsetX)));
        padY = std::max(padY, std::fabs(std::trunc(paint.shadowOffsetY)));
    }
    placed.pictureWidth = boxWidth + padX;
    placed.pictureHeight = boxHeight + padY;
    if (!(placed.pictureWidth >= 1.0f && placed.pictureHeight >= 1.0f &&
          placed.pictureWidth < kUnboundedSize && placed.pictureHeight < kUnboundedSize))
    {
        SGLogError("image: text picture of %.0f x %.0f pixels refused", placed.pictureWidth,
                    placed.pictureHeight);
        return false;
    }
    // The text moves away from its shadow: right of a shadow cast left, down from one cast up.
    placed.left = paint.shadowOffsetX < 0.0f ? padX : 0.0f;
    placed.top = paint.shadowOffsetY <= 0.0f ? startY : startY + padY;
    placed.textWidth = placed.pictureWidth - padX;
    placed.align = horizontalAlignment(alignMask);
    return true;
}

// The smallest rectangle holding both.
TextInkBox unite(const TextInkBox& a, const TextInkBox& b)
{
    if (b.isEmpty())
    {
        return a;
    }
    return TextInkBox{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                      std::max(a.bottom, b.bottom)};
}

} // namespace

SGSize SGImage::measureText(const char* text, const char* fontName, int fontSize,
                            const SGSize& constraint)
{
    TextRenderer* renderer = TextRenderer::shared();
    if (text == nullptr || renderer == nullptr)
    {
        return SGSize();
    }
    const TextFont font = lookUpFont(*renderer, fontName, fontSize);
    const float maxWidth = constraint.width > 0.0f ? constraint.width : kUnboundedSize;
    float width = 0.0f;
    float height = 0.0f;
    if (!renderer->measure(text, font, maxWidth, width, height))
    {
        return SGSize();
    }
    return SGSize(std::ceil(width), std::ceil(height));
}

bool SGImage::drawText(const char* text, int width, int height, int alignMask,
                       const char* fontName, int fontSize, const TextPaint& paint,
                       DecodedImage& picture, TextPictureMargins* margins, TextPictureExtent extent)
{
    if (text == nullptr)
    {
        return false;
    }
    if (!std::isfinite(paint.shadowOffsetX) || !std::isfinite(paint.shadowOffsetY) ||
        !std::isfinite(paint.shadowBlur) || !std::isfinite(paint.strokeSize))
    {
        SGLogError("image: text effects need finite sizes (shadow %g, %g blur %g, stroke %g)",
                    paint.shadowOffsetX, paint.shadowOffsetY, paint.shadowBlur,
                    paint.strokeSize);
        return false;
    }
    TextRenderer* renderer = TextRenderer::shared();
    const TextFont font = renderer != nullptr ? lookUpFont(*renderer, fontName, fontSize)
                                              : TextFont{fontName != nullptr ? fontName : "",
                                                         fontSize};
    if (renderer == nullptr || !renderer->hasFont(font))
    {
        SGLogError("image: no font to render text with (\"%s\", %d pixels)", font.name.c_str(),
                    fontSize);
        return false;
    }
    const float requestedWidth = static_cast<float>(width);
    // Laid out once: the picture is sized from this layout and drawn from it.
    const std::unique_ptr<TextLayout> layout = renderer->layout(
        text, font, requestedWidth > 0.0f ? requestedWidth : kUnboundedSize);
    TextPlacement placed;
    if (!placeText(layout.get(), width, height, alignMask, paint, placed) || layout == nullptr)
    {
        return false;
    }
    // The rectangle of the box picture drawn: all of it, grown to the ink, or the ink alone.
    TextInkBox drawn{0, 0, static_cast<int>(placed.pictureWidth),
                     static_cast<int>(placed.pictureHeight)};
    if (margins != nullptr)
    {
        TextInkBox ink;
        if (!renderer->inkBox(*layout, paint, placed.left, placed.top, placed.textWidth,
                              placed.align, ink))
        {
            return false;
        }
        drawn = extent == TextPictureExtent::kInk ? ink : unite(drawn, ink);
        // A picture without ink keeps its box's place: it ends where the box begins.
        if (drawn.isEmpty())
        {
            drawn = TextInkBox{0, 0, 0, 0};
        }
        *margins = TextPictureMargins{-drawn.left, -drawn.top,
                                      drawn.right - static_cast<int>(placed.pictureWidth),
                                      drawn.bottom - static_cast<int>(placed.pictureHeight)};
    }
    picture.premultiplied = true;
    if (drawn.isEmpty())
    {
        picture.pixels.reset();
        picture.width = 0;
        picture.height = 0;
        return true;
    }
    if (!allocateDecodedImage(static_cast<uint64_t>(drawn.right - drawn.left),
                              static_cast<uint64_t>(drawn.bottom - drawn.top), "text", picture))
    {
        return false;
    }
    std::memset(picture.pixels.get(), 0, picture.byteCount());
    TextCanvas canvas{picture.pixels.get(), picture.width, picture.height, true};
    return renderer->drawLayout(*layout, paint, placed.left - static_cast<float>(drawn.left),
                                placed.top - static_cast<float>(drawn.top), placed.textWidth,
                                placed.align, canvas);
}

bool SGImage::initWithString(const char* text, int width, int height, int alignMask,
                             const char* fontName, int fontSize, float textTintR, float textTintG,
                             float textTintB, bool shadow, float shadowOffsetX, float shadowOffsetY,
                             float shadowOpacity, float shadowBlur, bool stroke, float strokeR,
                             float strokeG, float strokeB, float strokeSize)
{
    TextPaint paint;
    paint.fill[0] = textTintR;
    paint.fill[1] = textTintG;
    paint.fill[2] = textTintB;
    paint.hasStroke = stroke;
    paint.stroke[0] = strokeR;
    paint.stroke[1] = strokeG;
    paint.stroke[2] = strokeB;
    paint.strokeSize = strokeSize;
    paint.hasShadow = shadow;
    paint.shadowOffsetX = shadowOffsetX;
    paint.shadowOffsetY = shadowOffsetY;
    paint.shadowBlur = shadowBlur;
    (void)shadowOpacity;

    DecodedImage decoded;
    if (!drawText(text, width, height, alignMask, fontName, fontSize, paint, decoded))
    {
        return false;
    }
    adoptPixels(decoded);
    return true;
}

} // namespace engine2d
