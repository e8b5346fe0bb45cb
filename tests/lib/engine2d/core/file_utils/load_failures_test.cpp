// Every reader of outside files in the core reports a failed load as one line on standard
// error that names the file and the cause, once per file and cause, and still gives its
// caller what it always gave.
#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/image/SGImage.h"
#include "core/label_nodes/SGBMFontConfiguration.h"
#include "core/text/text_picture.h"
#include "lib/engine2d/core/file_utils/FileUtilsFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace engine2d::test
{
namespace
{

using LoadFailuresTest = FileUtilsFixture;

bool imageLoads(const std::string& path)
{
    Retained<SGImage> image = Retained<SGImage>::adopt(new SGImage());
    return image->initWithImageFile(path.c_str());
}

// Labels with a font file that does not open still measure, in the default sans.
bool textMeasuresWithFont(const std::string& path)
{
    return measureText("Hi", path.c_str(), 20, SGSize()).width > 0.0f;
}

TEST_F(LoadFailuresTest, ReadersNameTheFileAndTheCauseOnceOnStandardError)
{
    const std::string damagedPng = std::string("\x89PNG\r\n\x1a\n", 8) + "not the chunks";
    const std::string cutPlist = "<plist><dict><key>a</key><string>b</string>";
    struct Case
    {
        const char* reader;
        std::string name;
        const char* content; // null: the file is not there
        std::string cause;
        std::function<bool(const std::string&)> givesWhatItAlwaysGave;
    };
    const auto isNull = [](const void* result) { return result == nullptr; };
    const auto imageFails = [](const std::string& path) { return !imageLoads(path); };
    const auto dictionaryIsNull = [&](const std::string& path)
    { return isNull(SGDictionary::createWithContentsOfFile(path)); };
    const auto arrayIsEmpty = [](const std::string& path)
    {
        SGArray* array = SGArray::createWithContentsOfFile(path);
        return array != nullptr && array->count() == 0;
    };
    const auto fontIsNull = [&](const std::string& path)
    { return isNull(SGBMFontConfiguration::create(path.c_str())); };
    const Case cases[] = {
        {"image", "gone.png", nullptr, "not found", imageFails},
        {"image", "empty.png", "", "empty file", imageFails},
        {"image", "text.png", "hello", "not a PNG, JPEG, TIFF or WebP image", imageFails},
        {"image", "cut.png", damagedPng.c_str(), "damaged PNG image: ", imageFails},
        {"font", "gone.ttf", nullptr, "not found; the default sans is used instead",
         textMeasuresWithFont},
        {"font", "empty.ttf", "", "empty file; the default sans is used instead",
         textMeasuresWithFont},
        {"font", "text.ttf", "not a font at all", "not a font (FreeType error",
         textMeasuresWithFont},
        {"bitmap font", "gone.fnt", nullptr, "not found", fontIsNull},
        {"bitmap font", "empty.fnt", "", "empty file", fontIsNull},
        // Read as tolerantly as ever: a configuration with nothing to draw.
        {"bitmap font", "text.fnt", "hello", "no page line names the glyph picture",
         [&](const std::string& path)
         { return !isNull(SGBMFontConfiguration::create(path.c_str())); }},
        {"plist", "gone.plist", nullptr, "not found", dictionaryIsNull},
        {"plist", "empty.plist", "", "empty file", dictionaryIsNull},
        {"plist", "cut.plist", cutPlist.c_str(),
         "XML error at line 1: the file ends inside an element", dictionaryIsNull},
        {"plist", "list.plist", "<plist><array/></plist>", "holds no dictionary", dictionaryIsNull},
        {"plist", "table.plist", "<plist><dict/></plist>", "holds no array", arrayIsEmpty},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = m_folder.file("bundle/" + c.name);
        if (c.content != nullptr)
        {
            writeText("bundle/" + c.name, c.content);
        }
        const std::string expected =
            std::string("Engine2d: ") + c.reader + ": cannot load \"" + path + "\": " + c.cause;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(c.givesWhatItAlwaysGave(path));
        const std::string first = testing::internal::GetCapturedStderr();
        EXPECT_NE(first.find(expected), std::string::npos) << first;
        // The same load again, as a frame loop would try it, adds no line.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(c.givesWhatItAlwaysGave(path));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

// A font file asked for by a name the search does not find is reported as asked.
TEST_F(LoadFailuresTest, AMissingFontFileSaysSoOnceBeforeFallingBack)
{
    testing::internal::CaptureStderr();
    for (int frame = 0; frame < 3; ++frame)
    {
        EXPECT_TRUE(textMeasuresWithFont("fonts/NotShipped.ttf"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: font: cannot load \"fonts/NotShipped.ttf\": not found; the default sans "
              "is used instead\n");
}

} // namespace
} // namespace engine2d::test
