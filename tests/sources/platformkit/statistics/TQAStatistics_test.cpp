// The start-up statistics report and the device facts it carries.
#include "KitTest.h"
#include "platformkit/crypto/kit_crypto.h"
#include "platformkit/statistics/TQADeviceHardware.h"

#include <gtest/gtest.h>

namespace platformkit_test
{
namespace
{

// Answers with fixed facts, clock included, so that the whole report and its sign can be compared
// exactly.
class FakeDevice : public DeviceFactsSource
{
public:
    std::string machine() override
    {
        return machineName;
    }
    // A landscape screen in points: the report multiplies by the scale and puts the shorter side
    // first, so 568 by 320 at scale 2 becomes "640X1136".
    bool screen(double& width, double& height, double& scale) override
    {
        width = 568;
        height = 320;
        scale = 2;
        return true;
    }
    std::string systemVersion() override
    {
        return "6.1";
    }
    // No carrier is reported as "unknown".
    std::optional<std::string> carrierName() override
    {
        return std::nullopt;
    }
    // With two addresses on en0 the report takes the last, 10.0.0.2. Another interface name gives
    // an empty list, which deviceIP() turns into "error".
    std::optional<std::vector<std::string>> ipv4Addresses(const std::string& name) override
    {
        if (name != "en0")
        {
            return std::vector<std::string>();
        }
        return std::vector<std::string>{"10.0.0.1", "10.0.0.2"};
    }
    std::string deviceIdentifier() override
    {
        // The space and the slash make the difference between raw and percent-encoded text
        // visible.
        return "device id/1";
    }
    unsigned long long physicalMemory() override
    {
        // 2 to the power 33, so a value narrowed to 32 bits would not match "8589934592".
        return 8589934592ull;
    }
    long long currentTime() override
    {
        return 1700000000;
    }

    std::string machineName = "x86_64";
};

class StatisticsTest : public KitServerTest
{
protected:
    void SetUp() override
    {
        KitServerTest::SetUp();
        // The helper is handed a pointer, so the device is a member of the fixture and not a local
        // of this method.
        TQADeviceHelper::install(&device);
    }

    FakeDevice device;
};

TEST_F(StatisticsTest, ReportCarriesTheDeviceFieldsAndTheirSign)
{
    TQAPlatformInfoCenter::sharedInstance().channelId = 10;
    TQAStatistics::setNetworkStatus("WWAN");
    const TQAStatistics::Parameters parameters = TQAStatistics::startParameters();
    // Values stay raw here, and the sign is the MD5 of ltime followed directly by the unencoded
    // udid. Percent-encoding happens only in queryText, which also encodes "." and "~" but leaves
    // * ' , - and _ as they are.
    const TQAStatistics::Parameters expected = {
        {"appid", kKitAppId},
        {"channel", "10"},
        {"dt", "Simulator"},
        {"ppi", "640X1136"},
        {"system", "6.1"},
        {"net", "WWAN"},
        {"isp", "unknown"},
        {"ip", "10.0.0.2"},
        {"ltime", "1700000000"},
        {"action", "start"},
        {"udid", "device id/1"},
        {"platform", "ios"},
        {"sign", md5Hex("1700000000device id/1")},
        {"dmem", "8589934592"},
    };
    EXPECT_EQ(parameters, expected);
    EXPECT_EQ(TQAStatistics::queryText({{"udid", "device id/1"}, {"x", "a:b.c~d(e)!f*g'h,i-j_k"}}),
              "udid=device%20id%2F1&x=a%3Ab%2Ec%7Ed%28e%29%21f*g'h,i-j_k");

    // No interface of that name: "error"; no kit app id: no report at all.
    TQADeviceHelper::setInterfaceName("wlan9");
    EXPECT_EQ(TQADeviceHelper::deviceIP(), "error");
    TQAPlatformInfoCenter::sharedInstance().TQAAppId.reset();
    EXPECT_TRUE(TQAStatistics::startParameters().empty());
}

TEST_F(StatisticsTest, LoginSendsTheReportBeforeTheChannelLogin)
{
    // A server apart from the fixture's own, so that what it receives is the report and not kit
    // server traffic.
    LoopbackHttpServer statistics(certificate.certificatePath, certificate.keyPath);
    TQAPlatformInfoCenter::sharedInstance().statisticsURL = statistics.url("/");
    // With the channel login refused, the flow stops before a kit server login.
    PPAppPlatformKit::sharedInstance().simulation().isLoginAccepted = false;
    TQAPlatformKit::sharedInstance()->login();
    EXPECT_EQ(PPAppPlatformKit::sharedInstance().getCalls(), std::vector<std::string>{"showLogin"});
    std::vector<LoopbackHttpServer::Request> requests;
    // showLogin is already recorded when login() returns, but the report arrives later and has to
    // be waited for. Requests are copied out on each poll, so those taken are kept for the checks
    // below.
    ASSERT_TRUE(runUntil([&] {
        for (LoopbackHttpServer::Request& request : statistics.takeRequests())
        {
            requests.push_back(request);
        }
        return !requests.empty();
    }));
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].path.find("/open?appid=9001&channel=10&dt=Simulator"), 0u);
    EXPECT_NE(requests[0].path.find("&sign=" + md5Hex("1700000000device id/1")),
              std::string::npos);
}

// "iPhone9,9" has no entry and comes back as it is, so a new device still reports something
// usable.
TEST(TQADeviceHardware, UnknownIdentifiersComeBackUnchanged)
{
    EXPECT_EQ(TQADeviceHardware::modelName("iPad2,4"), "iPad 2 (WiFi)");
    EXPECT_EQ(TQADeviceHardware::modelName("iPhone6,2"), "iPhone 5s (Global)");
    EXPECT_EQ(TQADeviceHardware::modelName("iPhone9,9"), "iPhone9,9");
    EXPECT_EQ(TQADeviceHardware::modelName("i386"), "Simulator");
}

} // namespace
} // namespace platformkit_test
