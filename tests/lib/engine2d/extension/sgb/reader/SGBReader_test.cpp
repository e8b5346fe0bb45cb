/*
 * Tests how SGBReader turns sgbi bytes into a node tree, binds names and callbacks, and refuses
 * damaged input. The tests build sgbwriter documents, encode them with writeSgbi and load them
 * from memory through loadBytes or from a TempFolder through load. BindingLog objects act as
 * owner, root node and the reader's fallback, and append to one shared list, so the order of calls
 * across them can be compared. The fixture makes a fresh reader and loader library for each test,
 * and the reader must go before the base fixture takes down the director.
 */
#include "lib/engine2d/core/sprite_nodes/sprite_scene_fixture.h"

#include "extension/sgb/reader/SGBReader.h"

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/color_layers/SGLayerColor.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/layers/SGLayer.h"
#include "core/menu_nodes/SGMenuItemImage.h"
#include "extension/controls/SGControl.h"
#include "extension/sgb/loaders/SGControlLoader.h"
#include "extension/sgb/loaders/SGMenuItemLoader.h"
#include "extension/sgb/values/SGBFile.h"
#include "sgbwriter/SgbiWriter.h"
#include "sgbwriter/sample_documents.h"
#include "support/LogLines.h"
#include "support/TempFolder.h"
#include "support/geometry_printing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using sgbwriter::Field;
using Kind = sgb::PropertyKind;
using Bytes = std::vector<uint8_t>;

namespace
{

// Percent values in a document's root resolve against this size. The sides differ so that swapped
// axes show: 50 percent is 240 of the width but 160 of the height.
const SGSize kParentSize(480, 320);

// Writes every binding call it gets as one line into `calls`, and takes what `accepts` allows.
struct BindingLog : SGBMemberVariableAssigner, SGBSelectorResolver, SGNodeLoaderListener
{
    // The log is held by reference and not owned, so the vector passed here must outlive this
    // object.
    BindingLog(std::string who, std::vector<std::string>& log) : name(std::move(who)), calls(log)
    {
    }

    bool assignMemberVariable(SGObject*, const char* member, SGNode*) override
    {
        calls.push_back(name + " member " + member);
        return accepts(member);
    }
    bool assignCustomProperty(SGObject*, const char* property, SGBValue* value) override
    {
        // The value's type goes into the line as a number, so a test can tell an integer property
        // (type 0) from a string one (type 4).
        calls.push_back(name + " custom " + property + " type " +
                        std::to_string(static_cast<int>(value->getType())));
        return accepts(property);
    }
    SEL_MenuHandler resolveMenuItemSelector(SGObject*, const char* callback) override
    {
        // The name is logged even when the answer is null. A handler comes back only for
        // "onPress", and only where menuHandler was set, as Owner does; the reader's fallback
        // leaves it null and so resolves nothing.
        calls.push_back(name + " menu " + callback);
        return std::string(callback) == "onPress" ? menuHandler : nullptr;
    }
    SEL_CallFuncN resolveCallFuncSelector(SGObject*, const char*) override
    {
        return nullptr;
    }
    SEL_ControlHandler resolveControlSelector(SGObject*, const char* callback) override
    {
        calls.push_back(name + " control " + callback);
        return std::string(callback) == "onTouch" ? controlHandler : nullptr;
    }
    void nodeLoaded(SGNode* node, SGNodeLoader*) override
    {
        calls.push_back(name + " loaded tag " + std::to_string(node->getTag()));
    }

    bool accepts(const std::string& what) const
    {
        // What is not listed in `refused` is accepted. With an empty list the first assigner asked
        // ends the search, and the reader's assigner is not reached.
        return std::find(refused.begin(), refused.end(), what) == refused.end();
    }

    std::string name;
    std::vector<std::string>& calls;
    std::vector<std::string> refused;
    SEL_MenuHandler menuHandler = nullptr;
    SEL_ControlHandler controlHandler = nullptr;
};

// An owner whose handlers count their calls.
class Owner : public SGObject, public BindingLog
{
public:
    explicit Owner(std::vector<std::string>& log) : BindingLog("owner", log)
    {
        // The cast turns a pointer to an Owner method into a pointer to an SGObject method. That
        // is valid because Owner derives from SGObject, but the handler may then be called only on
        // an Owner.
        menuHandler = static_cast<SEL_MenuHandler>(&Owner::onPress);
        controlHandler = static_cast<SEL_ControlHandler>(&Owner::onTouch);
    }
    void onPress(SGObject*)
    {
        ++pressCount;
    }
    void onTouch(SGObject*, int events)
    {
        // Kept in order of arrival with one entry per call, so a test sees both which events came
        // and that they came singly.
        touchEvents.push_back(events);
    }

