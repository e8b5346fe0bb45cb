#include "extension/editor_format/json_file.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using engine2d::extension::JsonFileRead;
using engine2d::extension::parseJsonText;
using engine2d::extension::readJsonFile;

// Each failure gives its outcome and one line naming the reader (the unread one for a file
// without text), the file and the cause; a file that parses gives its root and no line.
TEST(JsonFileTest, AReadEndsInOneOutcomeAndOneLineNamingTheFileAndTheCause)
{
    TempFolder folder;
    folder.write("good.json", toBytes(R"({"version": "1.0"})"));
    folder.write("empty.json", {});
    folder.write("nul.json", {0, '{', '}'});
    folder.write("garbage.json", toBytes(R"({"version": )"));
    struct Case
    {
        const char* name;
        JsonFileRead outcome;
        std::string line;
    };
    const Case cases[] = {
        {"good.json", JsonFileRead::kParsed, ""},
        {"missing.json", JsonFileRead::kUnread,
         "Engine2d: unread test: cannot load \"" + folder.file("missing.json") + "\": not found\n"},
        {"empty.json", JsonFileRead::kUnread,
         "Engine2d: unread test: cannot load \"" + folder.file("empty.json") + "\": empty file\n"},
        {"nul.json", JsonFileRead::kUnread,
         "Engine2d: unread test: cannot load \"" + folder.file("nul.json") +
             "\": starts with a NUL byte\n"},
        {"garbage.json", JsonFileRead::kUnparsed,
         "Engine2d: json test: cannot load \"" + folder.file("garbage.json") +
             "\": JSON parse error at offset 12: Invalid value.\n"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        rapidjson::Document document;
        testing::internal::CaptureStderr();
        EXPECT_EQ(readJsonFile("json test", folder.file(c.name), document, "unread test"),
                  c.outcome);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.line);
        EXPECT_EQ(document.IsObject(), c.outcome == JsonFileRead::kParsed);
    }
    // Without an unread name, the reader's own name leads every line.
    rapidjson::Document document;
    testing::internal::CaptureStderr();
    EXPECT_EQ(readJsonFile("json test", folder.file("empty.json"), document),
              JsonFileRead::kUnread);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: json test: cannot load \"" + folder.file("empty.json") +
                  "\": empty file\n");
}

// A text that does not parse leaves the document null, whatever it held, and names its source.
TEST(JsonFileTest, TextThatDoesNotParseLeavesANullDocument)
{
    rapidjson::Document document;
    document.SetObject();
    const std::string text = "[1, 2";
    testing::internal::CaptureStderr();
    EXPECT_FALSE(parseJsonText("json text test", "inline", text.data(), text.size(), document));
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "Engine2d: json text test: cannot load \"inline\": JSON parse error at offset 5: "
              "Missing a comma or ']' after an array element.\n");
    EXPECT_TRUE(document.IsNull());

    const std::string good = "[1, 2]";
    EXPECT_TRUE(parseJsonText("json text test", "inline", good.data(), good.size(), document));
    EXPECT_EQ(document.Size(), 2u);
}
