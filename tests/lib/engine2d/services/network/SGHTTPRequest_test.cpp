#include "services/network/SGHTTPRequest.h"
#include "services/network/SGNetwork.h"

#include "core/platform/TlsTrust.h"
#include "webserver/LoopbackHttpServer.h"
#include "support/RuntimeTest.h"
#include "support/TempFolder.h"
#include "webserver/TestCertificate.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace engine2d::extra;

namespace
{

std::vector<std::string> g_events;
// The response length a listener could read with each event.
std::vector<int> g_eventResponseLengths;
double g_downloaded = 0;

void recordEvent(int handler, const SGHTTPRequestEvent& event)
{
    g_events.push_back(std::to_string(handler) + ":" + event.name);
    g_eventResponseLengths.push_back(event.request->getResponseDataLength());
    g_downloaded = event.dlnow;
}

// Workers that are never started, or kept for the test to run.
std::function<void()> g_keptWork;

bool refuseWorker(std::function<void()>)
{
    return false;
}

bool keepWorker(std::function<void()> work)
{
    g_keptWork = std::move(work);
    return true;
}

class HttpRequestTest : public engine2d::test::RuntimeTest, public SGHTTPRequestDelegate
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        ASSERT_TRUE(server.isRunning());
        g_events.clear();
        g_eventResponseLengths.clear();
        g_downloaded = 0;
        SGHTTPRequest::setListenerCall(recordEvent);
    }

    void TearDown() override
    {
        SGHTTPRequest::setListenerCall(nullptr);
        SGHTTPRequest::setWorkerLauncher(nullptr);
        g_keptWork = nullptr;
        engine2d::TlsTrust::setCertificateAuthorityFile("");
        RuntimeTest::TearDown();
    }

    void onHttpRequestCompleted(SGHTTPRequest*) override
    {
        outcomes.push_back("completed");
    }

    void onHttpRequestFailed(SGHTTPRequest*) override
    {
        outcomes.push_back("failed");
    }

    // Frames until done() holds, for at most ten seconds of real time.
    bool runUntil(const std::function<bool()>& done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            runFrames(1, 1.0f / 60.0f);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Keeps the request until the test ends, so frames do not free it.
    SGHTTPRequest* hold(SGHTTPRequest* request)
    {
        request->retain();
        held.push_back(request);
        return request;
    }

    // Runs frames until a started request's worker has ended and it gave the start reference
    // back to the test's.
    bool runToRelease(SGHTTPRequest* request)
    {
        return runUntil([request] { return request->retainCount() == 1; });
    }

    void runToEnd(SGHTTPRequest* request)
    {
        ASSERT_TRUE(request->start());
        EXPECT_TRUE(runToRelease(request));
    }

    std::string lastEvent() const
    {
        return g_events.empty() ? "" : g_events.back();
    }

    ~HttpRequestTest() override
    {
        for (SGHTTPRequest* request : held)
        {
            request->release();
        }
    }

    LoopbackHttpServer server;
    std::vector<std::string> outcomes;
    std::vector<SGHTTPRequest*> held;
};

TEST_F(HttpRequestTest, PostBodyComesFromTheFieldsInNameOrder)
{
    struct Case
    {
        const char* name;
        std::function<void(SGHTTPRequest*)> build;
        std::string body;
    };
    const Case cases[] = {
        {"fields",
         [](SGHTTPRequest* r)
         {
             r->addPOSTValue("b", "2");
             r->addPOSTValue("a", "x y&z");
         },
         "a=x%20y%26z&b=2&"},
        {"replaced value",
         [](SGHTTPRequest* r)
         {
             r->addPOSTValue("k", "1");
             r->addPOSTValue("k", nullptr);
         },
         "k=&"},
        {"raw body after fields",
         [](SGHTTPRequest* r)
         {
             r->addPOSTValue("a", "1");
             r->setPOSTData("raw");
         },
         "raw"},
        {"fields after raw body",
         [](SGHTTPRequest* r)
         {
             r->setPOSTData("raw");
             r->addPOSTValue("a", "1");
         },
         "a=1&"},
    };
    server.route("/post", LoopbackHttpServer::Response{});
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SGHTTPRequest* request = hold(SGHTTPRequest::createWithUrl(
            this, server.url("/post").c_str(), kSGHTTPRequestMethodPOST));
        c.build(request);
        runToEnd(request);
        const auto requests = server.takeRequests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].method, "POST");
        EXPECT_EQ(requests[0].body, c.body);
        EXPECT_EQ(requests[0].headers.at("user-agent"), "libcurl");
    }
}