    int pressCount = 0;
    std::vector<int> touchEvents;
};

// A node that binds its own custom properties and hears of its own loading.
class BindingNode : public SGNode, public BindingLog
{
public:
    explicit BindingNode(std::vector<std::string>& log) : BindingLog("node", log)
    {
        // Declining "note" sends that one custom property on to the reader's assigner, while
        // others stop at this node.
        refused = {"note"};
        // createNode returns the node straight from new, so the constructor itself initialises it
        // and hands its first reference to the autorelease pool.
        init();
        autorelease();
    }
};

class BindingNodeLoader : public SGNodeLoader
{
public:
    explicit BindingNodeLoader(std::vector<std::string>& log) : m_log(log)
    {
        // Gives up the creating reference at once, so the library that registers the loader has to
        // keep it alive.
        autorelease();
    }

protected:
    SGNode* createNode(SGNode*, SGBReader*) override
    {
        return new BindingNode(m_log);
    }

private:
    // The fixture's list, handed to each node this loader makes; it must outlive the loader and
    // those nodes.
    std::vector<std::string>& m_log;
};

// Plain controls, which draw nothing.
class ControlLoader : public SGControlLoader
{
protected:
    SGNode* createNode(SGNode*, SGBReader*) override
    {
        return SGControl::create();
    }
};

// `platform` limits a record to a platform. In these tests records with 0 and 1 are applied, and a
// record with 2 is passed over.
sgbwriter::Property property(Kind kind, const std::string& name, sgbwriter::Fields value,
                             uint8_t platform = 0)
{
    return {static_cast<uint32_t>(kind), name, platform, std::move(value)};
}

// Tags identify nodes in the call log, where a node without one appears as -1.
sgbwriter::Property tag(int value)
{
    return property(Kind::kInteger, "tag", {Field::signedInt(value)});
}

sgbwriter::NodeRecord node(const std::string& className,
                           std::vector<sgbwriter::Property> properties = {})
{
    sgbwriter::NodeRecord record;
    record.className = className;
    record.properties = std::move(properties);
    return record;
}

// `type` chooses the target of the binding: 1 is the document's root node and 2 the owner, while 3
// has no target and binds nothing. The record is taken by value, so calls can wrap node() in
// place.
sgbwriter::NodeRecord bound(sgbwriter::NodeRecord record, uint32_t type, const std::string& name)
{
    record.assignmentType = type;
    record.assignmentName = name;
    return record;
}

// A layer placed by percent, with a record for another platform, over a colour layer with a
// plain node below it.
sgbwriter::Document smallTree()
{
    sgbwriter::Document document;
    // Type 4 reads both numbers as percent of the parent size: 50 and -2.5 of 480 × 320 give (240,
    // -8).
    document.root =
        node("SGLayer", {property(Kind::kPosition, "position",
                                  {Field::number(50), Field::number(-2.5f), Field::unsignedInt(4)}),
                         property(Kind::kFlag, "visible", {Field::flag(false)}, 2), tag(-7)});
    sgbwriter::NodeRecord colour = node(
        "SGLayerColor",
        {property(Kind::kColor, "color", {Field::byte(255), Field::byte(128), Field::byte(0)}, 1)});
    colour.children.push_back(node("SGNode"));
    document.root.children.push_back(colour);
    return document;
}

// A chain of `depth` plain nodes, each the only child of the one before.
sgbwriter::Document nestedNodes(int depth)
{
    // Built from the innermost node outwards: each pass puts the tree so far under a new parent.
    // Depth 1 skips the loop and gives the root alone; depth 257 makes 256 passes and so 257
    // nested records.
    sgbwriter::Document document;
    document.root = node("SGNode");
    for (int level = 1; level < depth; ++level)
    {
        sgbwriter::NodeRecord parent = node("SGNode");
        // The old root is moved from here and must not be read again until the next line assigns
        // the new one.
        parent.children.push_back(std::move(document.root));
        document.root = std::move(parent);
    }
    return document;
}

// The log lines that contain the part.
size_t countLines(const LogLines& log, const std::string& part)
{
    // A line counts once however often it holds the part, so the result is a number of messages
    // and not of matches.
    size_t count = 0;
    std::istringstream lines(log.text());
    for (std::string line; std::getline(lines, line);)
    {
        count += line.find(part) != std::string::npos ? 1 : 0;
    }
    return count;
}

std::vector<std::string> texts(SGArray* array)
{
    std::vector<std::string> result;
    for (SGObject* object : *array)
    {
        // The cast is unchecked, so the array must hold nothing but strings.
        result.push_back(static_cast<SGString*>(object)->getCString());
    }
    return result;
}

std::vector<int> integers(SGArray* array)
{
    std::vector<int> result;
    for (SGObject* object : *array)
    {
        // Unchecked as in texts: the array must hold nothing but SGInteger objects.
        result.push_back(static_cast<SGInteger*>(object)->getValue());
    }
    return result;
}

// The index must lie below the child count, and a node without children may not be passed.
SGNode* childAt(SGNode* node, unsigned int index)
{
    return static_cast<SGNode*>(node->getChildren()->objectAtIndex(index));
}

// Layers need a director, so documents are read beside one.
class SGBReaderTest : public engine2d_test::SpriteSceneTest
{
protected:
    void SetUp() override
    {
        SpriteSceneTest::SetUp();
        // The file utilities are shared by the process. Purging them on both sides of a test keeps
        // what one test did there out of the next.
        SGFileUtils::purgeFileUtils();
        // BindingNodeLoader autoreleases itself, while ControlLoader leaves that to its creator
        // below. Both are registered under class names of their own, next to the default loaders.
        library->registerLoader("BindingNode", new BindingNodeLoader(calls));
        auto* control = new ControlLoader();
        control->autorelease();
        library->registerLoader("TestControl", control);
        library->registerDefaultLoaders();
    }
    void TearDown() override
    {
        // Done here and not left to the destructors, which run after TearDown: releasing the
        // reader can destroy nodes and managers, and that should happen while the director still
        // exists. The reader goes before the library it was given.
        reader.reset();
        library.reset();
        SpriteSceneTest::TearDown();
        SGFileUtils::purgeFileUtils();
    }

    // Returns null when the document is refused. A returned node belongs to the autorelease pool,
    // so a test that needs it after the pool is popped must retain it. No file name is involved,
    // and messages call the source "data".
    SGNode* loadBytes(const Bytes& bytes, SGObject* owner = nullptr)
    {
        Retained<SGData> data = Retained<SGData>::adopt(new SGData(bytes.data(), bytes.size()));
        return reader->loadFromData(data.get(), owner, kParentSize);
    }

