#include "extension/sgb/reader/SGBReader.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/platform/SGFileUtils.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBValue.h"
#include "sgbwriter/SgbiWriter.h"
#include "sgbwriter/sample_documents.h"
#include "support/LogLines.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using sgbwriter::Field;
using Kind = sgb::PropertyKind;
using Bytes = std::vector<uint8_t>;

namespace
{

// Makes plain nodes for a few class names and writes every call as one line: "create <class>
// under <parent class>" and "<class>.<name>[! when extra] = <fields>", with a SubDocument
// record's embedded root as "-> <class>".
class RecordingLoader : public SGNodeLoader
{
public:
    SGNode* createNode(const std::string& className, SGNode* parent) override
    {
        const std::vector<std::string> known = {"SGNode", "SGLayer", "SGSprite", "SGBFile"};
        if (std::find(known.begin(), known.end(), className) == known.end())
        {
            return nullptr;
        }
        SGNode* node = SGNode::create();
        classNames[node] = className;
        calls.push_back("create " + className + " under " +
                        (parent != nullptr ? classNames[parent] : std::string("-")));
        return node;
    }

    void applyProperty(SGNode* node, SGNode*, const SGBPropertyRecord& property) override
    {
        std::string line = classNames[node] + "." + property.name + (property.isExtra ? "!" : "") +
                           " =" + fieldsText(property.values.get());
        if (property.kind == Kind::kSubDocument)
        {
            line += property.subDocumentRoot ? " -> " + classNames[property.subDocumentRoot.get()]
                                             : " -> null";
        }
        calls.push_back(line);
    }

    static std::string fieldsText(SGArray* values)
    {
        std::string text;
        for (SGObject* object : *values)
        {
            const auto* value = static_cast<SGBValue*>(object);
            switch (value->getType())
            {
            case SGBValue::Type::kInt:
                text += " " + std::to_string(value->getIntValue());
                break;
            case SGBValue::Type::kFloat:
                text += " " + std::to_string(value->getFloatValue()).substr(0, 4);
                break;
            case SGBValue::Type::kBool:
                text += value->getBoolValue() ? " true" : " false";
                break;
            case SGBValue::Type::kUnsignedChar:
                text += " b" + std::to_string(value->getByteValue());
                break;
            case SGBValue::Type::kString:
                text += " '" + value->getStringValue() + "'";
                break;
            }
        }
        return text;
    }

    std::vector<std::string> calls;
    std::map<SGNode*, std::string> classNames;
};

sgbwriter::Property property(Kind kind, const std::string& name, sgbwriter::Fields value,
                             uint8_t platform = 0)
{
    return {static_cast<uint32_t>(kind), name, platform, std::move(value)};
}

sgbwriter::NodeRecord node(const std::string& className,
                           std::vector<sgbwriter::Property> properties = {})
{
    sgbwriter::NodeRecord record;
    record.className = className;
    record.properties = std::move(properties);
    return record;
}

// A layer with a sprite bound to the owner, which holds a node; properties of several kinds,
// one for another platform.
sgbwriter::Document smallTree()
{
    sgbwriter::Document document;
    document.root = node("SGLayer", {property(Kind::kPosition, "position",
                                              {Field::number(50), Field::number(-2.5f),
                                               Field::unsignedInt(4)}),
                                     property(Kind::kFlag, "visible", {Field::flag(false)}, 2),
                                     property(Kind::kInteger, "tag", {Field::signedInt(-7)})});
    sgbwriter::NodeRecord sprite = node(
        "SGSprite", {property(Kind::kColor, "color",
                              {Field::byte(255), Field::byte(128), Field::byte(0)}, 1),
                     property(Kind::kText, "string", {Field::text("Hello")})});
    sprite.assignmentType = 2;
    sprite.assignmentName = "hero";
    sprite.children.push_back(node("SGNode"));
    document.root.children.push_back(sprite);
    return document;
}

// A chain of `depth` plain nodes, each the only child of the one before.
sgbwriter::Document nestedNodes(int depth)
{
    sgbwriter::Document document;
    document.root = node("SGNode");
    for (int level = 1; level < depth; ++level)
    {
        sgbwriter::NodeRecord parent = node("SGNode");
        parent.children.push_back(std::move(document.root));
        document.root = std::move(parent);
    }
    return document;
}

size_t lineCount(const LogLines& log)
{
    const std::string text = log.text();
    return text.empty() ? 0 : std::count(text.begin(), text.end(), '\n') + 1;
}

class SGBReaderTest : public testing::Test
{
protected:
    void SetUp() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
        SGFileUtils::purgeFileUtils();
    }
    void TearDown() override
    {
        reader.reset();
        SGAutoreleasePoolManager::purgeSharedManager();
        SGFileUtils::purgeFileUtils();
    }

