/*
 * Feeds XML to SGSAXParser from memory and from files and compares the callbacks its delegator
 * receives. The recording delegator turns callbacks into lines of text, so order, names,
 * attributes and decoded text are checked in one comparison. A document that fails must give no
 * callbacks at all, even when its beginning is well formed.
 */
#include "core/xml/SGSAXParser.h"

#include "core/xml/SGSAXDelegator.h"
#include "lib/engine2d/core/support/ScratchFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine2d::SGSAXParser;
using engine2d_test::ScratchFile;

namespace
{

// Writes each event as one line: "<name a=1 b=2>", "text 'x' 1", "</name>".
class RecordingDelegator : public engine2d::SGSAXDelegator
{
public:
    void startElement(SGSAXParser* parser, const char* name, const char** attributes) override
    {
        EXPECT_EQ(parser, expectedParser);
        std::string line = std::string("<") + name;
        int count = 0;
        // Names and values alternate and a null pointer ends the array, so the loop goes two
        // entries at a time and tests the name.
        for (; attributes[count] != nullptr; count += 2)
        {
            line += std::string(" ") + attributes[count] + "=" + attributes[count + 1];
        }
        events.push_back(line + ">");
    }

    void endElement(SGSAXParser* parser, const char* name) override
    {
        events.push_back(std::string("</") + name + ">");
    }

    void textHandler(SGSAXParser* parser, const char* text, int length) override
    {
        // The string is built from pointer and length, so the record holds just the bytes that the
        // callback announces.
        events.push_back("text '" + std::string(text, static_cast<size_t>(length)) + "' " +
                         std::to_string(length));
    }

    SGSAXParser* expectedParser = nullptr;
    std::vector<std::string> events;
};

// The parser keeps a pointer to the delegator beside it and the delegator one to the parser, so a
// fixture must stay where it was built and not be copied.
struct ParserFixture
{
    ParserFixture()
    {
        EXPECT_TRUE(parser.init("UTF-8"));
        parser.setDelegator(&delegator);
        delegator.expectedParser = &parser;
    }

    bool parse(const std::string& xml)
    {
        return parser.parse(xml.data(), xml.size());
    }

    SGSAXParser parser;
    RecordingDelegator delegator;
};

} // namespace

TEST(SGSAXParser, ReplaysElementsAttributesAndTextInDocumentOrder)
{
    ParserFixture f;
    // The declaration and the comment give no events, and the self-closing layer gives a start and
    // an end. Entities arrive decoded and CDATA as plain text. Lengths count bytes: "x < y " is 6
    // and the accented letter takes 2 in UTF-8, which makes 8.
    const std::string xml = "<?xml version=\"1.0\"?>\n"
                            "<!-- a map -->\n"
                            "<map version=\"1.0\" width=\"2\">"
                            "<layer name=\"a &amp; b\"/>"
                            "<data>x &lt; y \xC3\xA9</data>"
                            "<code><![CDATA[<raw> & ]]></code>"
                            "</map>";
    ASSERT_TRUE(f.parse(xml));
    const std::vector<std::string> expected = {
        "<map version=1.0 width=2>",
        "<layer name=a & b>",
        "</layer>",
        "<data>",
        "text 'x < y \xC3\xA9' 8",
        "</data>",
        "<code>",
        "text '<raw> & ' 8",
        "</code>",
        "</map>",
    };
    EXPECT_EQ(f.delegator.events, expected);
}

TEST(SGSAXParser, AttributeArrayEndsWithNull)
{
    struct CountingDelegator : engine2d::SGSAXDelegator
    {
        void startElement(SGSAXParser*, const char*, const char** attributes) override
        {
            int count = 0;
            while (attributes[count] != nullptr)
            {
                ++count;
            }
            counts.push_back(count);
        }
        void endElement(SGSAXParser*, const char*) override
        {
        }
        void textHandler(SGSAXParser*, const char*, int) override
        {
        }
        std::vector<int> counts;
    } delegator;
    SGSAXParser parser;
    parser.setDelegator(&delegator);
    const std::string xml = "<a x=\"1\" y=\"2\"><b/></a>";
    ASSERT_TRUE(parser.parse(xml.data(), xml.size()));
    // Two attributes fill four entries before the null. An element without attributes still gets
    // an array, with the null as its first entry.
    EXPECT_EQ(delegator.counts, (std::vector<int>{4, 0}));
}

TEST(SGSAXParser, MalformedDocumentsFailWithoutEvents)
{
    std::string deep;
    for (int i = 0; i < 1000; ++i)
    {
        deep += "<a>";
    }
    // The first case opens two elements before the wrong end tag, yet no start event may come out:
    // errors have to be found before anything is replayed.
    const char* cases[] = {
        "<map><layer></map>", "<map>", "<map attr=\"1></map>", "not xml at all <", "",
    };
    for (const char* xml : cases)
    {
        SCOPED_TRACE(xml);
        // A new fixture for each document, so events of one case cannot show up in another.
        ParserFixture f;
        EXPECT_FALSE(f.parse(xml));
        EXPECT_TRUE(f.delegator.events.empty());
    }
    ParserFixture f;
    EXPECT_FALSE(f.parse(deep)) << "nesting deeper than the parser allows";
    // A null buffer is refused even though the given size is not zero.
    EXPECT_FALSE(f.parser.parse(nullptr, 10));
    EXPECT_TRUE(f.delegator.events.empty());
}

TEST(SGSAXParser, ParsesFiles)
{
    ParserFixture f;
    ScratchFile file("<map><layer/></map>", ".xml");
    EXPECT_TRUE(f.parser.parseFile(file.path()));
    // Start and end of map and of layer: the self-closing element counts twice.
    EXPECT_EQ(f.delegator.events.size(), 4u);

    ParserFixture g;
    ScratchFile empty("", ".xml");
    // A file that exists but is empty fails just like a path that does not exist.
    EXPECT_FALSE(g.parser.parseFile(empty.path()));
    EXPECT_FALSE(g.parser.parseFile("/nonexistent/engine2d/map.tmx"));
    EXPECT_TRUE(g.delegator.events.empty());
}

TEST(SGSAXParser, ParsesWithoutDelegator)
{
    SGSAXParser parser;
    const std::string xml = "<a><b>text</b></a>";
    // No delegator and no call of init: the text is still checked, and the result tells whether it
    // is well formed.
    EXPECT_TRUE(parser.parse(xml.data(), xml.size()));
}