    // Members are built in this order and destroyed in reverse. `fallback` refers to `calls`, and
    // `reader` is given plain pointers to `fallback`, so the order of the declarations must stay.
    std::vector<std::string> calls;
    BindingLog fallback{"reader", calls};
    Retained<SGNodeLoaderLibrary> library{SGNodeLoaderLibrary::library()};
    // One object serves as assigner, resolver and listener, the three places the reader turns to
    // when the target itself declines or gives no answer.
    Retained<SGBReader> reader =
        Retained<SGBReader>::adopt(new SGBReader(library.get(), &fallback, &fallback, &fallback));
};

} // namespace

// Loads smallTree without an owner and checks node types, property values and load notifications.
// The empty log shows that its classes found loaders and that no property was reported as
// unexpected.
TEST_F(SGBReaderTest, ReadsTreesThroughTheRegisteredLoaders)
{
    LogLines log;
    SGNode* root = loadBytes(sgbwriter::writeSgbi(smallTree()));
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.text(), "");

    ASSERT_NE(dynamic_cast<SGLayer*>(root), nullptr);
    // Percent of the parent size; the record for another platform is not applied.
    EXPECT_EQ(root->getPosition(), SGPoint(240, -8));
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(root->getTag(), -7);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* colour = dynamic_cast<SGLayerColor*>(childAt(root, 0));
    ASSERT_NE(colour, nullptr);
    // This record is marked for platform 1 and is applied, unlike the root's "visible" record for
    // platform 2.
    EXPECT_EQ(colour->getColor().g, 128);
    EXPECT_EQ(colour->getChildrenCount(), 1u);

    // Only the document root holds the document's animation manager.
    EXPECT_EQ(root->getUserObject(), reader->getAnimationManager());
    EXPECT_EQ(reader->getAnimationManager()->getRootNode(), root);
    EXPECT_EQ(colour->getUserObject(), nullptr);
    // smallTree has no sequences, so there is none to start by itself and the id is -1.
    EXPECT_EQ(reader->getAnimationManager()->getAutoPlaySequenceId(), -1);
    EXPECT_EQ(reader->getAnimationManager()->getSequences()->count(), 0u);
    // Every node but the listener-less plain ones reaches the reader's listener, children first.
    EXPECT_EQ(calls, (std::vector<std::string>{"reader loaded tag -1", "reader loaded tag -1",
                                               "reader loaded tag -7"}));
}

// Loads a rich document, then a refused one, then a plain one through the same reader, and checks
// that the third shows nothing of the first two. The counts after the first load matter: without
// them the later zeros would prove nothing.
TEST_F(SGBReaderTest, ReusedReaderStartsEachLoadEmpty)
{
    sgbwriter::Document first = sgbwriter::makeEveryKindDocument();
    first.isScriptControlled = true;
    first.root.children[0].className = "SGNode";
    // The root's control callback goes to the owner: the manager would hold the root that
    // holds it.
    for (sgbwriter::Property& record : first.root.properties)
    {
        if (record.kind == static_cast<uint32_t>(Kind::kControlCallback))
        {
            // The fields of a control callback are its name, its target and its events; target 2
            // is the owner.
            record.value[1] = Field::unsignedInt(2);
        }
    }
    sgbwriter::Document second;
    second.root = node("SGNode", {property(Kind::kString, "note", {Field::text("second")})});

    ASSERT_NE(loadBytes(sgbwriter::writeSgbi(first)), nullptr);
    // After the later loads this pointer is only compared and not followed.
    SGBAnimationManager* firstManager = reader->getAnimationManager();
    EXPECT_EQ(firstManager->getSequences()->count(), 2u);
    EXPECT_EQ(firstManager->getKeyframeCallbacks()->count(), 2u);
    EXPECT_EQ(reader->getNodesWithAnimationManagers()->count(), 1u);
    // A failed load in between leaves nothing behind either.
    EXPECT_EQ(loadBytes({0x69, 0x62, 0x67, 0x73, 0x00}), nullptr);
    ASSERT_NE(loadBytes(sgbwriter::writeSgbi(second)), nullptr);

    // The string references resolve against the second document's own table.
    EXPECT_EQ(reader->getStringTable(), (std::vector<std::string>{"SGNode", "note", "second"}));
    EXPECT_NE(reader->getAnimationManager(), firstManager);
    EXPECT_EQ(reader->getAnimationManager()->getSequences()->count(), 0u);
    EXPECT_EQ(reader->getAnimationManager()->getKeyframeCallbacks()->count(), 0u);
    // The first document set this flag and the second does not, so the load itself has to clear
    // it.
    EXPECT_FALSE(reader->isScriptControlled());
    EXPECT_EQ(reader->getNodesWithAnimationManagers()->count(), 0u);
    EXPECT_EQ(reader->getOwnerCallbackNames()->count(), 0u);
}

