/*
 * Covers the application object, the locale mapping, the cached screen density and the message box
 * queue. What these share is static state: the installed main loop caller, the target platform,
 * the cached density and the pending messages outlive a single test. The tests therefore clear or
 * restore what they touch, before their checks, after them or both.
 */
#include "core/platform/SGApplication.h"

#include "core/device/SGDevice.h"
#include "core/platform/SGMainLoopCaller.h"
#include "core/platform/SGMessageBox.h"
#include "support/DirectorTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d;
using engine2d::test::DirectorTest;
using engine2d::test::RecordingApplication;

namespace
{

class RecordingCaller : public SGMainLoopCaller
{
public:
    void startMainLoop() override
    {
        calls.push_back("start");
    }

    void setAnimationInterval(double seconds) override
    {
        calls.push_back("interval " + std::to_string(seconds));
    }

    std::vector<std::string> calls;
};

// An application whose interval goes to the installed frame driver, as the real one does.
class PlainApplication : public SGApplication
{
public:
    bool onLaunch() override
    {
        return launchAnswer;
    }

    void onEnterBackground() override
    {
    }

    void onEnterForeground() override
    {
    }

    bool launchAnswer = true;
};

TEST(Application, StartsTheFrameDriverOnlyWhenTheLaunchHookAgrees)
{
    RecordingCaller caller;
    // The caller is a local object behind a static setting, so it is taken out again at the end;
    // otherwise later tests would be left with a pointer to a dead object.
    SGApplication::setMainLoopCaller(&caller);
    {
        PlainApplication application;
        EXPECT_EQ(SGApplication::sharedApplication(), &application);
        application.launchAnswer = false;
        EXPECT_EQ(application.launch(), 0);
        EXPECT_TRUE(caller.calls.empty());
        application.launchAnswer = true;
        application.launch();
        application.setAnimationInterval(0.25);
        // The two entries also prove that the refused launch added nothing and the accepted one
        // started the driver once. std::to_string prints six decimals, hence 0.250000.
        EXPECT_EQ(caller.calls, (std::vector<std::string>{"start", "interval 0.250000"}));
        EXPECT_EQ(application.getTargetPlatform(), kTargetIphone);
    }
    EXPECT_EQ(SGApplication::sharedApplication(), nullptr);
    SGApplication::setMainLoopCaller(nullptr);
}

TEST(Application, MapsLocalesToLanguageCodes)
{
    struct Case
    {
        const char* locale;
        int language;
    };
    // For Chinese the region or script decides: TW, HK and Hant give the traditional code, CN or
    // no region the other. Encoding and "@" suffixes do not matter, and a language without a code,
    // such as sv, falls back to English.
    const Case cases[] = {
        {"en_US.UTF-8", kLanguageEnglish},
        {"zh_CN.UTF-8", kLanguageChinese},
        {"zh_TW.UTF-8", kLanguageChineseTW},
        {"zh_HK", kLanguageChineseTW},
        {"zh-Hant-TW", kLanguageChineseTW},
        {"zh", kLanguageChinese},
        {"nl_NL", 6},
        {"de_DE@euro", kLanguageGerman},
        {"pt_BR", kLanguagePortuguese},
        {"ar_EG", kLanguageArabic},
        {"sv_SE", kLanguageEnglish},
        {"C", kLanguageEnglish},
        {"", kLanguageEnglish},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(SGApplication::languageForLocale(c.locale), c.language);
    }
}

TEST_F(DirectorTest, ScreenDensityIsComputedOnceFromTheContentScale)
{
    SGDevice::purgeCachedDPI();
    director->setContentScaleFactor(2.0f);
    EXPECT_EQ(SGDevice::getDPI(), 326);
    director->setContentScaleFactor(1.0f);
    EXPECT_EQ(SGDevice::getDPI(), 326) << "the first answer is kept";
    // Without this purge the 326 kept above would also answer for the iPad below.
    SGDevice::purgeCachedDPI();

    RecordingApplication pad;
    SGApplication::setTargetPlatform(kTargetIpad);
    EXPECT_EQ(SGDevice::getDPI(), 132);
    SGApplication::setTargetPlatform(kTargetIphone);
    SGDevice::purgeCachedDPI();
}

TEST(MessageBox, QueuesMessagesForTheWindowAndKeepsTheNewest)
{
    takePendingMessageBoxes();
    SGMessageBox("first", nullptr);
    SGMessageBox(nullptr, "title");
    std::vector<PendingMessageBox> boxes = takePendingMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].message, "first");
    EXPECT_EQ(boxes[0].title, "");
    EXPECT_EQ(boxes[1].title, "title");
    EXPECT_TRUE(takePendingMessageBoxes().empty());

    for (size_t i = 0; i < kMaxPendingMessageBoxes + 3; ++i)
    {
        SGMessageBox(std::to_string(i).c_str(), "t");
    }
    // Three more than the limit were queued, numbered from 0, so "0", "1" and "2" were dropped and
    // "3" is now the oldest.
    boxes = takePendingMessageBoxes();
    ASSERT_EQ(boxes.size(), kMaxPendingMessageBoxes);
    EXPECT_EQ(boxes.front().message, "3");
}

} // namespace
