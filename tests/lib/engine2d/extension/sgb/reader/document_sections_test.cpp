/*
 * Runs the header, string table and sequence readers over documents that sgbwriter builds in
 * memory, and checks the objects they fill and the lines they log. The readers share one
 * DocumentCursor and must run in file order, since each starts where the previous one stopped. The
 * fixture owns the arrays and the auto-play id that the sequence reader writes to, so a test that
 * reads repeatedly has to clear the arrays between passes.
 */
#include "extension/sgb/reader/document_sections.h"

#include "core/base/Retained.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/base/SGString.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBSequence.h"
#include "sgbwriter/SgbiWriter.h"
#include "sgbwriter/sample_documents.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using namespace engine2d::extension;
using sgb::DocumentCursor;

namespace
{

using Bytes = std::vector<uint8_t>;

class SgbDocumentSectionsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The member arrays exist before this purge runs and survive it because Retained holds
        // them; bare create() results would be left dangling here.
        SGAutoreleasePoolManager::purgeSharedManager();
    }
    void TearDown() override
    {
        SGAutoreleasePoolManager::purgeSharedManager();
    }

    // Reads the header, string table and sequences of `bytes`; true when all three succeed.
    bool readSections(const Bytes& bytes, DocumentCursor& cursor)
    {
        // The name given here is the one quoted in log messages, as in "sgbi doc: ..." below.
        cursor.reset(bytes.data(), bytes.size(), "doc");
        bool isScriptControlled = false;
        if (!sgb::readHeader(cursor, isScriptControlled))
        {
            return false;
        }
        // The table lies between the header and the sequences, so it has to be consumed before the
        // cursor stands at the first sequence.
        cursor.readStringTable();
        return sgb::readSequences(cursor, isScriptControlled, *sequences, *callbacks,
                                  autoPlayId);
    }

    // Takes a plain SGObject so that a keyframe's value can be passed in directly. The casts are
    // unchecked: the argument must be a non-null SGArray holding nothing but SGString.
    std::vector<std::string> texts(SGObject* array)
    {
        std::vector<std::string> result;
        for (SGObject* text : *static_cast<SGArray*>(array))
        {
            result.push_back(static_cast<SGString*>(text)->getCString());
        }
        return result;
    }

    Retained<SGArray> sequences{SGArray::create()};
    Retained<SGArray> callbacks{SGArray::create()};
    // Starts at a value the tests never expect, so finding 0 after a first read proves that the
    // reader wrote it.
    int autoPlayId = 99;
};

} // namespace

