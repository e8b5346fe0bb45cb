/*
 * Draws the sample cards, spark and small figure in code and packs them into sprite sheets on
 * disk. Each picture function returns a fresh Canvas built up by fills from back to front, so the
 * order of its fills decides what stays visible. The three write functions collect those pictures
 * in a SpriteSheet under fixed file names and write it into the folder. They share only constants
 * and picture helpers, so none depends on another having run. The spark also gets a property list
 * that names its frames.
 */
#include "artmaker/sample_art.h"

#include "artmaker/Canvas.h"
#include "artmaker/SpriteSheet.h"
#include "artmaker/property_list_file.h"
#include "core/xml/property_list.h"

#include <cmath>

namespace artmaker
{

namespace
{

using engine2d::PropertyListValue;

constexpr int kCardWidth = 100;
constexpr int kCardHeight = 140;
constexpr int kGlowMargin = 10;
constexpr int kEmblemSide = 64;
constexpr int kPipSide = 14;
constexpr int kSparkSide = 64;
// Divides both the quarter turn and the swell in sparkFrame and sets how many files are named from
// spark_0.png upwards, so a change here alters the motion as well as the sheet.
constexpr int kSparkFrames = 8;

const Rgba kInk{40, 36, 48, 255};

Canvas cardOutline(Rgba inside)
{
    Canvas card(kCardWidth, kCardHeight);
    // The ink covers the whole card first. The second fill, inset by 3 pixels on each side, leaves
    // it showing as a border; in the other order the ink would hide the inside colour.
    card.fill(Canvas::roundedRect(0, 0, kCardWidth, kCardHeight, 10), 0, 0, kCardWidth, kCardHeight,
              kInk);
    card.fill(Canvas::roundedRect(3, 3, kCardWidth - 3, kCardHeight - 3, 8), 0, 0, kCardWidth,
              kCardHeight, inside);
    return card;
}

// Cream face with a pale art window; the scripts put an emblem in the window and pips in the
// bands above and below it.
Canvas cardFront()
{
    Canvas card = cardOutline(Rgba{250, 246, 235, 255});
    // The window runs from x 10 to 90 and y 28 to 112. Its 80 x 84 pixels hold a 64 pixel emblem
    // with 8 to spare on the left and right, and the 28 pixel bands have room for a 14 pixel pip.
    card.fill(Canvas::roundedRect(10, 28, kCardWidth - 10, 112, 6), 0, 0, kCardWidth, kCardHeight,
              Rgba{214, 222, 236, 255});
    return card;
}

// Deep red with a gold lattice of diamonds and a star in the middle.
Canvas cardBack()
{
    Canvas card = cardOutline(Rgba{140, 28, 40, 255});
    const Rgba gold{222, 180, 80, 255};
    // Centres lie 18 pixels apart, at x 14 to 86 and y 16 to 124, so column 2 of row 3 falls on
    // the card's middle, (50, 70).
    for (int row = 0; row < 7; ++row)
    {
        for (int column = 0; column < 5; ++column)
        {
            const float x = 14.0f + column * 18.0f;
            const float y = 16.0f + row * 18.0f;
            // Two points give the star four corners, hence a diamond. The box passed with it is 13
            // pixels wide, enough for a radius of 5.
            card.fill(Canvas::star(x, y, 5, 2.5f, 2, 0), static_cast<int>(x) - 6,
                      static_cast<int>(y) - 6, static_cast<int>(x) + 7, static_cast<int>(y) + 7,
                      gold);
        }
    }
    // Wipes the middle of the lattice with the ground colour, so it has to come after the loop and
    // before the big star, whose radius of 20 leaves 2 pixels of plain red beyond its tips. The
    // colour must match the one given to cardOutline.
    card.fill(Canvas::circle(50, 70, 22), 0, 0, kCardWidth, kCardHeight, Rgba{140, 28, 40, 255});
    card.fill(Canvas::star(50, 70, 20, 8, 5, 0), 0, 0, kCardWidth, kCardHeight, gold);
    return card;
}

// A soft halo, strongest at the card's edge, drawn behind a picked card.
Canvas cardGlow()
{
    const int width = kCardWidth + 2 * kGlowMargin;
    const int height = kCardHeight + 2 * kGlowMargin;
    Canvas glow(width, height);
    // Faint rectangles are stacked, each one pixel further in: the outermost pixel lies under one
    // of them, a pixel 9 or more inside under ten, which makes the halo grow towards the card. The
    // corner radius falls from 20 to 11 in step with the inset, so the corner arcs keep a common
    // centre.
    for (int ring = 0; ring < kGlowMargin; ++ring)
    {
        const float inset = static_cast<float>(ring);
        glow.fill(Canvas::roundedRect(inset, inset, width - inset, height - inset,
                                      kGlowMargin + 10 - inset),
                  0, 0, width, height, Rgba{255, 230, 90, 40});
    }
    return glow;
}

// One emblem per card of the sample table, in its order: a flame, a wave, a stone, a moon
// and a star.
Canvas emblem(int index)
{
    const int s = kEmblemSide;
    Canvas picture(s, s);
    // The star is the default, so index 5 and any index outside 1 to 4 yield it.
    switch (index)
    {
    case 1:
        // The circle and the three-point star share one orange and merge into a single flame
        // outline; the yellow core goes on last to stay visible.
        picture.fill(Canvas::circle(32, 40, 18), 0, 0, s, s, Rgba{232, 96, 32, 255});
        picture.fill(Canvas::star(32, 30, 26, 10, 3, 0), 0, 0, s, s, Rgba{232, 96, 32, 255});
        picture.fill(Canvas::circle(32, 44, 9), 0, 0, s, s, Rgba{255, 214, 80, 255});
        break;
    case 2:
        picture.fill(Canvas::circle(32, 32, 26), 0, 0, s, s, Rgba{40, 110, 200, 255});
        // Taking a shifted circle away leaves a crescent. Here the outer circle reaches y 56 and
        // the cut ends at y 48, so the wave crest is 8 pixels thick there.
        picture.fill(Canvas::minus(Canvas::circle(32, 40, 16), Canvas::circle(32, 34, 14)), 0, 0, s,
                     s, Rgba{230, 244, 255, 255});
        picture.fill(Canvas::minus(Canvas::circle(32, 28, 12), Canvas::circle(32, 23, 11)), 0, 0, s,
                     s, Rgba{230, 244, 255, 255});
        break;
    case 3:
        picture.fill(Canvas::roundedRect(8, 10, 56, 56, 12), 0, 0, s, s, Rgba{120, 118, 112, 255});
        picture.fill(Canvas::roundedRect(16, 18, 40, 36, 6), 0, 0, s, s, Rgba{160, 156, 148, 255});
        break;
    case 4:
        picture.fill(Canvas::minus(Canvas::circle(30, 32, 24), Canvas::circle(40, 26, 20)), 0, 0, s,
                     s, Rgba{140, 80, 200, 255});
        picture.fill(Canvas::star(48, 46, 7, 2.5f, 4, 0), 0, 0, s, s, Rgba{250, 240, 160, 255});
        break;
    default:
        // The darker star, 7 pixels larger in radius, remains as a rim around the bright one.
        picture.fill(Canvas::star(32, 34, 29, 12, 5, 0), 0, 0, s, s, Rgba{180, 120, 20, 255});
        picture.fill(Canvas::star(32, 34, 22, 9, 5, 0), 0, 0, s, s, Rgba{255, 206, 60, 255});
        break;
    }
    return picture;
}

Canvas pip()
{
    Canvas picture(kPipSide, kPipSide);
    const float middle = kPipSide / 2.0f;
    // The radius is 7 for the grey disc and 5 for the white one, which leaves a 2 pixel grey rim.
    picture.fill(Canvas::circle(middle, middle, middle), 0, 0, kPipSide, kPipSide,
                 Rgba{150, 150, 150, 255});
    picture.fill(Canvas::circle(middle, middle, middle - 2), 0, 0, kPipSide, kPipSide,
                 Rgba{255, 255, 255, 255});
    return picture;
}

// Frame i of the spark: a four-point star turning a quarter turn over the frames and
// swelling to the middle of the run, over a soft glow.
Canvas sparkFrame(int i)
{
    const int s = kSparkSide;
    const float middle = s / 2.0f;
    // Half a sine wave over the run: 0 at frame 0, 1 at frame 4 and about 0.38 at frame 7.
    const float swell = std::sin(3.14159265f * i / kSparkFrames);
    Canvas picture(s, s);
    for (int ring = 0; ring < 6; ++ring)
    {
        // The opacity drops from 70 to 20 as the rings widen. The largest radius, 12 + 15 + 4 =
        // 31, still fits the 32 pixels from the middle to the edge.
        picture.fill(Canvas::circle(middle, middle, 12.0f + 3.0f * ring + 4.0f * swell), 0, 0, s, s,
                     Rgba{255, 240, 160, static_cast<uint8_t>(70 - ring * 10)});
    }
    // Each frame adds 11.25 degrees and the last stands at 78.75. A four-point star looks the same
    // after 90, so frame 0 would follow frame 7 without a jump.
    const float turn = 90.0f * i / kSparkFrames;
    picture.fill(Canvas::star(middle, middle, 20 + 10 * swell, 5, 4, turn), 0, 0, s, s,
                 Rgba{255, 250, 220, 255});
    picture.fill(Canvas::circle(middle, middle, 5), 0, 0, s, s, Rgba{255, 255, 255, 255});
    return picture;
}

Canvas characterBody()
{
    Canvas body(40, 64);
    body.fill(Canvas::roundedRect(0, 0, 40, 64, 12), 0, 0, 40, 64, Rgba{196, 52, 44, 255});
    // The belt spans y 40 to 48, and the buckle is centred on it at y 44.
    body.fill(Canvas::roundedRect(4, 40, 36, 48, 3), 0, 0, 40, 64, Rgba{70, 42, 24, 255});
    body.fill(Canvas::circle(20, 44, 4), 0, 0, 40, 64, Rgba{240, 200, 60, 255});
    return body;
}

Canvas characterHead()
{
    Canvas head(44, 44);
    head.fill(Canvas::circle(22, 22, 21), 0, 0, 44, 44, Rgba{246, 206, 170, 255});
    // Hair is what the higher circle keeps outside the lower one. The eyes and mouth follow it so
    // that they lie on top.
    head.fill(Canvas::minus(Canvas::circle(22, 16, 21), Canvas::circle(22, 26, 19)), 0, 0, 44, 44,
              Rgba{90, 56, 30, 255});
    head.fill(Canvas::circle(15, 22, 3), 0, 0, 44, 44, kInk);
    head.fill(Canvas::circle(29, 22, 3), 0, 0, 44, 44, kInk);
    // Two circles of equal size, 3 pixels apart, leave a thin curved mouth.
    head.fill(Canvas::minus(Canvas::circle(22, 28, 8), Canvas::circle(22, 25, 8)), 0, 0, 44, 44,
              kInk);
    return head;
}

Canvas characterArm()
{
    Canvas arm(14, 44);
    arm.fill(Canvas::roundedRect(0, 0, 14, 44, 7), 0, 0, 14, 44, Rgba{196, 52, 44, 255});
    // The hand goes over the end of the sleeve, from y 31 to 43.
    arm.fill(Canvas::circle(7, 37, 6), 0, 0, 14, 44, Rgba{246, 206, 170, 255});
    return arm;
}

Canvas characterLeg()
{
    Canvas leg(16, 48);
    leg.fill(Canvas::roundedRect(0, 0, 16, 48, 6), 0, 0, 16, 48, Rgba{40, 60, 120, 255});
    leg.fill(Canvas::roundedRect(0, 38, 16, 48, 4), 0, 0, 16, 48, kInk);
    return leg;
}

} // namespace

bool writeCharacterSheet(const std::string& folder, std::string& error)
{
    SpriteSheet sheet(128);
    sheet.add("char_body.png", characterBody());
    sheet.add("char_head.png", characterHead());
    sheet.add("char_arm.png", characterArm());
    sheet.add("char_leg.png", characterLeg());
    return sheet.write(folder, "character", error);
}

bool writeCardSheet(const std::string& folder, std::string& error)
{
    SpriteSheet sheet(512);
    sheet.add("card_front.png", cardFront());
    sheet.add("card_back.png", cardBack());
    sheet.add("card_glow.png", cardGlow());
    // The loop starts at 1 because emblem numbers its pictures from 1 and the file names carry the
    // same number.
    for (int i = 1; i <= 5; ++i)
    {
        sheet.add("emblem_" + std::to_string(i) + ".png", emblem(i));
    }
    sheet.add("pip.png", pip());
    return sheet.write(folder, "cards", error);
}

bool writeSparkAnimation(const std::string& folder, std::string& error)
{
    SpriteSheet sheet(4 * (kSparkSide + 4));
    PropertyListValue frames = newArray();
    for (int i = 0; i < kSparkFrames; ++i)
    {
        // One name serves both the sheet and the animation entry; the entry finds its picture only
        // while the two agree.
        const std::string name = "spark_" + std::to_string(i) + ".png";
        sheet.add(name, sparkFrame(i));
        PropertyListValue frame = newDictionary();
        addEntry(frame, "spriteframe", PropertyListValue::ofText(name));
        addEntry(frame, "delayUnits", PropertyListValue::ofInteger(1));
        frames.items.push_back(std::move(frame));
    }
    // The sheet goes first, so no animation list is written when it fails. If the list fails
    // afterwards, the sheet stays on disk.
    if (!sheet.write(folder, "spark", error))
    {
        return false;
    }

    PropertyListValue spark = newDictionary();
    // Eight frames of one unit each at 0.08 per unit give a run of 0.64.
    addEntry(spark, "delayPerUnit", PropertyListValue::ofReal(0.08));
    addEntry(spark, "loops", PropertyListValue::ofInteger(1));
    addEntry(spark, "restoreOriginalFrame", PropertyListValue::ofBoolean(false));
    addEntry(spark, "frames", std::move(frames));
    PropertyListValue animations = newDictionary();
    addEntry(animations, "spark", std::move(spark));
    PropertyListValue sheets = newArray();
    // Repeats the sheet name passed to sheet.write above, so the two have to change together.
    sheets.items.push_back(PropertyListValue::ofText("spark.plist"));
    PropertyListValue properties = newDictionary();
    addEntry(properties, "format", PropertyListValue::ofInteger(2));
    addEntry(properties, "spritesheets", std::move(sheets));
    PropertyListValue root = newDictionary();
    addEntry(root, "animations", std::move(animations));
    addEntry(root, "properties", std::move(properties));
    return writePropertyListFile(folder + "/spark_animations.plist", root, error);
}

} // namespace artmaker