TEST_F(HttpRequestTest, HeadersCookiesAndFormPartsAreSent)
{
    server.route("/form",
                 LoopbackHttpServer::Response{200, {{"Set-Cookie", "session=abc; Path=/"}}, "ok"});
    TempFolder folder;
    folder.write("part.bin", toBytes("file-bytes"));
    SGHTTPRequest* request = hold(SGHTTPRequest::createWithUrl(1, server.url("/form").c_str(), 0));
    request->addRequestHeader("X-One: 1");
    request->addRequestHeader("X-Two: 2");
    request->setCookieString("a=b");
    request->addFormContents("field", "value");
    request->addFormFile("upload", folder.file("part.bin").c_str(), "application/x-test");
    runToEnd(request);

    const auto requests = server.takeRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.at("x-one"), "1");
    EXPECT_EQ(requests[0].headers.at("x-two"), "2");
    EXPECT_EQ(requests[0].headers.at("cookie"), "a=b");
    EXPECT_NE(requests[0].headers.at("content-type").find("multipart/form-data"),
              std::string::npos);
    EXPECT_NE(requests[0].body.find("value"), std::string::npos);
    EXPECT_NE(requests[0].body.find("file-bytes"), std::string::npos);
    EXPECT_NE(requests[0].body.find("application/x-test"), std::string::npos);
    EXPECT_NE(request->getCookieString().find("session\tabc"), std::string::npos);
    EXPECT_EQ(request->getCookieString().back(), '\n');
}

TEST_F(HttpRequestTest, HttpErrorStatusesAndRedirectsAreCompletedWithTheirCode)
{
    server.route("/moved", LoopbackHttpServer::Response{302, {{"Location", "/elsewhere"}}, ""});
    struct Case
    {
        const char* path;
        int status;
    };
    for (const Case& c : {Case{"/missing", 404}, Case{"/moved", 302}})
    {
        SCOPED_TRACE(c.path);
        g_events.clear();
        outcomes.clear();
        SGHTTPRequest* request =
            hold(SGHTTPRequest::createWithUrl(this, server.url(c.path).c_str(), 0));
        runToEnd(request);
        EXPECT_EQ(request->getState(), kSGHTTPRequestStateCompleted);
        EXPECT_EQ(request->getResponseStatusCode(), c.status);
        EXPECT_EQ(request->getErrorCode(), 0);
        EXPECT_EQ(request->getErrorMessage(), "");
        EXPECT_EQ(outcomes, std::vector<std::string>{"completed"});
        EXPECT_EQ(
            request->getResponseHeadersString().rfind("HTTP/1.1 " + std::to_string(c.status), 0),
            0u);
    }
    // Redirects are reported, not followed.
    EXPECT_EQ(server.takeRequests().size(), 2u);
}

TEST_F(HttpRequestTest, ListenerHearsProgressEveryFrameThenOneOutcome)
{
    server.route("/slow", LoopbackHttpServer::Response{200, {}, std::string(20, 'x'), 5});
    SGHTTPRequest* request = hold(SGHTTPRequest::createWithUrl(9, server.url("/slow").c_str(), 0));
    ASSERT_TRUE(request->start());
    int frames = 0;
    EXPECT_TRUE(runUntil(
        [&]
        {
            ++frames;
            return request->retainCount() == 1;
        }));
    ASSERT_GE(g_events.size(), 3u);
    EXPECT_EQ(g_events.back(), "9:completed");
    for (size_t i = 0; i + 1 < g_events.size(); ++i)
    {
        EXPECT_EQ(g_events[i], "9:inprogress");
    }
    // One event per frame at most, and nothing after the outcome.
    EXPECT_LE(static_cast<int>(g_events.size()), frames);
    EXPECT_EQ(request->getResponseString(), std::string(20, 'x'));
}

TEST_F(HttpRequestTest, LargeBinaryBodyArrivesWholeAndSaves)
{
    std::string body(100000, 'b');
    body[10] = '\0';
    server.route("/big", LoopbackHttpServer::Response{200, {}, body});
    SGHTTPRequest* request =
        hold(SGHTTPRequest::createWithUrl(this, server.url("/big").c_str(), 0));
    runToEnd(request);
    EXPECT_EQ(request->getResponseDataLength(), 100000);
    EXPECT_EQ(request->getResponseString(), std::string(10, 'b'));
    EXPECT_EQ(std::string(request->getResponseData().begin(), request->getResponseData().end()),
              body);

    TempFolder folder;
    EXPECT_EQ(request->saveResponseData(folder.file("saved.bin").c_str()), 100000);
    EXPECT_EQ(folder.read("saved.bin").size(), 100000u);
    EXPECT_EQ(request->saveResponseData(folder.file("missing/saved.bin").c_str()), -1);
}

