/*
 * Exercises alerts, the activity indicator, URL opening, device facts and network status through
 * SGNative and SGNetwork, with fakes behind them. The fixture installs a fake DeviceServices and a
 * fake Reachability before a test and puts null back afterwards. A test plays the user through
 * SGNativeDesktop::clickButton, and the chosen button comes back through the alert listener into a
 * file-level list. Handler releases are read from the log of the runtime fixture. The two desktop
 * tests install null themselves, so that the desktop's own implementation answers instead of a
 * fake.
 */
#include "services/native/DeviceServices.h"
#include "services/native/SGNative.h"
#include "services/native/SGNativeDesktop.h"
#include "services/network/Reachability.h"
#include "services/network/SGNetwork.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine2d::extra;

namespace
{

// Global because the listener is a plain function without a context argument. SetUp empties it, so
// clicks from one test do not show up in the next.
std::vector<std::string> g_alertCalls;

void recordAlertCall(int handler, int buttonIndexFromOne)
{
    g_alertCalls.push_back(std::to_string(handler) + ":" + std::to_string(buttonIndexFromOne));
}

class FakeDevice : public DeviceServices
{
public:
    bool openUrl(const std::string& url) override
    {
        // Nothing recorded here means that SGNative::openURL turned the URL away before it reached
        // the device.
        opened.push_back(url);
        return true;
    }
    std::string getDeviceId() override
    {
        return "id-1";
    }
    std::string getDeviceName() override
    {
        return "desk";
    }
    void vibrate() override
    {
    }

    std::vector<std::string> opened;
};

// One status drives the three answers: Wi-Fi makes them all positive, WWAN leaves local Wi-Fi
// false, and not reachable denies even the known host.
class FakeReachability : public Reachability
{
public:
    int getInternetStatus() override
    {
        return status;
    }
    bool isLocalWiFiReachable() override
    {
        return status == kSGNetworkStatusReachableViaWiFi;
    }
    bool isHostReachable(const std::string& host) override
    {
        return status != kSGNetworkStatusNotReachable && host == "game.example";
    }

    int status = kSGNetworkStatusNotReachable;
};

class NativeTest : public engine2d::test::RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        g_alertCalls.clear();
        SGNativeDesktop::setAlertListenerCall(recordAlertCall);
        // The fakes are members of the fixture and are installed by address, so TearDown has to
        // take them out before the fixture is destroyed.
        DeviceServices::install(&device);
        Reachability::install(&reachability);
    }

    void TearDown() override
    {
        // The shared desktop outlives a single test, so it goes here together with an alert that a
        // test left open.
        SGNativeDesktop::purgeSharedInstance();
        SGNativeDesktop::setAlertListenerCall(nullptr);
        DeviceServices::install(nullptr);
        Reachability::install(nullptr);
        RuntimeTest::TearDown();
    }

    SGNativeDesktop* desktop() const
    {
        return SGNativeDesktop::sharedInstance();
    }

    FakeDevice device;
    FakeReachability reachability;
};

TEST_F(NativeTest, IndicatorShownTwiceIsGoneAfterOneHide)
{
    // Shows are not counted: two of them need a single hide.
    SGNative::showActivityIndicator();
    SGNative::showActivityIndicator();
    EXPECT_TRUE(desktop()->isActivityIndicatorShown());
    SGNative::hideActivityIndicator();
    EXPECT_FALSE(desktop()->isActivityIndicatorShown());
}

TEST_F(NativeTest, AlertButtonsReachTheListenerCountedFromOne)
{
    // The cancel button takes index 0, so added buttons start at 1. A null message reads back as
    // empty, and a null button title becomes "Button".
    SGNative::createAlert("Title", nullptr, "Cancel");
    EXPECT_EQ(SGNative::addAlertButton("A"), 1);
    EXPECT_EQ(SGNative::addAlertButton(nullptr), 2);
    SGNative::createAlert("ignored while one exists", "", nullptr);
    EXPECT_EQ(desktop()->getAlertTitle(), "Title");
    EXPECT_EQ(desktop()->getAlertMessage(), "");
    EXPECT_EQ(desktop()->getAlertButtons(), (std::vector<std::string>{"Cancel", "A", "Button"}));

    SGNative::showAlert(7);
    // clickButton counts from 0, so 1 is "A"; the listener counts from 1 and hears 2, logged as
    // "7:2".
    desktop()->clickButton(1);
    EXPECT_EQ(g_alertCalls, std::vector<std::string>{"7:2"});
    // The alert is gone with its listener's handler.
    EXPECT_FALSE(desktop()->hasAlert());
    // Without an alert the result is 0, which is also the index of a first button, so the return
    // value alone cannot tell the two apart.
    EXPECT_EQ(SGNative::addAlertButton("late"), 0);
    EXPECT_EQ(log.removedHandlers, std::vector<int>{7});

    // Without a cancel button the first added button is 0 and the listener hears 1.
    SGNative::createAlert("T", "M", nullptr);
    EXPECT_EQ(SGNative::addAlertButton("only"), 0);
    SGNative::showAlert(8);
    desktop()->clickButton(5); // no such button: nothing happens
    desktop()->clickButton(0);
    EXPECT_EQ(g_alertCalls, (std::vector<std::string>{"7:2", "8:1"}));
}

