// The channel configuration file: read through the envelope, checked against the adaptor.
#include "kitserver/kit_envelope.h"
#include "KitTest.h"

#include <gtest/gtest.h>

#include <fstream>

namespace platformkit_test
{
namespace
{

// Sets the info centre to platform 2, channel 10, version 2.0.3 and, through configureKeys, the
// bundle id org.example.cards. A config file is valid in these tests when its meta section agrees
// with those four values.
class ConfigHelperTest : public KitTest
{
protected:
    void SetUp() override
    {
        // The base SetUp resets the kit, so it has to run before the keys and channel values are
        // written.
        KitTest::SetUp();
        configureKeys();
        TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
        center.version = "2.0.3";
        center.platformId = 2;
        center.channelId = 10;
    }

    std::string writeFile(const std::string& content)
    {
        const std::string path = folder.file("channel.cfg");
        // The temporary stream closes at the end of this statement, so the content is on disk
        // before the path is returned. Each call replaces the previous channel.cfg.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }

    std::string writeConfig(const std::string& json)
    {
        // Sealed with the same key that configureKeys stores in the info centre.
        return writeFile(*kittool::sealEnvelope(json, kKitAppKey));
    }

    bool check(const std::optional<std::string>& path)
    {
        TQAPlatformConfigHelper& helper = TQAPlatformConfigHelper::sharedInstance();
        // The path goes to the shared helper, so callers can read the message and sections of this
        // check from the same instance afterwards.
        helper.setConfigPath(path);
        return helper.isValid();
    }

    TempFolder folder;
};

// The arguments are pasted in as raw JSON, so the caller picks the type: 2 gives a number, while a
// quoted "2" gives a string.
std::string metaJson(const std::string& platform, const std::string& channel,
                     const std::string& version, const std::string& package)
{
    return R"({"meta":{"platform":)" + platform + R"(,"channelId":)" + channel +
           R"(,"version":)" + version + R"(,"packageName":)" + package +
           R"(},"init":{"channel":{"channelAppId":"77"}},"login":{},"pay":{"a":1}})";
}

TEST_F(ConfigHelperTest, MessagesAccumulateForEveryMismatch)
{
    // Unlike the other messages this one has no line break at its end, so in the "all four" case
    // the channel message follows it on the same line.
    const std::string wrongPlatform =
        "This config file does not match this channel please check the platform is jailbreak "
        "or offical!";
    struct Case
    {
        const char* name;
        std::string json;
        bool isValid;
        std::string message;
    };
    // The expected text is a heading followed by one message per mismatch, in the order platform,
    // channel, version, package. Platform and channel match as numbers or as text, but a version
    // given as the number 2 is a mismatch.
    const Case cases[] = {
        {"all match", metaJson("2", "10", R"("2.0.3")", R"("org.example.cards")"), true,
         "This config file is valid!\n"},
        {"numbers as text", metaJson(R"("2")", R"("10")", R"("2.0.3")", R"("org.example.cards")"),
         true, "This config file is valid!\n"},
        {"wrong platform", metaJson("3", "10", R"("2.0.3")", R"("org.example.cards")"), false,
         "Invalid config file!\n" + wrongPlatform},
        {"channel and package", metaJson("2", "11", R"("2.0.3")", R"("org.other")"), false,
         "Invalid config file!\nThe config file does not match this channel!\nThe config file "
         "is invalid due to the bundleId!\n"},
        {"version as number", metaJson("2", "10", "2", R"("org.example.cards")"), false,
         "Invalid config file!\nThe config file does not match this channel due to the version "
         "number!\n"},
        {"all four", metaJson("0", "0", R"("1")", "5"), false,
         "Invalid config file!\n" + wrongPlatform +
             "The config file does not match this channel!\nThe config file does not match "
             "this channel due to the version number!\nThe config file is invalid due to the "
             "bundleId!\n"},
        {"no meta", R"({"init":{}})", false, "Invalid config file!\nConfig file parse error!\n"},
        {"meta not an object", R"({"meta":[1]})", false,
         "Invalid config file!\nConfig file parse error!\n"},
        {"not JSON", "meta", false, "Invalid config file!\nConfig file parse error!\n"},
        {"JSON array", "[]", false, "Invalid config file!\nConfig file parse error!\n"},
    };
    // All cases share one helper and one file name, and the exact comparison would also catch text
    // carried over from the case before.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(check(writeConfig(c.json)), c.isValid);
        EXPECT_EQ(TQAPlatformConfigHelper::sharedInstance().getParseMessage(), c.message);
    }
}

TEST_F(ConfigHelperTest, MissingOrUndecipherableFilesAreReported)
{
    EXPECT_FALSE(check(std::nullopt));
    EXPECT_EQ(TQAPlatformConfigHelper::sharedInstance().getParseMessage(),
              "Config file does not exist!\n");
    EXPECT_FALSE(check(folder.file("missing.cfg")));
    EXPECT_EQ(TQAPlatformConfigHelper::sharedInstance().getParseMessage(),
              "Config file does not exist!\n");

    const std::string parseError = "Invalid config file!\nConfig file parse error!\n";
    const std::string sealed = *kittool::sealEnvelope(
        metaJson("2", "10", R"("2.0.3")", R"("org.example.cards")"), kKitAppKey);
    // The files exist but do not open as an envelope: unsealed text, a sealed text with one extra
    // line break, one without its first four characters, and an empty file. They give the parse
    // error, not the missing file message.
    for (const std::string& content :
         {std::string("plain text"), sealed + "\n", sealed.substr(4), std::string()})
    {
        EXPECT_FALSE(check(writeFile(content)));
        EXPECT_EQ(TQAPlatformConfigHelper::sharedInstance().getParseMessage(), parseError);
    }
}

TEST_F(ConfigHelperTest, SectionsAreKeptAfterARead)
{
    ASSERT_TRUE(check(writeConfig(metaJson("2", "10", R"("2.0.3")", R"("org.example.cards")"))));
    // A reference to the shared instance, so the checks at the end see the state after the second
    // read.
    const TQAPlatformConfigHelper& helper = TQAPlatformConfigHelper::sharedInstance();
    // The file holds "77" as text and readInteger still yields the number 77.
    EXPECT_EQ(readInteger(findObject(helper.getInitialInfo(), "channel"), "channelAppId"), 77);
    // The login section is an empty object, which is kept and stays distinct from an absent one.
    EXPECT_NE(helper.getLoginInfo(), nullptr);
    EXPECT_EQ(readInteger(helper.getPayInfo(), "a"), 1);

    // An unreadable file clears what the last one left.
    check(writeFile("garbage!"));
    EXPECT_EQ(helper.getMetaInfo(), nullptr);
    EXPECT_EQ(helper.getPayInfo(), nullptr);
}

} // namespace
} // namespace platformkit_test