TEST_F(HttpRequestTest, ResponseOverTheCapFailsTheTransfer)
{
    server.route("/big", LoopbackHttpServer::Response{200, {}, std::string(5000, 'c')});
    SGHTTPRequest* request =
        hold(SGHTTPRequest::createWithUrl(this, server.url("/big").c_str(), 0));
    request->setMaxResponseBytes(4096);
    runToEnd(request);
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateFailed);
    EXPECT_EQ(request->getErrorCode(), CURLE_WRITE_ERROR);
    EXPECT_LE(request->getResponseDataLength(), 4096);
    EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
}

TEST_F(HttpRequestTest, CancelBeforeStartDuringAndAfterTheTransfer)
{
    server.route("/ok", LoopbackHttpServer::Response{200, {}, "done"});
    server.route("/slow", LoopbackHttpServer::Response{200, {}, std::string(400, 's'), 10});

    // Before start: cancelled, nothing reported; a later start runs normally.
    SGHTTPRequest* early = hold(SGHTTPRequest::createWithUrl(1, server.url("/ok").c_str(), 0));
    early->cancel();
    EXPECT_EQ(early->getState(), kSGHTTPRequestStateCancelled);
    runFrames(2, 0.016f);
    EXPECT_TRUE(g_events.empty());
    runToEnd(early);
    EXPECT_EQ(lastEvent(), "1:completed");

    // During the transfer: "cancelled" is reported, the worker aborts and the request goes.
    g_events.clear();
    SGHTTPRequest* running = hold(SGHTTPRequest::createWithUrl(2, server.url("/slow").c_str(), 0));
    ASSERT_TRUE(running->start());
    EXPECT_TRUE(runUntil([] { return g_downloaded > 0; }));
    running->cancel();
    EXPECT_TRUE(runToRelease(running));
    EXPECT_EQ(lastEvent(), "2:cancelled");
    EXPECT_EQ(running->getState(), kSGHTTPRequestStateFailed);
    EXPECT_EQ(running->getErrorCode(), CURLE_ABORTED_BY_CALLBACK);
    EXPECT_LT(running->getResponseDataLength(), 400);

    // After completion: nothing changes.
    early->cancel();
    EXPECT_EQ(early->getState(), kSGHTTPRequestStateCompleted);
}

TEST_F(HttpRequestTest, NoWorkerThreadFailsTheRequestAndReleasesIt)
{
    SGHTTPRequest::setWorkerLauncher(refuseWorker);
    SGHTTPRequest* request = hold(SGHTTPRequest::createWithUrl(5, server.url("/x").c_str(), 0));
    drainPool();
    EXPECT_TRUE(request->start());
    EXPECT_EQ(request->retainCount(), 2);
    // The failure is reported on the next frame; the start reference goes on the one after,
    // once.
    runFrames(1, 0.016f);
    EXPECT_EQ(g_events, std::vector<std::string>{"5:failed"});
    EXPECT_EQ(request->retainCount(), 2);
    runFrames(2, 0.016f);
    EXPECT_EQ(request->retainCount(), 1);
    EXPECT_EQ(g_events, std::vector<std::string>{"5:failed"});
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateFailed);
    EXPECT_EQ(request->getErrorCode(), CURLE_FAILED_INIT);
    EXPECT_FALSE(request->getErrorMessage().empty());
    EXPECT_TRUE(server.takeRequests().empty());
}