// Feeds the reader one broken document per case and expects null with a fitting message. Cases
// such as the bad kinds start from smallTree, which loads without a message as it stands, and
// change one thing, so the message can be tied to that change.
TEST_F(SGBReaderTest, RefusesCorruptDocumentsWithOneLine)
{
    sgbwriter::Document unknownClass = smallTree();
    unknownClass.root.children[0].className = "SGWidget";
    sgbwriter::Document abstractClass = smallTree();
    abstractClass.root.children[0].className = "SGMenuItem";
    // This loader is found but makes no node, so the load fails one step later than for
    // "SGWidget", yet with the same message.
    library->registerLoader("SGMenuItem", SGMenuItemLoader::loader());
    sgbwriter::Document badKind = smallTree();
    badKind.root.properties[0].kind = 40;
    sgbwriter::Document badTrackKind = smallTree();
    // One track with an empty keyframe list: its kind alone has to be refused, before a keyframe
    // value is decoded.
    badTrackKind.root.animations = {{0, {{"position", 31, {}}}}};
    sgbwriter::Document version4 = smallTree();
    version4.version = 4;
    Bytes hugeChildCount = sgbwriter::writeSgbi(sgbwriter::makeMinimalDocument());
    hugeChildCount.back() = 0x00; // the child count becomes a gamma code running past the end
    Bytes wrongMagic = sgbwriter::writeSgbi(smallTree());
    wrongMagic[0] = 'x';

    struct Case
    {
        const char* name;
        Bytes bytes;
        // A part of the expected message; an empty text means that nothing may be logged.
        const char* log;
    };
    const Case cases[] = {
        {"class without a loader", sgbwriter::writeSgbi(unknownClass),
         "no corresponding node loader for SGWidget"},
        {"loader without a node", sgbwriter::writeSgbi(abstractClass),
         "no corresponding node loader for SGMenuItem"},
        {"property kind 40", sgbwriter::writeSgbi(badKind), "kind 40"},
        {"track kind 31", sgbwriter::writeSgbi(badTrackKind), "kind 31"},
        {"version 4", sgbwriter::writeSgbi(version4), "Incompatible sgbi file version"},
        {"child count past the end", hugeChildCount, "past the end"},
        {"nodes nested 257 deep", sgbwriter::writeSgbi(nestedNodes(257)),
         "node records nested deeper than 256"},
        {"another magic", wrongMagic,
         "cannot load \"data\": not a StageBuilder document: wrong magic"},
        {"empty", {}, ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_EQ(loadBytes(c.bytes), nullptr);
        // Both sides must agree, so silence is expected exactly for the empty input. The
        // `contains` check below could not show this, since an empty text is found in any log.
        EXPECT_EQ(log.text().empty(), std::string(c.log).empty()) << log.text();
        // At most one and not exactly one, because some expected messages, such as the one for the
        // wrong magic, do not contain "sgbi".
        EXPECT_LE(countLines(log, "sgbi"), 1u) << log.text();
        EXPECT_TRUE(log.contains(c.log)) << log.text();
    }

    // The deepest nesting that is allowed: 256 records load, while the case above with 257 is
    // refused.
    EXPECT_NE(loadBytes(sgbwriter::writeSgbi(nestedNodes(256))), nullptr);

    // Every cut of a valid document is refused, with one decoding line once the magic is there
    // (the loaders log the unexpected names of the every-kind records besides).
    sgbwriter::Document everyKind = sgbwriter::makeEveryKindDocument();
    everyKind.root.children[0].className = "SGNode";
    const Bytes whole = sgbwriter::writeSgbi(everyKind);
    // Tries each proper prefix, from no bytes up to one byte short of the whole. Below 4 bytes the
    // magic is incomplete, so no decoding line is expected. The ASSERT checks end the test at the
    // first bad size instead of reporting the later ones as well.
    for (size_t size = 0; size < whole.size(); ++size)
    {
        SCOPED_TRACE(size);
        LogLines log;
        ASSERT_EQ(loadBytes(Bytes(whole.begin(), whole.begin() + size)), nullptr);
        ASSERT_EQ(countLines(log, "sgbi data:"), size < 4 ? 0u : 1u) << log.text();
    }

    LogLines log;
    // A reader made without a library finds no loader for any class, so even the minimal document
    // gives null and the usual message.
    Retained<SGBReader> withoutLibrary = Retained<SGBReader>::adopt(new SGBReader());
    const Bytes minimal = sgbwriter::writeSgbi(sgbwriter::makeMinimalDocument());
    Retained<SGData> data = Retained<SGData>::adopt(new SGData(minimal.data(), minimal.size()));
    EXPECT_EQ(withoutLibrary->loadFromData(data.get(), nullptr, kParentSize), nullptr);
    EXPECT_TRUE(log.contains("no corresponding node loader for SGNode")) << log.text();
}

// Four tracks are written and three are skipped. To be played, a track must have the kind its
// property is played as, a base value of that same form, and a node that can show it; of the four,
// "opacity" alone meets this.
TEST_F(SGBReaderTest, SkipsAnimatedPropertiesOfAnotherForm)
{
    sgbwriter::Document document;
    // The "rotation" record is a Position. Its track below has the right kind, so this base value
    // is what gets the track skipped.
    document.root = node("SGLayerColor",
                         {property(Kind::kByte, "opacity", {Field::byte(90)}),
                          property(Kind::kPosition, "rotation",
                                   {Field::number(1), Field::number(2), Field::unsignedInt(0)})});
    using F = Field;
    // The messages checked below give the numbers: position is played as kind 0 and its track has
    // kind 7, rotation is played as kind 5 and its base value has kind 0. The displayFrame track
    // sits on a colour layer, which is no sprite.
    document.root.animations = {
        {0,
         {{"opacity", static_cast<uint32_t>(Kind::kByte), {{0, 1, 0, {F::byte(10)}}}},
          {"rotation", static_cast<uint32_t>(Kind::kDegrees), {{0, 1, 0, {F::number(5)}}}},
          {"position", static_cast<uint32_t>(Kind::kFloat), {{0, 1, 0, {}}}},
          {"displayFrame",
           static_cast<uint32_t>(Kind::kSpriteFrame),
           {{0, 1, 0, {F::text(""), F::text("")}}}}}}};

    LogLines log;
    SGNode* root = loadBytes(sgbwriter::writeSgbi(document));
    // A skipped track is reported but does not fail the load.
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(countLines(log, "SGBReader: animated property"), 3u) << log.text();
    EXPECT_TRUE(log.contains("'position' of kind 7 skipped: it is played as kind 0"));
    EXPECT_TRUE(log.contains("'displayFrame' skipped: the node is no sprite"));
    // The base value of "rotation" came from a Position record.
    EXPECT_TRUE(log.contains("'rotation' of kind 0 skipped: it is played as kind 5"));
    // The record itself is still read and applied as its kind says.
    EXPECT_EQ(root->getOpacity(), 90);
    EXPECT_TRUE(log.contains("Unexpected property: 'rotation'!"));
}

// Covers file names with and without the suffix, missing and empty names, and then the static path
// helpers.
TEST_F(SGBReaderTest, LoadsFilesByName)
{
    TempFolder folder;
    folder.makeFolder("ui");
    folder.write("ui/main.sgbi", sgbwriter::writeSgbi(smallTree()));

    struct Case
    {
        std::string name;
        bool isRead;
    };
    // The suffix is added where it is lacking, so "ui/main" finds main.sgbi. A name that already
    // ends in it is used as it stands: "main.sgbi.sgbi" must not be cut down to the file that
    // exists.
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
        EXPECT_EQ(reader->load(c.name, nullptr, kParentSize) != nullptr, c.isRead);
        // A file not found is reported; an empty name asks for none.
        EXPECT_EQ(log.text().empty(), c.isRead || c.name.empty()) << log.text();
    }

    EXPECT_TRUE(SGBReader::hasSuffix("a.sgbi", ".sgbi"));
    // The text is shorter than the suffix, so the comparison must not reach back before its start.
    EXPECT_FALSE(SGBReader::hasSuffix("gbi", ".sgbi"));
    EXPECT_EQ(SGBReader::lastPathPart("ui/anims/walk.plist"), "walk.plist");
    // With no slash to split at, the whole text comes back; stripExtension below does the same for
    // a text without a dot.
    EXPECT_EQ(SGBReader::lastPathPart("walk"), "walk");
    EXPECT_EQ(SGBReader::stripExtension("ui/part.ccb"), "ui/part");
    EXPECT_EQ(SGBReader::stripExtension("part"), "part");
}