TEST_F(NativeTest, CancelledAlertCallsNoListenerButReleasesIt)
{
    SGNative::createAlert("T", "M", "Cancel");
    SGNative::showAlert(3);
    SGNative::cancelAlert();
    EXPECT_TRUE(g_alertCalls.empty());
    EXPECT_FALSE(desktop()->hasAlert());
    EXPECT_EQ(log.removedHandlers, std::vector<int>{3});
}

TEST_F(NativeTest, EngineDelegateHearsTheButtonBeforeTheAlertGoes)
{
    // A delegate hears the index counted from 0, unlike the listener, which stays silent here. The
    // initial -1 cannot be a button, so the check on 1 proves the call came.
    struct Delegate : SGAlertViewDelegate
    {
        void onAlertButtonClicked(int index) override
        {
            clicked = index;
        }
        int clicked = -1;
    } delegate;
    SGNative::createAlert("T", "M", "Cancel");
    SGNative::addAlertButton("B");
    desktop()->showAlertViewWithDelegate(&delegate);
    desktop()->clickButton(1);
    EXPECT_EQ(delegate.clicked, 1);
    EXPECT_TRUE(g_alertCalls.empty());
}

TEST_F(NativeTest, OpensOnlyWebAndMailUrls)
{
    struct Case
    {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.org/a?b=c", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://example.org/a b", false},   // one argument, no spaces
        {"https://example.org/\n--x", false}, // no control characters
        {"http://", false},
        {"-https://example.org", false}, // never read as an option
        {"", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.url);
        device.opened.clear();
        SGNative::openURL(c.url);
        EXPECT_EQ(device.opened.size(), c.opens ? 1u : 0u);
    }
    SGNative::openURL(nullptr);
    EXPECT_TRUE(device.opened.empty());
}

TEST_F(NativeTest, DeviceFactsComeFromTheDeviceServices)
{
    EXPECT_EQ(SGNative::getOpenUDID(), "id-1");
    EXPECT_EQ(SGNative::getDeviceName(), "desk");
    // The default text is not handed back: the answer is empty.
    EXPECT_EQ(SGNative::getInputText("t", "m", "default"), "");
}

TEST_F(NativeTest, DesktopDeviceIdStaysTheSame)
{
    // With the fake removed, the desktop's own identifier is asked for twice and must not change
    // between the calls.
    DeviceServices::install(nullptr);
    const std::string id = SGNative::getOpenUDID();
    EXPECT_EQ(id.size(), 40u);
    EXPECT_EQ(SGNative::getOpenUDID(), id);
}

TEST_F(NativeTest, NetworkStatusFollowsReachability)
{
    struct Case
    {
        int status;
        bool internet;
        bool wifi;
        bool host;
    };
    const Case cases[] = {
        {kSGNetworkStatusReachableViaWiFi, true, true, true},
        {kSGNetworkStatusReachableViaWWAN, true, false, true},
        {kSGNetworkStatusNotReachable, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.status);
        reachability.status = c.status;
        EXPECT_EQ(SGNetwork::getInternetConnectionStatus(), c.status);
        EXPECT_EQ(SGNetwork::isInternetConnectionAvailable(), c.internet);
        EXPECT_EQ(SGNetwork::isLocalWiFiAvailable(), c.wifi);
        EXPECT_EQ(SGNetwork::isHostNameReachable("game.example"), c.host);
        // A null host is unreachable whatever the status is.
        EXPECT_FALSE(SGNetwork::isHostNameReachable(nullptr));
    }
}

TEST_F(NativeTest, DesktopReachabilityReachesTheLoopbackHost)
{
    Reachability::install(nullptr);
    EXPECT_TRUE(SGNetwork::isHostNameReachable("127.0.0.1"));
    // The .invalid top-level domain is reserved for names that do not exist, so this lookup is
    // meant to fail on any machine.
    EXPECT_FALSE(SGNetwork::isHostNameReachable("no-such-host.invalid"));
}

} // namespace
