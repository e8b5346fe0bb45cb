/*
 * Turns a JSON file into a KitSettings by laying the members it finds over the struct's defaults.
 * Control runs from load, which picks the path, through loadFile, which reads the whole file, to
 * parse, which fills the struct. The small readers write to their target only when a member has
 * the right kind, so a missing member and a mistyped one end the same way, without a log line.
 */
#include "app/sdk/KitSettings.h"

#include "core/log/SGLog.h"
#include "platformkit/kit_json.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace app
{

namespace
{

using platformkit::findMember;
using platformkit::findObject;

void readText(const rapidjson::Value* object, const char* name, std::string& value)
{
    if (const std::optional<std::string> text = platformkit::readString(object, name))
    {
        value = *text;
    }
}

// Takes only whole numbers that fit an int: 300 is stored, while 300.5, "300" and 3000000000 leave
// the default. The range is not checked further, so a negative delay is stored as given.
void readNumber(const rapidjson::Value* object, const char* name, int& value)
{
    const rapidjson::Value* member = findMember(object, name);
    if (member != nullptr && member->IsInt())
    {
        value = member->GetInt();
    }
}

// Only true and false count; 1 or "true" leaves the default in place.
void readFlag(const rapidjson::Value* object, const char* name, bool& value)
{
    const rapidjson::Value* member = findMember(object, name);
    if (member != nullptr && member->IsBool())
    {
        value = member->GetBool();
    }
}

} // namespace

std::optional<KitSettings> KitSettings::load(const std::string& writableFolder)
{
    // A variable that is set but empty counts as unset. One that names a missing file does not
    // fall back to the writable folder: loadFile then gives no value.
    const char* named = std::getenv("GAME_CLIENT_KIT_SETTINGS");
    // The name is appended without a separator, so writableFolder has to end in one: "/data/"
    // gives "/data/kit_settings.json".
    return loadFile(named != nullptr && *named != '\0' ? std::string(named)
                                                       : writableFolder + "kit_settings.json");
}

std::optional<KitSettings> KitSettings::loadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
    {
        // The usual case outside development, so in plain words and on standard output only.
        engine2d::SGLogInfo("sdk: the platform kit is not configured, so login and payment "
                              "bring no answer; to configure it, put a kit settings file at %s "
                              "or name one in GAME_CLIENT_KIT_SETTINGS (kit_server FOLDER "
                              "writes one)",
                              path.c_str());
        return std::nullopt;
    }
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return parse(text, path);
}

std::optional<KitSettings> KitSettings::parse(const std::string& text, const std::string& source)
{
    const std::shared_ptr<platformkit::KitJson> json = platformkit::parseJsonObject(text);
    if (json == nullptr)
    {
        engine2d::SGLogError("kit settings %s: not a JSON object", source.c_str());
        return std::nullopt;
    }
    KitSettings settings;
    // Set for any JSON object, even {}, before a member is read. It tells that settings were
    // found, not that the app id or key is filled in.
    settings.isConfigured = true;
    // root points into the document that json owns, so json has to live until the last read below.
    const rapidjson::Value* root = json.get();
    readText(root, "kitAppId", settings.kitAppId);
    readText(root, "kitAppKey", settings.kitAppKey);
    readText(root, "channelConfig", settings.channelConfig);
    readText(root, "kitServerURL", settings.kitServerURL);
    readText(root, "statisticsURL", settings.statisticsURL);
    readText(root, "bundleIdentifier", settings.bundleIdentifier);
    readText(root, "certificateAuthorityFile", settings.certificateAuthorityFile);
    readText(root, "userCenterName", settings.userCenterName);
    readText(root, "channelContact", settings.channelContact);
    readFlag(root, "debugMode", settings.isDebugMode);

    // The nested lookup keeps equal names apart: delayMs occurs under both channel and speech.
    // With {"channel": {"delayMs": 50}}, channelDelayMs becomes 50 and speechDelayMs stays 300.
    const rapidjson::Value* channel = findObject(root, "channel");
    readFlag(channel, "loginAccepted", settings.isChannelLoginAccepted);
    readText(channel, "loginString", settings.channelLoginString);
    readNumber(channel, "payResult", settings.channelPayResult);
    readText(channel, "pluginResult", settings.channelPluginResult);
    readNumber(channel, "delayMs", settings.channelDelayMs);

    const rapidjson::Value* speech = findObject(root, "speech");
    readText(speech, "appKey", settings.speechAppKey);
    readText(speech, "secretKey", settings.speechSecretKey);
    readFlag(speech, "initSucceeds", settings.isSpeechInitSucceeding);
    readText(speech, "response", settings.speechResponse);
    readText(speech, "error", settings.speechError);
    readNumber(speech, "delayMs", settings.speechDelayMs);

    readNumber(findObject(root, "video"), "durationMs", settings.videoDurationMs);
    return settings;
}

} // namespace app