// Each document that cannot be loaded gives null and one line on standard error naming the
// file and the cause; loading it again adds none.
TEST_F(SGBReaderTest, AFailedLoadNamesTheFileAndTheCauseOnce)
{
    TempFolder folder;
    Bytes wrongMagic = sgbwriter::writeSgbi(smallTree());
    wrongMagic[0] = 'x';
    sgbwriter::Document version4 = smallTree();
    version4.version = 4;
    folder.write("empty.sgbi", {});
    folder.write("damaged.sgbi", wrongMagic);
    folder.write("old.sgbi", sgbwriter::writeSgbi(version4));
    // The names are given without the suffix while the messages show it, so the path reported is
    // that of the file looked for.
    const std::pair<const char*, std::string> cases[] = {
        {"missing", "StageBuilder: cannot load \"" + folder.file("missing.sgbi") + "\": not found"},
        {"empty", "StageBuilder: cannot load \"" + folder.file("empty.sgbi") + "\": empty file"},
        {"damaged", "StageBuilder: cannot load \"" + folder.file("damaged.sgbi") +
                        "\": not a StageBuilder document: wrong magic"},
        {"old", "StageBuilder: cannot load \"" + folder.file("old.sgbi") +
                    "\": WARNING! Incompatible sgbi file version (file: 4 reader: 5)"},
    };
    for (const auto& [name, line] : cases)
    {
        SCOPED_TRACE(name);
        // Captures one load at a time, since gtest allows a single open capture of standard error.
        // The text is compared whole, newline included, so a second line would fail too.
        testing::internal::CaptureStderr();
        EXPECT_EQ(reader->load(folder.file(name), nullptr, kParentSize), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Engine2d: " + line + "\n");
    }
    // A second pass over the four names, not a repeat straight after each first load. Three other
    // failures have followed "missing" by now, so a reader that remembered just the latest failure
    // would log it again.
    for (const char* name : {"missing", "empty", "damaged", "old"})
    {
        SCOPED_TRACE(name);
        testing::internal::CaptureStderr();
        EXPECT_EQ(reader->load(folder.file(name), nullptr, kParentSize), nullptr);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    }
}

TEST_F(SGBReaderTest, PutsSubDocumentsInTheirPlaceholdersPlace)
{
    // The part's root declares "anchorPoint" for embedding documents and sizes itself by percent
    // of its container; its child is a plain node.
    sgbwriter::Document part;
    // The container turns out to be main's root of 200 × 100, so 50 percent gives 100 × 50;
    // against kParentSize it would give 240 × 160.
    part.root = node(
        "SGLayerColor",
        {property(Kind::kSize, "contentSize",
                  {Field::number(50), Field::number(50), Field::unsignedInt(1)}),
         property(Kind::kColor, "color", {Field::byte(10), Field::byte(20), Field::byte(30)})});
    part.root.extraProperties = {
        property(Kind::kPoint, "anchorPoint", {Field::number(0.25f), Field::number(0.25f)})};
    part.root.children.push_back(node("SGNode"));

    sgbwriter::Document main;
    main.root =
        node("SGNode", {property(Kind::kSize, "contentSize",
                                 {Field::number(200), Field::number(100), Field::unsignedInt(0)})});
    // Position, rotation, scale and tag set here are expected on the embedded root; "visible" is
    // not. The sub-document is called part.ccb while the file on disk is part.sgbi, so the reader
    // has to exchange the extension.
    sgbwriter::NodeRecord placeholder =
        node("SGBFile", {property(Kind::kPosition, "position",
                                  {Field::number(10), Field::number(20), Field::unsignedInt(0)}),
                         property(Kind::kDegrees, "rotation", {Field::number(30)}),
                         property(Kind::kLockedScale, "scale",
                                  {Field::number(2), Field::number(3), Field::unsignedInt(0)}),
                         property(Kind::kFlag, "visible", {Field::flag(false)}), tag(5),
                         property(Kind::kSubDocument, "sgbFile", {Field::text("part.ccb")})});
    // Only the declared property reaches the embedded root.
    placeholder.extraProperties = {
        property(Kind::kPoint, "anchorPoint", {Field::number(1), Field::number(1)}),
        property(Kind::kFloatPair, "skew", {Field::number(9), Field::number(9)})};
    main.root.children.push_back(placeholder);

    TempFolder folder;
    folder.write("part.sgbi", sgbwriter::writeSgbi(part));
    folder.write("main.sgbi", sgbwriter::writeSgbi(main));
    folder.write("missing.sgbi",
                 sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("nowhere.sgbi")));
    // Sub-document names are looked up from this folder, so it must be set before the load.
    reader->setSGBRootPath(folder.getPath());

    SGNode* root = reader->load(folder.file("main"), nullptr, kParentSize);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    auto* embedded = dynamic_cast<SGLayerColor*>(childAt(root, 0));
    // The part's root has taken the SGBFile's place among the children, so the tree gains no extra
    // level.
    ASSERT_NE(embedded, nullptr);
    EXPECT_EQ(embedded->getPosition(), SGPoint(10, 20));
    EXPECT_EQ(embedded->getRotation(), 30.0f);
    EXPECT_EQ(embedded->getScaleX(), 2.0f);
    EXPECT_EQ(embedded->getScaleY(), 3.0f);
    EXPECT_EQ(embedded->getTag(), 5);
    // The placeholder says false, and that value must not reach the embedded root.
    EXPECT_TRUE(embedded->isVisible());
    // The part declares this property with 0.25 and the placeholder gives 1: the placeholder's
    // value wins. "skew" is not declared by the part, so it stays 0 in spite of the 9 that was
    // sent.
    EXPECT_EQ(embedded->getAnchorPoint(), SGPoint(1, 1));
    EXPECT_EQ(embedded->getSkewX(), 0.0f);
    EXPECT_EQ(embedded->getColor().r, 10);
    // Its container was the placeholder's parent.
    EXPECT_EQ(embedded->getContentSize(), SGSize(100, 50));

    // Each document root holds its own manager; no other node holds one.
    auto* embeddedManager = dynamic_cast<SGBAnimationManager*>(embedded->getUserObject());
    ASSERT_NE(embeddedManager, nullptr);
    EXPECT_NE(embeddedManager, reader->getAnimationManager());
    EXPECT_EQ(embeddedManager->getRootNode(), embedded);
    EXPECT_EQ(root->getUserObject(), reader->getAnimationManager());
    EXPECT_EQ(childAt(embedded, 0)->getUserObject(), nullptr);

    // A placeholder whose document is missing stays as a plain node.
    SGNode* withMissing = reader->load(folder.file("missing"), nullptr, kParentSize);
    ASSERT_NE(withMissing, nullptr);
    EXPECT_NE(dynamic_cast<SGBFile*>(childAt(withMissing, 0)), nullptr);
}

