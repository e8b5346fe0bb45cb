// kit_server: a kit server for trying the sample's login on this machine. It serves HTTPS on
// 127.0.0.1 with a certificate it makes, under a kit app key it draws at random, and writes into
// FOLDER what the game needs to reach it: kit_settings.json (which names the key, the server and
// the certificate to trust) and the enciphered channel configuration channel.cfg. It runs until
// interrupted, or for --seconds N.
#include "kitserver/KitTestServer.h"
#include "kitserver/kit_envelope.h"
#include "toolcli/tool_command_line.h"
#include "webserver/TestCertificate.h"

#include <openssl/rand.h>
#include <optional>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

namespace
{

volatile std::sig_atomic_t g_isStopping = 0;

void stopServing(int)
{
    g_isStopping = 1;
}

// 32 lower-case letters and digits.
std::string drawAppKey()
{
    static const char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    unsigned char bytes[32];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1)
    {
        return std::string();
    }
    std::string key;
    for (const unsigned char byte : bytes)
    {
        key += kAlphabet[byte % 36];
    }
    return key;
}

constexpr const char* kUsage = "usage: kit_server FOLDER [--seconds N]\n";

} // namespace

int main(int argc, char** argv)
{
    if (const std::optional<int> answer =
            toolcli::answerHelpOrRefuse(argc, argv, kUsage, {{"--seconds", true}}))
    {
        return *answer;
    }
    if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--seconds") == 0))
    {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string folder = std::filesystem::absolute(argv[1]).string();
    const int seconds = argc == 4 ? std::atoi(argv[3]) : 0;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // The certificate's files go inside the folder, whether or not its name ends in "/".
    const TestCertificate certificate = TestCertificate::make(folder + "/", "kit_server");
    const std::string appKey = drawAppKey();
    if (certificate.certificatePath.empty() || appKey.empty())
    {
        std::fprintf(stderr, "kit_server: cannot make the certificate or the key in %s\n",
                     folder.c_str());
        return 1;
    }
    std::signal(SIGPIPE, SIG_IGN);
    kittool::KitTestServer server(appKey, certificate.certificatePath, certificate.keyPath);

    const std::string bundleId = "org.example.cards";
    std::ofstream(folder + "/channel.cfg", std::ios::binary)
        << *kittool::sealEnvelope(
               R"({"meta":{"platform":2,"channelId":10,"version":"2.0.3","packageName":")" +
                   bundleId +
                   R"("},"init":{"channel":{"channelAppId":1,"channelAppKey":"sample",)"
                   R"("isLogOutPushLoginView":false,"isOpenRecharge":true,)"
                   R"("supportOrientationMask":30}},"login":{},"pay":{}})",
               appKey);
    std::ofstream(folder + "/kit_settings.json")
        << "{\"kitAppId\": \"1\", \"kitAppKey\": \"" << appKey << "\",\n"
        << " \"channelConfig\": \"" << folder << "/channel.cfg\",\n"
        << " \"kitServerURL\": \"" << server.baseURL() << "\",\n"
        << " \"statisticsURL\": \"" << server.baseURL() << "\",\n"
        << " \"certificateAuthorityFile\": \"" << certificate.certificatePath << "\",\n"
        << " \"bundleIdentifier\": \"" << bundleId << "\"}\n";
    std::printf("kit server on %s\nrun: GAME_CLIENT_KIT_SETTINGS=%s/kit_settings.json "
                "game_client\n",
                server.baseURL().c_str(), folder.c_str());
    std::fflush(stdout);

    std::signal(SIGINT, stopServing);
    std::signal(SIGTERM, stopServing);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (g_isStopping == 0 && (seconds == 0 || std::chrono::steady_clock::now() < end))
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return 0;
}
