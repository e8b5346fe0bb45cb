// The SDK facade without a script host: results reach the installed sink, handler ids and
// texts as given.
#include "app/sdk/SdkFacade.h"
#include "app/sdk/SdkResultSink.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Stores what the facade delivers, in order of arrival. Texts are copied into strings, so a result
// can be checked after the pointers passed to the call are gone, and a null text stays distinct
// from an empty one.
struct RecordingSink : SdkResultSink
{
    struct Result
    {
        int handler;
        int code;
        std::vector<std::string> texts; // "<nil>" for a null text
    };

    void onResult(int handler, int code, std::initializer_list<const char*> texts) override
    {
        Result result{handler, code, {}};
        for (const char* text : texts)
        {
            result.texts.push_back(text != nullptr ? text : "<nil>");
        }
        results.push_back(result);
    }

    std::vector<Result> results;
};

class SdkFacadeTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The facade is one object for the whole process, so handlers left by another test are
        // cleared before the sink goes in.
        facade().reset();
        facade().setResultSink(&sink);
    }
    void TearDown() override
    {
        // The sink is a member of the fixture and the facade outlives it, so the pointer is taken
        // back before the fixture is destroyed.
        facade().setResultSink(nullptr);
        facade().reset();
    }
    static SdkFacade& facade()
    {
        return SdkFacade::getInstance();
    }

    RecordingSink sink;
};

} // namespace

TEST_F(SdkFacadeTest, HandsEachResultToItsHandlerThroughTheSink)
{
    facade().setLoginCallBack(4);
    facade().setPaySucceedCallBack(5);
    facade().setPayFailedCallBack(6);
    facade().callLoginCallBack(2, "player");
    facade().callLoginCallBack(1, nullptr);
    facade().callPaySucceedCallBack(0, "paid", "order-1");
    facade().callPayFailedCallBack(2014, "timed out", nullptr);

    // The checks below index into the results, so a missing one has to end the test here.
    ASSERT_EQ(sink.results.size(), 4u);
    EXPECT_EQ(sink.results[0].handler, 4);
    EXPECT_EQ(sink.results[0].texts, std::vector<std::string>{"player"});
    EXPECT_TRUE(sink.results[1].texts.empty()) << "a login without text passes the code alone";
    EXPECT_EQ(sink.results[2].handler, 5);
    EXPECT_EQ(sink.results[2].texts, (std::vector<std::string>{"paid", "order-1"}));
    EXPECT_EQ(sink.results[3].handler, 6);
    EXPECT_EQ(sink.results[3].code, 2014);
    // A payment result keeps a place for its missing order, while a login without text has no text
    // at all.
    EXPECT_EQ(sink.results[3].texts, (std::vector<std::string>{"timed out", "<nil>"}));
}

TEST_F(SdkFacadeTest, DropsResultsWithoutHandlerOrSink)
{
    facade().callLoginCallBack(2, "player");
    EXPECT_TRUE(sink.results.empty()) << "no handler set";

    LogLines log;
    // With a handler set, the missing sink is the one reason left for the drop.
    facade().setLoginCallBack(4);
    facade().setResultSink(nullptr);
    facade().callLoginCallBack(3, "player");
    EXPECT_TRUE(sink.results.empty());
    EXPECT_TRUE(log.contains("sdk: result 3 dropped, no result sink is installed")) << log.text();
}