// A sub-document that is found but cannot be used fails the whole load, and reading through
// several documents still leaves a single line in the log.
TEST_F(SGBReaderTest, RefusesSubDocumentsThatEmbedThemselvesOrFailToDecode)
{
    TempFolder folder;
    // a embeds b and b embeds a, so the loop shows while b is being read; the message therefore
    // names b.sgbi.
    folder.write("a.sgbi", sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("b.sgbi")));
    folder.write("b.sgbi", sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("a.sgbi")));
    folder.write("self.sgbi", sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("self.sgbi")));
    Bytes cut = sgbwriter::writeSgbi(smallTree());
    // Losing the last three bytes leaves the magic and the start of the document whole, so the
    // failure comes late, at a child count.
    cut.resize(cut.size() - 3);
    folder.write("cut.sgbi", cut);
    folder.write("outer.sgbi", sgbwriter::writeSgbi(sgbwriter::makeEmbeddingDocument("cut.sgbi")));
    reader->setSGBRootPath(folder.getPath());

    struct Case
    {
        const char* name;
        const char* log;
    };
    const Case cases[] = {
        {"self", "embeds itself"},
        {"a", "b.sgbi: sub-document"},
        {"outer", "cut.sgbi: child node count"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogLines log;
        EXPECT_EQ(reader->load(folder.file(c.name), nullptr, kParentSize), nullptr);
        // Exactly one line: the outer document adds no message of its own to the one from the
        // sub-document.
        EXPECT_EQ(countLines(log, "sgbi"), 1u) << log.text();
        EXPECT_TRUE(log.contains(c.log)) << log.text();
    }
}

// Follows one load through the shared call log. The root is a BindingNode, and its children are
// bound to the root, to the owner twice, and to a type without a target. The complete list is
// compared, so an extra, lost or reordered call fails the test.
TEST_F(SGBReaderTest, BindsMembersAndCustomPropertiesOnTheTargetThenTheReader)
{
    sgbwriter::Document document;
    // "level" and "note" are handed out as custom properties, with the value types 0 and 4 that
    // the log shows.
    document.root =
        node("BindingNode", {tag(1), property(Kind::kInteger, "level", {Field::signedInt(3)}),
                             property(Kind::kString, "note", {Field::text("hi")})});
    document.root.children = {bound(node("SGNode", {tag(2)}), 1, "title"),
                              bound(node("SGNode", {tag(3)}), 2, "hero"),
                              bound(node("SGNode", {tag(4)}), 2, "declined"),
                              bound(node("SGNode", {tag(5)}), 3, "nobody")};
    const Bytes bytes = sgbwriter::writeSgbi(document);

    Retained<Owner> owner = Retained<Owner>::adopt(new Owner(calls));
    // With "declined" refused by the owner, the reader's assigner is asked second; "hero" is
    // accepted and stops at the owner.
    owner->refused = {"declined"};
    ASSERT_NE(loadBytes(bytes, owner.get()), nullptr);
    // The node takes its custom properties but the note, which the reader's assigner gets;
    // members go to their target, then to the reader's assigner when the target declines.
    // The node hears of its own loading, the reader's listener of the others.
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "node custom level type 0", "node custom note type 4",
                         "reader custom note type 4", "node member title", "reader loaded tag 2",
                         "owner member hero", "reader loaded tag 3", "owner member declined",
                         "reader member declined", "reader loaded tag 4", "reader loaded tag 5",
                         "node loaded tag 1"}));

    // Type 2 with no owner binds nothing and asks no assigner.
    calls.clear();
    ASSERT_NE(loadBytes(bytes), nullptr);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "reader member hero"), 0);
    // Type 1 works without an owner, because its target is the document's own root.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "node member title"), 1);
}

