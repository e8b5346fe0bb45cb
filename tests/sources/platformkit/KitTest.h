#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/platform/TlsTrust.h"
#include "kitserver/KitTestServer.h"
#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"
#include "platformkit/TQAPlatformConfigHelper.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/TQAPlatformKit.h"
#include "platformkit/channel/PPAppPlatformKit.h"
#include "platformkit/channel/PPPlatformCallBackHandler.h"
#include "platformkit/channel/TQAPlatformPPKit.h"
#include "platformkit/crypto/TQAEncryptionHelper.h"
#include "platformkit/kit_debug_log.h"
#include "platformkit/kit_reset.h"
#include "platformkit/payment/TQAPlatformCore.h"
#include "platformkit/server/KitHttpTransport.h"
#include "platformkit/server/TQAEncryptionHTTPClient.h"
#include "platformkit/statistics/TQADeviceHelper.h"
#include "platformkit/statistics/TQAStatistics.h"
#include "support/RuntimeTest.h"
#include "support/TempFolder.h"
#include "webserver/TestCertificate.h"

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace platformkit_test
{

using namespace platformkit;

// The values a game build would read from its settings file.
constexpr const char* kKitAppId = "9001";
constexpr const char* kKitAppKey = "0123456789abcdef1a2b3c4d5e6f7a8b";
constexpr const char* kBundleId = "org.example.cards";

// Every process-wide piece of the kit reset before and after each test, a writable folder of
// its own, a scheduler that delivers HTTP results, and a recorder of public notifications.
class KitTest : public engine2d::test::RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        resetKit();
        engine2d::SGFileUtils::sharedFileUtils()->setWritablePath(writable.getPath().c_str());
        KitMainQueue::shared().setMainThread(std::this_thread::get_id());
    }

    void TearDown() override
    {
        finishRequests();
        resetKit();
        engine2d::SGFileUtils::sharedFileUtils()->setWritablePath(nullptr);
        engine2d::TlsTrust::setCertificateAuthorityFile("");
        RuntimeTest::TearDown();
    }

    // Lets the requests still in flight end and the frames after their outcome release them.
    void finishRequests()
    {
        runUntil([] { return KitHttpTransport::getPendingCount() == 0; });
        for (int i = 0; i < 3; ++i)
        {
            runFrames(1, 0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    static void resetKit()
    {
        resetPlatformKit();
    }

    // The kit's credentials in the info centre, as the game's configure record writes them.
    static void configureKeys()
    {
        TQAConfigure configure(std::nullopt, std::string(kKitAppId), std::string(kKitAppKey));
        TQAPlatformInfoCenter::sharedInstance().bundleIdentifier = kBundleId;
    }

    // Frames until the condition holds; false after about eight seconds.
    bool runUntil(const std::function<bool()>& condition)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        while (!condition())
        {
            if (std::chrono::steady_clock::now() > end)
            {
                return false;
            }
            runFrames(1, 0.016f);
            KitMainQueue::shared().drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Drains the main queue until nothing is due.
    static void drainQueue()
    {
        KitMainQueue::shared().drain();
    }

    // Records the public notifications with their code, message and object as text.
    void observe(const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
        {
            KitNotificationCenter::defaultCenter().addObserver(
                name, this, [this](const KitNotification& notification) {
                    notes.push_back(describe(notification));
                });
        }
    }

    static std::string describe(const KitNotification& notification)
    {
        std::string text = notification.name;
        if (notification.object == nullptr)
        {
            return text + " null";
        }
        const TQACallBackObject& record = *notification.object;
        text += " " + std::to_string(record.code) + " " + record.message;
        if (const auto* value = std::get_if<std::string>(&record.object))
        {
            text += " [" + *value + "]";
        }
        else if (const auto* number = std::get_if<long long>(&record.object))
        {
            text += " [" + std::to_string(*number) + "]";
        }
        else if (const auto* user = std::get_if<std::shared_ptr<TQAUserInfo>>(&record.object))
        {
            text += " [user " + (*user)->userId.value_or("(null)") + "]";
        }
        return text;
    }

    TempFolder writable;
    std::vector<std::string> notes;
};

// A kit test with a loopback HTTPS kit server whose certificate the kit trusts.
class KitServerTest : public KitTest
{
protected:
    void SetUp() override
    {
        KitTest::SetUp();
        // A client that gave up on a slow answer leaves the server writing to a closed socket.
        std::signal(SIGPIPE, SIG_IGN);
        certificate = TestCertificate::make(folder.getPath(), "kit");
        ASSERT_FALSE(certificate.certificatePath.empty());
        engine2d::TlsTrust::setCertificateAuthorityFile(certificate.certificatePath);
        server = std::make_unique<kittool::KitTestServer>(kKitAppKey, certificate.certificatePath,
                                                          certificate.keyPath);
        configureKeys();
        TQAPlatformInfoCenter::sharedInstance().kitServerURL = server->baseURL();
    }

    void TearDown() override
    {
        finishRequests();
        server.reset();
        KitTest::TearDown();
    }

    TempFolder folder;
    TestCertificate certificate;
    std::unique_ptr<kittool::KitTestServer> server;
};

} // namespace platformkit_test