    SGNode* loadBytes(const Bytes& bytes)
    {
        Retained<SGData> data = Retained<SGData>::adopt(new SGData(bytes.data(), bytes.size()));
        return reader->loadFromData(data.get());
    }

    RecordingLoader loader;
    Retained<SGBReader> reader = Retained<SGBReader>::adopt(new SGBReader(&loader));
};

} // namespace

TEST_F(SGBReaderTest, ReadsTreeAndHandsPropertiesToTheLoaderInOrder)
{
    SGNode* root = loadBytes(sgbwriter::writeSgbi(smallTree()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(loader.calls, (std::vector<std::string>{
                                "create SGLayer under -",
                                "SGLayer.position = 50.0 -2.5 4",
                                "SGLayer.tag = -7",
                                "create SGSprite under SGLayer",
                                "SGSprite.color = b255 b128 b0",
                                "SGSprite.string = 'Hello'",
                                "create SGNode under SGSprite",
                            }));
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* sprite = static_cast<SGNode*>(root->getChildren()->objectAtIndex(0));
    EXPECT_EQ(loader.classNames[sprite], "SGSprite");
    EXPECT_EQ(sprite->getChildrenCount(), 1u);
    ASSERT_EQ(reader->getNamedNodes().size(), 1u);
    EXPECT_EQ(reader->getNamedNodes()[0].assignmentType, 2u);
    EXPECT_EQ(reader->getNamedNodes()[0].name, "hero");
    EXPECT_EQ(reader->getNamedNodes()[0].node.get(), sprite);
}

TEST_F(SGBReaderTest, ReadsEveryKindSequencesAndTracks)
{
    sgbwriter::Document document = sgbwriter::makeEveryKindDocument();
    document.isScriptControlled = true;
    document.root.controllerName = "MainScene";
    ASSERT_NE(loadBytes(sgbwriter::writeSgbi(document)), nullptr);

    // 28 root properties (the sub-document is missing: no node), none of the child's (its one
    // record is for another platform).
    const std::vector<std::string>& calls = loader.calls;
    ASSERT_EQ(calls.size(), 30u);
    EXPECT_EQ(calls[11], "SGLayer.displayFrame = 'sheet.plist' 'a.png'");
    EXPECT_EQ(calls[15], "SGLayer.startColor = 1.00 0.50 0.00 1.00 0.00 0.10 0.00 0.00");
    EXPECT_EQ(calls[24], "SGLayer.sgbFile = 'part.sgbi' -> null");
    EXPECT_EQ(calls[26], "SGLayer.ccControl = 'onTouch' 1 33");
    EXPECT_EQ(calls[29], "create SGSprite under SGLayer");

    EXPECT_TRUE(reader->isScriptControlled());
    EXPECT_EQ(reader->getDocumentControllerName(), "MainScene");
    EXPECT_EQ(reader->getSequences()->count(), 2u);
    EXPECT_EQ(reader->getKeyframeCallbacks()->count(), 2u);
    EXPECT_EQ(reader->getAutoPlaySequenceId(), 0);

    const std::vector<SGBNodeTrack>& tracks = reader->getNodeTracks();
    ASSERT_EQ(tracks.size(), 9u);
    EXPECT_STREQ(tracks[0].track->getName(), "position");
    ASSERT_EQ(tracks[0].track->getKeyframes()->count(), 2u);
    auto* eased = static_cast<SGBKeyframe*>(tracks[0].track->getKeyframes()->objectAtIndex(1));
    EXPECT_EQ(eased->getTime(), 1.0f);
    EXPECT_EQ(eased->getEasingType(), 2);
    EXPECT_EQ(eased->getEasingParameter(), 2.0f);
    EXPECT_EQ(RecordingLoader::fieldsText(static_cast<SGArray*>(eased->getValue())),
              " 100. 50.0");
    auto* sizeKeyframe =
        static_cast<SGBKeyframe*>(tracks[8].track->getKeyframes()->objectAtIndex(0));
    EXPECT_EQ(static_cast<SGArray*>(sizeKeyframe->getValue())->count(), 0u);
}

TEST_F(SGBReaderTest, ReusedReaderStartsEachLoadEmpty)
{
    sgbwriter::Document other;
    other.root = node("SGNode", {property(Kind::kString, "note", {Field::text("second")})});

    ASSERT_NE(loadBytes(sgbwriter::writeSgbi(sgbwriter::makeEveryKindDocument())), nullptr);
    // A failed load in between leaves nothing behind either.
    EXPECT_EQ(loadBytes({0x69, 0x62, 0x67, 0x73, 0x00}), nullptr);
    loader.calls.clear();
    ASSERT_NE(loadBytes(sgbwriter::writeSgbi(other)), nullptr);

    // The string references resolve against the second document's own table.
    EXPECT_EQ(loader.calls,
              (std::vector<std::string>{"create SGNode under -", "SGNode.note = 'second'"}));
    EXPECT_EQ(reader->getStringTable(), (std::vector<std::string>{"SGNode", "note", "second"}));
    EXPECT_EQ(reader->getSequences()->count(), 0u);
    EXPECT_EQ(reader->getKeyframeCallbacks()->count(), 0u);
    EXPECT_EQ(reader->getAutoPlaySequenceId(), -1);
    EXPECT_TRUE(reader->getNamedNodes().empty());
    EXPECT_TRUE(reader->getNodeTracks().empty());
}

TEST_F(SGBReaderTest, RefusesCorruptDocumentsWithOneLine)
{
    sgbwriter::Document unknownClass = smallTree();
    unknownClass.root.children[0].className = "SGWidget";
    sgbwriter::Document badKind = smallTree();
    badKind.root.properties[0].kind = 40;
    sgbwriter::Document version4 = smallTree();
    version4.version = 4;
    Bytes hugeChildCount = sgbwriter::writeSgbi(sgbwriter::makeMinimalDocument());
    hugeChildCount.back() = 0x00; // the child count becomes a gamma code running past the end
    Bytes wrongMagic = sgbwriter::writeSgbi(smallTree());
    wrongMagic[0] = 'x';

    struct Case { const char* name; Bytes bytes; const char* log; };
    const Case cases[] = {
        {"class without a loader", sgbwriter::writeSgbi(unknownClass),
         "no corresponding node loader for SGWidget"},
        {"property kind 40", sgbwriter::writeSgbi(badKind), "40"},
        {"version 4", sgbwriter::writeSgbi(version4), "Incompatible sgbi file version"},
        {"child count past the end", hugeChildCount, "past the end"},
        {"nodes nested 257 deep", sgbwriter::writeSgbi(nestedNodes(257)),
         "node records nested deeper than 256"},
        {"another magic", wrongMagic, ""},
        {"empty", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_EQ(loadBytes(c.bytes), nullptr);
        EXPECT_EQ(lineCount(log), std::string(c.log).empty() ? 0u : 1u) << log.text();
        EXPECT_TRUE(log.contains(c.log)) << log.text();
    }

    EXPECT_NE(loadBytes(sgbwriter::writeSgbi(nestedNodes(256))), nullptr);

    // Every cut of a valid document is refused, with one line once the magic is there.
    const Bytes whole = sgbwriter::writeSgbi(sgbwriter::makeEveryKindDocument());
    for (size_t size = 0; size < whole.size(); ++size)
    {
        SCOPED_TRACE(size);
        LogLines log;
        ASSERT_EQ(loadBytes(Bytes(whole.begin(), whole.begin() + size)), nullptr);
        ASSERT_EQ(lineCount(log), size < 4 ? 0u : 1u) << log.text();
    }

    LogLines log;
    Retained<SGBReader> withoutLoader = Retained<SGBReader>::adopt(new SGBReader(nullptr));
    const Bytes minimal = sgbwriter::writeSgbi(sgbwriter::makeMinimalDocument());
    Retained<SGData> data = Retained<SGData>::adopt(new SGData(minimal.data(), minimal.size()));
    EXPECT_EQ(withoutLoader->loadFromData(data.get()), nullptr);
    EXPECT_TRUE(log.contains("no corresponding node loader for SGNode")) << log.text();
}

TEST_F(SGBReaderTest, LoadsFilesByName)
{
    TempFolder folder;
    folder.makeFolder("ui");
    folder.write("ui/main.sgbi", sgbwriter::writeSgbi(smallTree()));

    struct Case { std::string name; bool isRead; };
    const Case cases[] = {
        {folder.file("ui/main"), true},
        {folder.file("ui/main.sgbi"), true},
        {folder.file("ui/main.sgbi.sgbi"), false},
        {folder.file("ui/missing"), false},
        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_EQ(reader->load(c.name) != nullptr, c.isRead);
        EXPECT_EQ(log.text(), "");
    }
}

TEST_F(SGBReaderTest, ReadsSubDocumentsThroughAChildReader)
{
    TempFolder folder;
    folder.write("part.sgbi", sgbwriter::writeSgbi(smallTree()));
    folder.write("main.sgbi", sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("part.ccb")));
    folder.write("missing.sgbi",
                 sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("nowhere.sgbi")));
    reader->setSGBRootPath(folder.getPath());

    SGNode* root = reader->load(folder.file("main"));
    ASSERT_NE(root, nullptr);
    // The extension is replaced; the sub-document's nodes come from the same loader.
    EXPECT_EQ(loader.calls, (std::vector<std::string>{
                                "create SGNode under -",
                                "create SGBFile under SGNode",
                                "SGBFile.position = 10.0 20.0 0",
                                "create SGLayer under -",
                                "SGLayer.position = 50.0 -2.5 4",
                                "SGLayer.tag = -7",
                                "create SGSprite under SGLayer",
                                "SGSprite.color = b255 b128 b0",
                                "SGSprite.string = 'Hello'",
                                "create SGNode under SGSprite",
                                "SGBFile.sgbFile = 'part.ccb' -> SGLayer",
                                "SGBFile.visible! = false",
                            }));
    // The outer document's lists are its own.
    EXPECT_TRUE(reader->getNamedNodes().empty());

    loader.calls.clear();
    ASSERT_NE(reader->load(folder.file("missing")), nullptr);
    EXPECT_EQ(loader.calls[3], "SGBFile.sgbFile = 'nowhere.sgbi' -> null");
}

TEST_F(SGBReaderTest, RefusesSubDocumentsThatEmbedThemselvesOrFailToDecode)
{
    TempFolder folder;
    folder.write("a.sgbi", sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("b.sgbi")));
    folder.write("b.sgbi", sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("a.sgbi")));
    folder.write("self.sgbi",
                 sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("self.sgbi")));
    Bytes cut = sgbwriter::writeSgbi(smallTree());
    cut.resize(cut.size() - 3);
    folder.write("cut.sgbi", cut);
    folder.write("outer.sgbi",
                 sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("cut.sgbi")));
    reader->setSGBRootPath(folder.getPath());

    struct Case { const char* name; const char* log; };
    const Case cases[] = {
        {"self", "embeds itself"},
        {"a", "b.sgbi: sub-document"},
        {"outer", "cut.sgbi: child node count"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_EQ(reader->load(folder.file(c.name)), nullptr);
        EXPECT_EQ(lineCount(log), 1u) << log.text();
        EXPECT_TRUE(log.contains(c.log)) << log.text();
    }
}