// Loads callbacks that point at the owner and then triggers them, which shows that the handlers
// are really attached and not merely looked up.
TEST_F(SGBReaderTest, ResolvesCallbacksOnTheirTargets)
{
    sgbwriter::Document document;
    document.root = node("SGMenu");
    // Target 2 in each callback is the owner. The control's third field is its event mask: 33 is 1
    // | 32.
    document.root.children = {
        node("SGMenuItemImage",
             {tag(1), property(Kind::kMenuCallback, "block",
                               {Field::text("onPress"), Field::unsignedInt(2)})}),
        node("SGMenuItemImage",
             {tag(2), property(Kind::kMenuCallback, "block",
                               {Field::text("missing"), Field::unsignedInt(2)})}),
        node("TestControl", {tag(3), property(Kind::kControlCallback, "sgControl",
                                              {Field::text("onTouch"), Field::unsignedInt(2),
                                               Field::unsignedInt(33)})})};

    Retained<Owner> owner = Retained<Owner>::adopt(new Owner(calls));
    LogLines log;
    SGNode* root = loadBytes(sgbwriter::writeSgbi(document), owner.get());
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(log.text(), "");

    // The second item found no handler, so activating it must do nothing and the count stays at 1.
    static_cast<SGMenuItemImage*>(childAt(root, 0))->activate();
    static_cast<SGMenuItemImage*>(childAt(root, 1))->activate();
    EXPECT_EQ(owner->pressCount, 1);
    // An unresolved name was asked of the owner, then of the reader's resolver.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "reader menu missing"), 1);

    // Sends events 1, 2 and 32 to a handler registered for 33. Event 2 is outside the mask and is
    // dropped; the other two arrive as separate calls, lowest first.
    static_cast<SGControl*>(childAt(root, 2))->sendActionsForControlEvents(1 | 2 | 32);
    EXPECT_EQ(owner->touchEvents, (std::vector<int>{1, 32}));
}

// In a script controlled document, outlets and callbacks are collected as names with their nodes
// instead of being assigned or resolved here. Target 1 fills the manager's document lists and
// target 2 the reader's owner lists, while the item with target 0, "skip", appears in neither.
TEST_F(SGBReaderTest, CollectsTheNamesOfScriptControlledDocuments)
{
    sgbwriter::Document document;
    document.isScriptControlled = true;
    document.root = node("SGNode");
    document.root.controllerName = "MainScene";
    document.root.children = {
        bound(node("SGNode", {tag(1)}), 1, "title"), bound(node("SGNode", {tag(2)}), 2, "hero"),
        node("SGMenuItemImage",
             {tag(3), property(Kind::kMenuCallback, "block",
                               {Field::text("onPress"), Field::unsignedInt(1)})}),
        node("TestControl", {tag(4), property(Kind::kControlCallback, "sgControl",
                                              {Field::text("onTouch"), Field::unsignedInt(2),
                                               Field::unsignedInt(33)})}),
        node("SGMenuItemImage", {tag(5), property(Kind::kMenuCallback, "block",
                                                  {Field::text("skip"), Field::unsignedInt(0)})})};

    Retained<Owner> owner = Retained<Owner>::adopt(new Owner(calls));
    SGNode* root = loadBytes(sgbwriter::writeSgbi(document), owner.get());
    ASSERT_NE(root, nullptr);
    SGBAnimationManager* manager = reader->getAnimationManager();

    EXPECT_EQ(manager->getDocumentControllerName(), "MainScene");
    // In this load, entries at the same index of the name, node and event lists belong to one
    // record, so these checks compare index 0 of each.
    EXPECT_EQ(texts(manager->getDocumentOutletNames()), std::vector<std::string>{"title"});
    EXPECT_EQ(manager->getDocumentOutletNodes()->objectAtIndex(0), childAt(root, 0));
    EXPECT_EQ(texts(reader->getOwnerOutletNames()), std::vector<std::string>{"hero"});
    EXPECT_EQ(reader->getOwnerOutletNodes()->objectAtIndex(0), childAt(root, 1));
    EXPECT_EQ(texts(manager->getDocumentCallbackNames()), std::vector<std::string>{"onPress"});
    EXPECT_EQ(manager->getDocumentCallbackNodes()->objectAtIndex(0), childAt(root, 2));
    // A menu record has no event field and is listed with event 1, while the control further down
    // keeps its own mask of 33.
    EXPECT_EQ(integers(manager->getDocumentCallbackControlEvents()), std::vector<int>{1});
    EXPECT_EQ(texts(reader->getOwnerCallbackNames()), std::vector<std::string>{"onTouch"});
    EXPECT_EQ(reader->getOwnerCallbackNodes()->objectAtIndex(0), childAt(root, 3));
    EXPECT_EQ(integers(reader->getOwnerCallbackControlEvents()), std::vector<int>{33});
    EXPECT_EQ(reader->getNodesWithAnimationManagers()->objectAtIndex(0), root);
    EXPECT_EQ(reader->getAnimationManagersForNodes()->objectAtIndex(0), manager);
    // Nothing was bound or resolved natively.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call)
                            {
                                return call.find("member") != std::string::npos ||
                                       call.find("menu") != std::string::npos ||
                                       call.find("control") != std::string::npos;
                            }),
              0);
}