TEST_F(HttpRequestTest, WorkerResultReachesScriptsOnlyThroughTheMainThread)
{
    server.route("/ok", LoopbackHttpServer::Response{200, {}, "done"});
    SGHTTPRequest::setWorkerLauncher(keepWorker);
    struct Case
    {
        const char* name;
        bool cancelled;
        // The state scripts read after each frame; the start reference goes with the last.
        std::vector<int> statesByFrame;
    };
    const Case cases[] = {
        {"completed", false, {kSGHTTPRequestStateCompleted, kSGHTTPRequestStateCompleted}},
        // The worker's result is taken the frame after the outcome, and stays readable for
        // that frame.
        {"cancelled",
         true,
         {kSGHTTPRequestStateCancelled, kSGHTTPRequestStateCompleted,
          kSGHTTPRequestStateCompleted}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_events.clear();
        g_eventResponseLengths.clear();
        SGHTTPRequest* request =
            hold(SGHTTPRequest::createWithUrl(6, server.url("/ok").c_str(), 0));
        drainPool();
        ASSERT_TRUE(request->start());
        ASSERT_TRUE(g_keptWork);
        // The whole transfer runs before any frame: nothing of it shows yet.
        g_keptWork();
        EXPECT_EQ(request->getResponseDataLength(), 0);
        EXPECT_EQ(request->getState(), kSGHTTPRequestStateInProgress);
        if (c.cancelled)
        {
            request->cancel();
        }
        for (size_t frame = 0; frame < c.statesByFrame.size(); ++frame)
        {
            SCOPED_TRACE("frame " + std::to_string(frame + 1));
            runFrames(1, 0.016f);
            EXPECT_EQ(request->getState(), c.statesByFrame[frame]);
            EXPECT_EQ(request->retainCount(), frame + 1 < c.statesByFrame.size() ? 2u : 1u);
        }
        ASSERT_EQ(g_events.size(), 1u);
        EXPECT_EQ(g_events[0], c.cancelled ? "6:cancelled" : "6:completed");
        // A cancelled request's listener reads no response; the result is taken afterwards.
        EXPECT_EQ(g_eventResponseLengths[0], c.cancelled ? 0 : 4);
        EXPECT_EQ(request->getState(), kSGHTTPRequestStateCompleted);
        EXPECT_EQ(request->getResponseString(), "done");
    }
}

TEST_F(HttpRequestTest, SecondStartIsRefused)
{
    server.route("/ok", LoopbackHttpServer::Response{200, {}, "done"});
    SGHTTPRequest* request = hold(SGHTTPRequest::createWithUrl(this, server.url("/ok").c_str(), 0));
    runToEnd(request);
    EXPECT_FALSE(request->start());
    EXPECT_EQ(server.takeRequests().size(), 1u);
    EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(HttpRequestTest, TransportFailuresReportTheLibraryCode)
{
    // A port the server gave up: nothing listens there any more.
    int closedPort = 0;
    {
        LoopbackHttpServer gone;
        closedPort = gone.getPort();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    SGHTTPRequest* request = hold(SGNetwork::createHTTPRequest(4, url.c_str(), 0));
    EXPECT_TRUE(runToRelease(request));
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateFailed);
    EXPECT_EQ(request->getErrorCode(), CURLE_COULDNT_CONNECT);
    EXPECT_FALSE(request->getErrorMessage().empty());
    EXPECT_EQ(lastEvent(), "4:failed");
}

TEST_F(HttpRequestTest, HttpsVerifiesTheServerCertificate)
{
    TempFolder folder;
    const TestCertificate certificate = TestCertificate::make(folder.getPath(), "server");
    ASSERT_FALSE(certificate.certificatePath.empty());
    LoopbackHttpServer secure(certificate.certificatePath, certificate.keyPath);
    ASSERT_TRUE(secure.isRunning());
    secure.route("/v", LoopbackHttpServer::Response{200, {}, "secret"});

    // Not trusted: the system store does not know the test authority.
    SGHTTPRequest* untrusted =
        hold(SGHTTPRequest::createWithUrl(this, secure.url("/v").c_str(), 0));
    runToEnd(untrusted);
    EXPECT_EQ(untrusted->getState(), kSGHTTPRequestStateFailed);
    EXPECT_EQ(untrusted->getErrorCode(), CURLE_PEER_FAILED_VERIFICATION);

    engine2d::TlsTrust::setCertificateAuthorityFile(certificate.certificatePath);
    SGHTTPRequest* trusted = hold(SGHTTPRequest::createWithUrl(this, secure.url("/v").c_str(), 0));
    runToEnd(trusted);
    EXPECT_EQ(trusted->getState(), kSGHTTPRequestStateCompleted);
    EXPECT_EQ(trusted->getResponseString(), "secret");
}

TEST_F(HttpRequestTest, NewRequestIsAnIdleGetThatReportsNothingUntilStarted)
{
    SGHTTPRequest* request = SGHTTPRequest::createWithUrl(3, server.url("/x").c_str(), 0);
    request->retain();
    runFrames(3, 0.016f);
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateIdle);
    EXPECT_EQ(request->getRequestUrl(), server.url("/x"));
    EXPECT_TRUE(g_events.empty());
    request->release();
    // Destroying it releases the listener's handler.
    EXPECT_EQ(log.removedHandlers, std::vector<int>{3});
}

} // namespace