TEST_F(SgbDocumentSectionsTest, HeaderAcceptsOnlyVersionFiveDocuments)
{
    const Bytes minimal = sgbwriter::writeSgbi(sgbwriter::makeMinimalDocument());
    sgbwriter::Document scripted = sgbwriter::makeMinimalDocument();
    scripted.isScriptControlled = true;
    // Versions 4 and 6 sit on either side of the accepted 5, so a check for a minimum or a maximum
    // alone would let one of them through.
    sgbwriter::Document version4 = sgbwriter::makeMinimalDocument();
    version4.version = 4;
    sgbwriter::Document version6 = sgbwriter::makeMinimalDocument();
    version6.version = 6;
    Bytes wrongMagic = minimal;
    // Changes only the fourth byte, so a comparison that stopped after three would still accept
    // this document.
    wrongMagic[3] = 's' + 1;

    // The script flag counts only when ok is true, and an empty log text demands that nothing is
    // logged.
    struct Case { const char* name; Bytes bytes; bool ok; bool isScriptControlled; const char* log; };
    const Case cases[] = {
        {"plain", minimal, true, false, ""},
        {"script-controlled", sgbwriter::writeSgbi(scripted), true, true, ""},
        {"empty", {}, false, false, ""},
        {"shorter than the magic",
         {0x69, 0x62, 0x67},
         false,
         false,
         "StageBuilder: cannot load \"doc\": not a StageBuilder document: too short for its magic"},
        {"another magic", wrongMagic, false, false,
         "StageBuilder: cannot load \"doc\": not a StageBuilder document: wrong magic"},
        {"cut after the magic", Bytes(minimal.begin(), minimal.begin() + 4), false, false,
         "sgbi doc: a bit-coded integer runs past the end at byte 4 of 4"},
        {"version 4", sgbwriter::writeSgbi(version4), false, false,
         "WARNING! Incompatible sgbi file version (file: 4 reader: 5)"},
        {"version 6", sgbwriter::writeSgbi(version6), false, false,
         "WARNING! Incompatible sgbi file version (file: 6 reader: 5)"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogLines log;
        DocumentCursor cursor;
        cursor.reset(c.bytes.data(), c.bytes.size(), "doc");
        // Starts as the opposite of the expected flag, so a reader that leaves it untouched fails:
        // "plain" expects false and begins with true.
        bool isScriptControlled = !c.isScriptControlled;
        EXPECT_EQ(sgb::readHeader(cursor, isScriptControlled), c.ok);
        if (c.ok)
        {
            EXPECT_EQ(isScriptControlled, c.isScriptControlled);
        }
        // Comparing emptiness catches an unexpected message in the silent cases, which a search
        // for an empty text could not.
        EXPECT_EQ(log.text().empty(), std::string(c.log).empty()) << log.text();
        EXPECT_TRUE(log.contains(c.log)) << log.text();
    }
}

TEST_F(SgbDocumentSectionsTest, ReadsSequencesWithTheirChannels)
{
    for (bool isScriptControlled : {false, true})
    {
        SCOPED_TRACE(isScriptControlled ? "script-controlled" : "native");
        // The arrays outlive a pass, so they are emptied to keep the count of 2 and the callback
        // list about this pass alone.
        sequences->removeAllObjects();
        callbacks->removeAllObjects();
        sgbwriter::Document document = sgbwriter::makeEveryKindDocument();
        document.isScriptControlled = isScriptControlled;
        const Bytes bytes = sgbwriter::writeSgbi(document);
        DocumentCursor cursor;
        ASSERT_TRUE(readSections(bytes, cursor));
        EXPECT_EQ(autoPlayId, 0);
        // Asserted rather than expected, because the lines below index into the array and
        // dereference what they get.
        ASSERT_EQ(sequences->count(), 2u);

        auto* intro = static_cast<SGBSequence*>(sequences->objectAtIndex(0));
        // Exact float comparison is fine here: 2.5, like 1.0 below, has an exact binary form.
        EXPECT_EQ(intro->getDuration(), 2.5f);
        EXPECT_STREQ(intro->getName(), "intro");
        EXPECT_EQ(intro->getSequenceId(), 0);
        EXPECT_EQ(intro->getChainedSequenceId(), 1);
        ASSERT_NE(intro->getCallbackChannel(), nullptr);
        SGArray* calls = intro->getCallbackChannel()->getKeyframes();
        ASSERT_EQ(calls->count(), 2u);
        auto* second = static_cast<SGBKeyframe*>(calls->objectAtIndex(1));
        EXPECT_EQ(second->getTime(), 2.5f);
        // A callback keyframe carries an array of texts, so even the number arrives as the string
        // "2".
        EXPECT_EQ(texts(second->getValue()), (std::vector<std::string>{"onEnd", "2"}));
        ASSERT_NE(intro->getSoundChannel(), nullptr);
        auto* sound =
            static_cast<SGBKeyframe*>(intro->getSoundChannel()->getKeyframes()->objectAtIndex(0));
        EXPECT_EQ(sound->getTime(), 1.0f);
        // The sound's numbers are texts as well, written with six decimals: -0.5 becomes
        // "-0.500000".
        EXPECT_EQ(texts(sound->getValue()),
                  (std::vector<std::string>{"ping.wav", "1.000000", "-0.500000", "0.750000"}));

        auto* idle = static_cast<SGBSequence*>(sequences->objectAtIndex(1));
        EXPECT_STREQ(idle->getName(), "idle");
        // Here 0 is a real sequence id, that of intro, so -1 is distinct from a chain back to it.
        EXPECT_EQ(idle->getChainedSequenceId(), -1);
        // Both channels come back null rather than empty, so users of a sequence must test for
        // null before asking for keyframes.
        EXPECT_EQ(idle->getCallbackChannel(), nullptr);
        EXPECT_EQ(idle->getSoundChannel(), nullptr);

        // Only a script-controlled document fills the callback list. Each entry joins the
        // keyframe's two texts in reverse order: {"onEnd", "2"} gives "2:onEnd".
        const std::vector<std::string> expectedCallbacks =
            isScriptControlled ? std::vector<std::string>{"1:onHalf", "2:onEnd"}
                               : std::vector<std::string>{};
        EXPECT_EQ(texts(callbacks.get()), expectedCallbacks);
    }
}

TEST_F(SgbDocumentSectionsTest, ADocumentCutAnywhereBeforeTheNodesIsRefused)
{
    const Bytes bytes = sgbwriter::writeSgbi(sgbwriter::makeEveryKindDocument());
    DocumentCursor full;
    ASSERT_TRUE(readSections(bytes, full));
    // The complete read measures where the sequences end. The loop stops one byte short of that,
    // because a prefix of exactly this length holds all three sections.
    const size_t sectionsEnd = full.getByteIndex();
    for (size_t length = 0; length < sectionsEnd; ++length)
    {
        SCOPED_TRACE(length);
        sequences->removeAllObjects();
        // A copy of exactly this length, rather than a smaller size over the full buffer, so a
        // read past the end leaves the vector's contents instead of quietly finding the real
        // bytes.
        const Bytes cut(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        LogLines log;
        DocumentCursor cursor;
        EXPECT_FALSE(readSections(cut, cursor));
        // Even a failed read must leave the cursor within the bytes it was given.
        EXPECT_LE(cursor.getByteIndex(), length);
        // Too short for the magic is no document and says nothing; past it, one line.
        EXPECT_EQ(log.text().empty(), length < 4) << log.text();
        EXPECT_EQ(log.text().find('\n'), std::string::npos) << log.text();
    }
}