// Loads the same pair of files first without and then with an owner, because that decides whether
// the part's names for the owner reach the outer reader's lists.
TEST_F(SGBReaderTest, CarriesOwnerNamesOfScriptControlledSubDocumentsWithoutOwner)
{
    sgbwriter::Document part;
    part.isScriptControlled = true;
    part.root = node("SGNode");
    part.root.children = {
        bound(node("SGNode", {tag(7)}), 2, "partHero"),
        node("TestControl", {property(Kind::kControlCallback, "sgControl",
                                      {Field::text("onPartTouch"), Field::unsignedInt(2),
                                       Field::unsignedInt(1)})})};
    // The sub-document's placeholder comes before the child bound to "mainHero", so the part's
    // names stand first in the lists.
    sgbwriter::Document main = sgbwriter::makeEmbeddingDocument("part.sgbi");
    main.isScriptControlled = true;
    main.root.children.push_back(bound(node("SGNode"), 2, "mainHero"));

    TempFolder folder;
    folder.write("part.sgbi", sgbwriter::writeSgbi(part));
    folder.write("main.sgbi", sgbwriter::writeSgbi(main));
    reader->setSGBRootPath(folder.getPath());

    ASSERT_NE(reader->load(folder.file("main"), nullptr, kParentSize), nullptr);
    EXPECT_EQ(texts(reader->getOwnerOutletNames()),
              (std::vector<std::string>{"partHero", "mainHero"}));
    EXPECT_EQ(reader->getOwnerOutletNodes()->count(), 2u);
    EXPECT_EQ(texts(reader->getOwnerCallbackNames()), std::vector<std::string>{"onPartTouch"});
    EXPECT_EQ(reader->getOwnerCallbackNodes()->count(), 1u);
    EXPECT_EQ(reader->getOwnerCallbackControlEvents()->count(), 0u);
    // Both document roots are listed with their managers, the embedded one first.
    ASSERT_EQ(reader->getNodesWithAnimationManagers()->count(), 2u);
    // Index 1 belongs to the main document, which is listed after the part it contains.
    EXPECT_EQ(reader->getAnimationManagersForNodes()->objectAtIndex(1),
              reader->getAnimationManager());

    // With an owner, a sub-document's names are its own.
    Retained<Owner> owner = Retained<Owner>::adopt(new Owner(calls));
    ASSERT_NE(reader->load(folder.file("main"), owner.get(), kParentSize), nullptr);
    // The lists start anew with this load: "partHero" from the load before is gone and is not
    // added again.
    EXPECT_EQ(texts(reader->getOwnerOutletNames()), std::vector<std::string>{"mainHero"});
}

TEST_F(SGBReaderTest, ANewReadersManagerPlacesTheRootInTheWindow)
{
    // Needs neither a library nor a load: the manager exists from construction on, with the window
    // as its container.
    Retained<SGBReader> fresh = Retained<SGBReader>::adopt(new SGBReader());
    // Guards the comparison below, which two sizes of zero would pass as well.
    ASSERT_GT(director->getWinSize().width, 0.0f);
    EXPECT_EQ(fresh->getAnimationManager()->getRootContainerSize(), director->getWinSize());
}

// The root holds its document's animation manager, whose outlet and callback lists hold the
// root bound to its own document: the tree lives on with them until a script takes the root
// out of both lists.
TEST_F(SGBReaderTest, ARootBoundToItsOwnDocumentIsHeldByItsLists)
{
    sgbwriter::Document document;
    document.isScriptControlled = true;
    // Target 1 on the root binds the root to itself, once as the outlet "self" and once through
    // the callback "onPress", which puts it into two lists.
    document.root = bound(node("SGMenuItemImage", {property(Kind::kMenuCallback, "block",
                                                            {Field::text("onPress"),
                                                             Field::unsignedInt(1)})}),
                          1, "self");
    document.root.children = {bound(node("SGNode"), 1, "child")};
    // Adds the test's own reference, so that the root outlasts the pool popped below.
    Retained<SGNode> root(loadBytes(sgbwriter::writeSgbi(document)));
    ASSERT_NE(root.get(), nullptr);
    SGBAnimationManager* manager = reader->getAnimationManager();
    EXPECT_EQ(root->getUserObject(), manager);
    ASSERT_EQ(manager->getDocumentOutletNodes()->count(), 2u);
    // The root's own outlet stands before its child's, while load notifications come children
    // first.
    EXPECT_EQ(manager->getDocumentOutletNodes()->objectAtIndex(0), root.get());
    EXPECT_EQ(manager->getDocumentOutletNodes()->objectAtIndex(1), childAt(root.get(), 0));
    EXPECT_EQ(manager->getDocumentCallbackNodes()->objectAtIndex(0), root.get());

    // The reader's list of nodes holds the root too, and the pool still owes it a release. Both
    // have to be gone before the count, which then shows the lasting references alone.
    reader.reset();
    SGAutoreleasePoolManager::sharedManager()->pop();
    EXPECT_EQ(root->retainCount(), 3u) << "the test and the two lists";
    // The manager is reached through a plain pointer and is alive because the root holds it as its
    // user object. Root, manager and lists form a ring of references that does not end by itself,
    // so the root must be taken out of both lists.
    manager->getDocumentOutletNodes()->removeObject(root.get());
    manager->getDocumentCallbackNodes()->removeObject(root.get());
    // With the ring open, the root goes when the test's reference does, and gives up its hold on
    // the manager.
    EXPECT_EQ(root->retainCount(), 1u) << "only the test holds the root";
}
