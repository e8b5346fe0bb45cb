/*
 * Checks text measuring and drawing by looking at the sizes and pixels that come out. Tests build
 * a font definition, draw it with render and often reduce the picture to the bounding box of its
 * ink with findInk, then compare variants with each other instead of with stored images.
 * measureText supplies the expected sizes where the font decides them. The last tests put font
 * files into a bundle folder or a pak and recognise the font that was used by the width of a line,
 * worked out separately with FreeType.
 */
#include "core/image/codecs/decoded_image.h"
#include "core/text/text_picture.h"
#include "lib/engine2d/core/file_utils/FileUtilsFixture.h"
#include "support/LogLines.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>

namespace engine2d
{
namespace
{

constexpr int kFontSize = 20;
constexpr const char* kFont = "DejaVu Sans";

// Bounds are inclusive, so a single inked pixel has left equal to right, and all four stay -1 for
// a clear picture.
struct Ink
{
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
    int pixels = 0;
};

// The bounding box of the pixels with any alpha, in picture coordinates (rows from the top).
Ink findInk(const DecodedImage& image)
{
    Ink ink;
    const unsigned char* data = image.pixels.get();
    for (int y = 0; y < image.height; ++y)
    {
        for (int x = 0; x < image.width; ++x)
        {
            if (data[(static_cast<size_t>(y) * image.width + x) * 4 + 3] == 0)
            {
                continue;
            }
            ++ink.pixels;
            // Column and row 0 are valid, so -1 marks "nothing yet". std::min against it would
            // stick at -1, whereas std::max works from -1 without a special case.
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : std::min(ink.top, y);
            ink.bottom = std::max(ink.bottom, y);
        }
    }
    return ink;
}

// White text of the font at the size in a box of width x height (0: the text's), top left.
sgFontDefinition definitionOf(int width, int height, const char* font = kFont, int size = kFontSize)
{
    sgFontDefinition definition;
    definition.m_fontName = font;
    definition.m_fontSize = size;
    definition.m_alignment = kSGTextAlignmentLeft;
    definition.m_vertAlignment = kSGVerticalTextAlignmentTop;
    definition.m_dimensions = SGSize(static_cast<float>(width), static_cast<float>(height));
    return definition;
}

// A failed draw is reported but does not end the test, because a function that returns a value
// cannot use ASSERT_TRUE.
DecodedImage render(const char* text, const sgFontDefinition& definition)
{
    DecodedImage picture;
    EXPECT_TRUE(drawTextPicture(text, definition, picture));
    return picture;
}

DecodedImage render(const char* text, int width, int height, SGTextAlignment hAlignment,
                    SGVerticalTextAlignment vAlignment, const char* font = kFont)
{
    sgFontDefinition definition = definitionOf(width, height, font);
    definition.m_alignment = hAlignment;
    definition.m_vertAlignment = vAlignment;
    return render(text, definition);
}

constexpr SGTextAlignment kLeft = kSGTextAlignmentLeft;
constexpr SGVerticalTextAlignment kTop = kSGVerticalTextAlignmentTop;

// The picture size for a box size of zero or more: halved, truncated, doubled, plus 2. The result
// is an even number above the input, so 100 becomes 102, 101 also becomes 102, and a box that is
// already even still gains two pixels.
float even(float size)
{
    return std::trunc(size * 0.5f) * 2.0f + 2.0f;
}

TEST(TextPicture, PictureIsTheBoxMadeEvenPlusStrokeAndShadowRoom)
{
    // The box height is 0 in the cases below, so the text decides it. Measuring under the same
    // width limit of 100 gives the height to expect.
    const SGSize measured = measureText("Hi", kFont, kFontSize, SGSize(100, 0));
    ASSERT_GT(measured.width, 0.0f);
    ASSERT_GT(measured.height, 0.0f);
    struct Case
    {
        const char* name;
        bool shadow;
        float shadowX;
        float shadowY;
        bool stroke;
        float strokeSize;
        int extraWidth;
        int extraHeight;
    };
    // Per axis the extra room is the larger of the stroke size rounded up and the shadow offset
    // without its sign and fraction. In the last case the width gets max(3, 1) = 3 and the height
    // max(3, 6) = 6.
    const Case cases[] = {
        {"plain", false, 0, 0, false, 0, 0, 0},
        {"stroke 1.5 rounds up to 2", false, 0, 0, true, 1.5f, 2, 2},
        {"shadow (3.7, -5) pads by its whole offsets", true, 3.7f, -5, false, 0, 3, 5},
        {"the larger of stroke and shadow", true, 1, -6, true, 2.5f, 3, 6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        sgFontDefinition definition = definitionOf(100, 0);
        definition.m_shadow.m_shadowEnabled = c.shadow;
        definition.m_shadow.m_shadowOffset = SGSize(c.shadowX, c.shadowY);
        definition.m_shadow.m_shadowOpacity = 1.0f;
        definition.m_stroke.m_strokeEnabled = c.stroke;
        definition.m_stroke.m_strokeColor = sgColor3B{0, 0, 0};
        definition.m_stroke.m_strokeSize = c.strokeSize;
        const DecodedImage picture = render("Hi", definition);
        EXPECT_EQ(picture.width, 102 + c.extraWidth);
        EXPECT_EQ(picture.height, even(measured.height) + c.extraHeight);
        EXPECT_TRUE(picture.premultiplied);
    }
}

TEST(TextPicture, VerticalAlignmentPlacesTheTextInATallerBox)
{
    const SGSize measured = measureText("Hg", kFont, kFontSize, SGSize(0, 0));
    // 21 spare pixels, an odd number, show which way the centre rounds: 21 / 2 gives 10. Only ink
    // positions are compared, so the gap the font leaves above its letters cancels out.
    const int height = static_cast<int>(measured.height) + 21;
    const Ink top = findInk(render("Hg", 0, height, kLeft, kTop));
    const Ink centre = findInk(render("Hg", 0, height, kLeft, kSGVerticalTextAlignmentCenter));
    const Ink bottom = findInk(render("Hg", 0, height, kLeft, kSGVerticalTextAlignmentBottom));
    EXPECT_EQ(centre.top - top.top, 10);
    EXPECT_EQ(bottom.top - top.top, 21);
}

TEST(TextPicture, HorizontalAlignmentPlacesEachLineInTheBox)
{
    const Ink left = findInk(render("ab", 200, 0, kLeft, kTop));
    const Ink centre = findInk(render("ab", 200, 0, kSGTextAlignmentCenter, kTop));
    const Ink right = findInk(render("ab", 200, 0, kSGTextAlignmentRight, kTop));
    const int inkWidth = left.right - left.left;
    EXPECT_LT(left.left, 4);
    // 202 is the box of 200 made even. The tolerance of 3 absorbs the blank sides that glyphs
    // carry within their advance.
    EXPECT_NEAR(centre.left, (202 - inkWidth) / 2, 3);
    EXPECT_GT(right.right, 195);
}

TEST(TextPicture, ChineseAndLatinTextIsMeasuredAndDrawn)
{
    const SGSize latin = measureText("Hello ", kFont, kFontSize, SGSize());
    const SGSize chinese = measureText("世界", kFont, kFontSize, SGSize());
    const SGSize mixed = measureText("Hello 世界", kFont, kFontSize, SGSize());
    // Ideographs come from the fallback font, each about one em wide.
    EXPECT_NEAR(chinese.width, 2 * kFontSize, 2);
    EXPECT_NEAR(mixed.width, latin.width + chinese.width, 2);

    const DecodedImage image = render("Hello 世界", 0, 0, kLeft, kTop);
    const Ink ink = findInk(image);
    // Ink past the Latin part plus one em means that the second ideograph was drawn too, not just
    // measured.
    EXPECT_GT(ink.right, static_cast<int>(latin.width) + kFontSize);
    // Every pixel is premultiplied: no colour channel exceeds the alpha.
    const unsigned char* data = image.pixels.get();
    for (size_t i = 0; i < image.byteCount(); i += 4)
    {
        ASSERT_LE(data[i], data[i + 3]);
    }
}

TEST(TextPicture, LinesBreakAtLineFeedsAndWrapToTheBoxWidth)
{
    const SGSize one = measureText("aaa", kFont, kFontSize, SGSize());
    const SGSize twoWords = measureText("aaa aaa", kFont, kFontSize, SGSize());
    struct Case
    {
        const char* text;
        float constraint;
        int lines;
    };
    // A constraint of 0 sets no limit. With the width of "aaa" plus 1, twelve letters break into
    // groups of three, which makes 4 lines. At 3.5 * 20 = 70 pixels three ideographs of about 20
    // fit, so six of them take 2 lines.
    const Case cases[] = {
        {"aaa\nbbb", 0, 2},
        {"aaa\n\nbbb", 0, 3},
        {"aaa aaa aaa", twoWords.width + 1, 2},
        {"aaa aaa aaa", one.width + 1, 3},
        // A word wider than the line breaks inside; a single glyph wider still takes a line.
        {"aaaaaaaaaaaa", one.width + 1, 4},
        {"WWW", 1, 3},
        // Ideographs break anywhere.
        {"一二三四五六", 3.5f * kFontSize, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const SGSize size = measureText(c.text, kFont, kFontSize, SGSize(c.constraint, 0));
        EXPECT_NEAR(size.height, c.lines * one.height, c.lines);
        // Skips the unlimited cases and the limit of 1, which a single glyph exceeds by itself.
        if (c.constraint > 1)
        {
            EXPECT_LE(size.width, c.constraint);
        }
    }
}

TEST(TextPicture, FontNamesFallBackToTheSystemFont)
{
    // Written byte by byte with its own terminator. The bytes are not well-formed UTF-8, as \xCE
    // cannot continue the sequence that \xCB starts, so the lookup has to cope with a name it
    // cannot decode.
    const char gbkName[] = {'\xCB', '\xCE', '\xCC', '\xE5', '\0'};
    for (const char* name : {"No Such Font", "fonts/Arial.ttf", gbkName, ""})
    {
        SCOPED_TRACE(name);
        EXPECT_GT(findInk(render("Log", 0, 0, kLeft, kTop, name)).pixels, 0);
    }
}

TEST(TextPicture, RefusesWhatCannotBeRendered)
{
    sgFontDefinition farShadow = definitionOf(0, 0);
    farShadow.m_shadow.m_shadowEnabled = true;
    farShadow.m_shadow.m_shadowOffset = SGSize(1e9f, 0);
    // Copied from farShadow, so the shadow is already enabled and only its offset changes. NaN
    // needs its own case because ordering comparisons with it are false, so a check of the form
    // "offset > limit" would let it through.
    sgFontDefinition nanShadow = farShadow;
    nanShadow.m_shadow.m_shadowOffset = SGSize(NAN, 0);
    sgFontDefinition noVertical = definitionOf(0, 0);
    noVertical.m_vertAlignment = static_cast<SGVerticalTextAlignment>(3);
    struct Case
    {
        const char* name;
        const char* text;
        sgFontDefinition definition;
    };
    const Case cases[] = {
        {"no text", nullptr, definitionOf(0, 0)},
        {"size 0", "a", definitionOf(0, 0, kFont, 0)},
        {"size 100000", "a", definitionOf(0, 0, kFont, 100000)},
        {"box 100000 square", "a", definitionOf(100000, 100000)},
        {"shadow 1e9 away", "a", farShadow},
        {"shadow offset NaN", "a", nanShadow},
        {"unknown vertical alignment", "a", noVertical},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DecodedImage picture;
        EXPECT_FALSE(drawTextPicture(c.text, c.definition, picture));
    }
    // A huge blur is cut to the picture's size rather than spent on.
    sgFontDefinition blurred = definitionOf(0, 0);
    blurred.m_shadow.m_shadowEnabled = true;
    blurred.m_shadow.m_shadowOffset = SGSize(1, -1);
    blurred.m_shadow.m_shadowBlur = 1e9f;
    DecodedImage picture;
    EXPECT_TRUE(drawTextPicture("a", blurred, picture));
}

TEST(TextPicture, FillStrokeAndShadowColours)
{
    sgFontDefinition red = definitionOf(0, 0, kFont, 40);
    red.m_fontFillColor = sgColor3B{255, 0, 0};
    const DecodedImage plain = render("I", red);
    // Starts from the red definition, so both pictures share font, size and fill and differ in the
    // effects alone.
    sgFontDefinition outlined = red;
    outlined.m_shadow.m_shadowEnabled = true;
    outlined.m_shadow.m_shadowOffset = SGSize(6, -6);
    outlined.m_shadow.m_shadowOpacity = 1.0f;
    outlined.m_shadow.m_shadowBlur = 2.0f;
    outlined.m_stroke.m_strokeEnabled = true;
    outlined.m_stroke.m_strokeColor = sgColor3B{0, 0, 255};
    outlined.m_stroke.m_strokeSize = 2.0f;
    const DecodedImage styled = render("I", outlined);
    // A solid pixel of the plain glyph is pure red.
    const unsigned char* data = plain.pixels.get();
    // Edge pixels are only partly covered and premultiplied, so their red is below 255. One fully
    // covered pixel is enough to prove the colour.
    bool hasSolidRed = false;
    for (size_t i = 0; i < plain.byteCount(); i += 4)
    {
        hasSolidRed |= data[i] == 255 && data[i + 1] == 0 && data[i + 2] == 0 && data[i + 3] == 255;
    }
    EXPECT_TRUE(hasSolidRed);
    // The outline is blue and the shadow adds ink beyond it.
    bool hasBlue = false;
    const unsigned char* styledData = styled.pixels.get();
    for (size_t i = 0; i < styled.byteCount(); i += 4)
    {
        // Strong blue with little red rules out the red fill and the edge where fill and outline
        // blend.
        hasBlue |= styledData[i + 2] > 200 && styledData[i] < 50;
    }
    EXPECT_TRUE(hasBlue);
    EXPECT_GT(findInk(styled).pixels, 2 * findInk(plain).pixels);
}

// A picture cut to its ink holds the pixels of the whole picture where the margins put it,
// and the whole picture is clear around it: plain, outlined, with a blurred shadow, in a box
// with two lines, and without ink at all.
TEST(TextPicture, PictureCutToItsInkIsTheInkedPartOfTheWholePicture)
{
    const sgFontDefinition plain = definitionOf(0, 0);
    sgFontDefinition effects = plain;
    effects.m_stroke.m_strokeEnabled = true;
    effects.m_stroke.m_strokeSize = 2.0f;
    effects.m_shadow.m_shadowEnabled = true;
    effects.m_shadow.m_shadowOffset = SGSize(4.0f, -3.0f);
    effects.m_shadow.m_shadowBlur = 3.0f;
    sgFontDefinition centredBox = definitionOf(70, 60);
    centredBox.m_alignment = kSGTextAlignmentCenter;
    centredBox.m_vertAlignment = kSGVerticalTextAlignmentCenter;
    struct Case
    {
        const char* name;
        const char* text;
        const sgFontDefinition& definition;
    };
    const Case cases[] = {
        {"plain", "0:59", plain},
        {"outline and shadow", "Ag", effects},
        {"two lines in a box", "Hello world again", centredBox},
        {"no ink", "   ", effects},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DecodedImage whole;
        TextPictureMargins wholeMargins;
        ASSERT_TRUE(drawTextPicture(c.text, c.definition, whole, &wholeMargins));
        DecodedImage ink;
        TextPictureMargins inkMargins;
        ASSERT_TRUE(
            drawTextPicture(c.text, c.definition, ink, &inkMargins, TextPictureExtent::kInk));
        // Both pictures around the same box.
        EXPECT_EQ(whole.width - wholeMargins.left - wholeMargins.right,
                  ink.width - inkMargins.left - inkMargins.right);
        EXPECT_EQ(whole.height - wholeMargins.top - wholeMargins.bottom,
                  ink.height - inkMargins.top - inkMargins.bottom);
        // Both margins are measured from the same box, so their difference is where the cut
        // picture starts in the whole one. A margin is negative where the ink stays inside the
        // box: with left margins of 4 and -2 the cut picture starts at column 6.
        const int inkLeft = wholeMargins.left - inkMargins.left;
        const int inkTop = wholeMargins.top - inkMargins.top;
        int different = 0;
        int inked = 0;
        for (int y = 0; y < whole.height; ++y)
        {
            for (int x = 0; x < whole.width; ++x)
            {
                const unsigned char* shown = whole.pixels.get() + (y * whole.width + x) * 4;
                const int ix = x - inkLeft;
                const int iy = y - inkTop;
                const bool isInInk = ix >= 0 && ix < ink.width && iy >= 0 && iy < ink.height;
                const unsigned char clear[4] = {};
                // Outside the cut picture the expected pixel is four zero bytes. A picture without
                // ink has width 0, so isInInk stays false and its pixels are not read.
                const unsigned char* drawn =
                    isInInk ? ink.pixels.get() + (iy * ink.width + ix) * 4 : clear;
                different += std::equal(shown, shown + 4, drawn) ? 0 : 1;
                inked += shown[3] != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(different, 0);
        // The cut picture has a width of 0 exactly when the whole one shows no ink, as with the
        // three spaces.
        EXPECT_EQ(inked > 0, ink.width > 0);
    }
}

// Must be installed on the machine that runs the tests: both font file tests read it and stop at
// an ASSERT if it is missing.
constexpr const char* kSerifBoldFile = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf";

// The width FreeType lays the text out to with the font file: the sum of its glyphs' advances.
float advanceWidth(const std::string& file, const std::string& text, int size)
{
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Stays -1 if the library, the face or the size cannot be set up, which no sum of advances for
    // these texts would give.
    float width = -1.0f;
    if (FT_Init_FreeType(&library) == 0 && FT_New_Face(library, file.c_str(), 0, &face) == 0 &&
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) == 0)
    {
        width = 0.0f;
        for (char c : text)
        {
            // The cast suits ASCII text, which the tests use. A byte above 0x7F would be negative
            // where char is signed and turn into a huge character code.
            FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_DEFAULT);
            // Advances are in 26.6 fixed point, 64 units to a pixel: 1152 is 18 pixels.
            width += static_cast<float>(face->glyph->advance.x) / 64.0f;
        }
    }
    FT_Done_FreeType(library);
    return width;
}

// The font file with every "from" in its names, in ASCII and in UTF-16BE, changed to "to" of
// the same length: a face no system font folder has.
std::vector<uint8_t> renamedFont(std::vector<uint8_t> bytes,
                                 const std::vector<std::pair<std::string, std::string>>& names)
{
    // Equal lengths keep the offsets in the font's tables valid. A shorter "to" would also be
    // indexed past its end below.
    for (const auto& [from, to] : names)
    {
        std::string wideFrom;
        std::string wideTo;
        for (size_t i = 0; i < from.size(); ++i)
        {
            // ASCII in UTF-16BE is a zero byte followed by the character: "De" becomes 00 44 00
            // 65.
            wideFrom += std::string(1, '\0') + from[i];
            wideTo += std::string(1, '\0') + to[i];
        }
        for (const auto& [pattern, replacement] : {std::pair{from, to}, {wideFrom, wideTo}})
        {
            auto at = bytes.begin();
            while ((at = std::search(at, bytes.end(), pattern.begin(), pattern.end())) !=
                   bytes.end())
            {
                // The search goes on behind the replaced text, so it ends even if "to" contains
                // "from".
                at = std::copy(replacement.begin(), replacement.end(), at);
            }
        }
    }
    return bytes;
}

using TextPictureFontTest = test::FileUtilsFixture;

TEST_F(TextPictureFontTest, FontFilesOfTheBundleAreFoundByPathFamilyAndPostScriptName)
{
    std::ifstream file(kSerifBoldFile, std::ios::binary);
    const std::vector<uint8_t> serifBold(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(serifBold.empty());
    m_folder.write("bundle/fonts/DejaVuSerif-Bold.ttf", serifBold);
    // Both spellings are renamed, the family with a space and the PostScript name without, so that
    // a lookup by either can only mean this copy.
    m_folder.write(
        "bundle/fonts/more/Renamed.ttf",
        renamedFont(serifBold, {{"DejaVu Serif", "Bundle Serif"}, {"DejaVuSerif", "BundleSerif"}}));
    const std::string text = "Deal again";
    // Renaming leaves the glyphs alone, so one expected width, rounded up to whole pixels, serves
    // both files.
    const float serif = std::ceil(advanceWidth(kSerifBoldFile, text, 28));
    // The width that a name found nowhere gives. It has to differ from the serif width, or a
    // failed lookup would pass unnoticed.
    const float fallback = measureText(text.c_str(), "No Such Font", 28, SGSize()).width;
    ASSERT_GT(serif, 0.0f);
    ASSERT_NE(serif, fallback);

    const char* names[] = {
        "fonts/DejaVuSerif-Bold.ttf", // a path in the bundle
        "DejaVuSerif-Bold.ttf",       // a file name whose base is a PostScript name
        "Bundle Serif",               // the family of a bundle font only
        "BundleSerif-Bold",           // its PostScript name
        "fonts/BundleSerif-Bold.ttf", // not a file, but its base name is
    };
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        EXPECT_EQ(measureText(text.c_str(), name, 28, SGSize()).width, serif);
        // Measuring and drawing have to agree on the font: the picture is the measured width made
        // even.
        EXPECT_EQ(render(text.c_str(), definitionOf(0, 0, name, 28)).width, even(serif));
    }
}

TEST_F(TextPictureFontTest, FontFilesOnlyInAMountedPakAreReadFromTheirBytes)
{
    std::ifstream file(kSerifBoldFile, std::ios::binary);
    const std::vector<uint8_t> serifBold(std::istreambuf_iterator<char>(file), {});
    ASSERT_FALSE(serifBold.empty());
    // Renamed, so that no font folder of the system has it and only the pak's bytes give it.
    const std::vector<uint8_t> packed =
        renamedFont(serifBold, {{"DejaVu Serif", "Packed Serif"}, {"DejaVuSerif", "PackedSerif"}});
    pak::PakWriter writer;
    // The entry is stored in lower case but asked for below as PackedSerif-Bold.ttf, so the lookup
    // must not depend on case.
    ASSERT_TRUE(writer.addFile("fonts/packedserif-bold.ttf", packed, true));
    ASSERT_TRUE(writer.addFile("fonts/notafont.ttf", toBytes("not a font at all"), false));
    ASSERT_TRUE(writer.writeTo(m_folder.file("bundle/game_app.pak")));
    const std::string text = "Deal again";
    const float serif = std::ceil(advanceWidth(kSerifBoldFile, text, 28));
    const float fallback = measureText(text.c_str(), "No Such Font", 28, SGSize()).width;
    ASSERT_NE(serif, fallback);
    // Not mounted yet: the name finds nothing, and is looked for again once the pak is there.
    EXPECT_EQ(measureText(text.c_str(), "fonts/PackedSerif-Bold.ttf", 28, SGSize()).width,
              fallback);
    m_fileUtils->mountPackages("game_app.pak", nullptr);

    // The second round repeats a lookup that has already succeeded and must get the same answer.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        EXPECT_EQ(measureText(text.c_str(), "fonts/PackedSerif-Bold.ttf", 28, SGSize()).width,
                  serif);
        EXPECT_EQ(render(text.c_str(), definitionOf(0, 0, "fonts/PackedSerif-Bold.ttf", 28)).width,
                  even(serif));
    }

    // An entry that is no font is reported once and text falls back to the system font.
    LogLines log;
    // The repeat must fall back again but add no second line to the log.
    for (int round = 0; round < 2; ++round)
    {
        EXPECT_EQ(measureText(text.c_str(), "fonts/NotAFont.ttf", 28, SGSize()).width, fallback);
    }
    const std::string lines = log.text();
    const std::string message = "font: cannot load \"fonts/NotAFont.ttf\": not a font";
    // Finds the message once, then searches again from just past its start; the second search must
    // come up empty.
    const size_t first = lines.find(message);
    EXPECT_NE(first, std::string::npos) << lines;
    EXPECT_EQ(lines.find(message, first + 1), std::string::npos) << lines;
}

} // namespace
} // namespace engine2d
