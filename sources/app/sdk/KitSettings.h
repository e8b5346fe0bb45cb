#pragma once

#include <optional>
#include <string>

namespace app
{

// The settings of the platform kit, the simulated channel SDK, the speech service and the intro
// video: a JSON file kept outside the source tree and the bundle, since it holds the kit app
// key. All members are optional:
//   {"kitAppId": "...", "kitAppKey": "...32 characters...", "channelConfig": "channel.cfg",
//    "kitServerURL": "https://.../sdkapi/", "statisticsURL": "https://.../",
//    "bundleIdentifier": "...", "userCenterName": "...", "channelContact": "...",
//    "certificateAuthorityFile": "(a CA file the kit server's certificate chains to)",
//    "debugMode": false,
//    "channel": {"loginAccepted": true, "loginString": "...", "payResult": 0,
//                "pluginResult": "", "delayMs": 0},
//    "speech": {"appKey": "...", "secretKey": "...", "initSucceeds": true,
//               "response": "{...}", "error": "", "delayMs": 300},
//    "video": {"durationMs": 3000}}
struct KitSettings
{
    std::string kitAppId;
    std::string kitAppKey;
    // The channel configuration's resource name in the bundle.
    std::string channelConfig = "channel.cfg";
    std::string kitServerURL;
    std::string statisticsURL;
    std::string bundleIdentifier;
    // When not empty, the certificate authorities trusted in place of the system's store (a kit
    // server on this machine).
    std::string certificateAuthorityFile;
    std::string userCenterName = "PP用户中心";
    std::string channelContact;
    bool isDebugMode = false;

    bool isChannelLoginAccepted = true;
    std::string channelLoginString = "simulated-login";
    int channelPayResult = 0;
    std::string channelPluginResult;
    int channelDelayMs = 0;

    std::string speechAppKey;
    std::string speechSecretKey;
    bool isSpeechInitSucceeding = true;
    std::string speechResponse = R"({"result":"simulated speech"})";
    std::string speechError;
    int speechDelayMs = 300;

    int videoDurationMs = 3000;

    // True for settings read from a file; false for the defaults that stand in without one,
    // with which the kit cannot start.
    bool isConfigured = false;

    // The file named by GAME_CLIENT_KIT_SETTINGS, else "kit_settings.json" in the writable
    // folder. No value when it is missing (with one informational line that says so and how to
    // configure the kit) or not a JSON object (with a log line naming the path and the fault);
    // a member of the wrong kind keeps its default.
    static std::optional<KitSettings> load(const std::string& writableFolder);
    static std::optional<KitSettings> loadFile(const std::string& path);
    // The settings of a file's text; source names it in the log line.
    static std::optional<KitSettings> parse(const std::string& text, const std::string& source);
};

} // namespace app
