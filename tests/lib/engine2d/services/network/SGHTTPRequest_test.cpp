/*
 * Runs HTTP transfers through SGHTTPRequest against servers on the loopback address and checks
 * what the server received, what the request holds afterwards and which events were reported. A
 * transfer has two halves: a worker performs it and ends the state, while frames report the events
 * and later give back the reference that start() took. Tests therefore hold a reference of their
 * own, start the request and run frames until the retain count is back to one. Where timing
 * matters, the worker launcher is replaced, so that the work is refused or runs at a moment the
 * test picks.
 */
#include "services/network/SGHTTPRequest.h"
#include "services/network/SGNetwork.h"

#include "core/platform/TlsTrust.h"
#include "network/PythonHttpServer.h"
#include "webserver/LoopbackHttpServer.h"
#include "support/RuntimeTest.h"
#include "support/TempFolder.h"
#include "webserver/TestCertificate.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace engine2d::extra;

namespace
{

// Entries read "handler:event", such as "9:completed". The listener is a plain function without a
// context argument, so what it records has to be global.
std::vector<std::string> g_events;
// The response length a listener could read with each event.
std::vector<int> g_eventResponseLengths;
// The dlnow value of the latest event, whichever request sent it.
double g_downloaded = 0;

void recordEvent(int handler, const SGHTTPRequestEvent& event)
{
    g_events.push_back(std::to_string(handler) + ":" + event.name);
    // Read inside the event, since this is the moment at which a listener would look at the
    // response.
    g_eventResponseLengths.push_back(event.request->getResponseDataLength());
    g_downloaded = event.dlnow;
}

// Workers that are never started, or kept for the test to run.
std::function<void()> g_keptWork;

// Drops the work and reports that no worker started, so the request has to reach its failed state
// without one.
bool refuseWorker(std::function<void()>)
{
    return false;
}

// Claims success like a real launcher but runs nothing. The test calls g_keptWork itself, which
// puts the whole transfer at a known point between two frames.
bool keepWorker(std::function<void()> work)
{
    g_keptWork = std::move(work);
    return true;
}

const std::string kMd5CheckScript = EXTRA_TEST_DIR "/network/md5_check_server.py";

// Gives the digest as lowercase hex, the form in which the X-Expected-MD5 header carries it. The
// length is passed explicitly, so zero bytes in the data count too.
std::string md5Hex(const std::string& data)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(data.data(), data.size(), digest, &length, EVP_md5(), nullptr);
    std::string hex;
    for (unsigned int i = 0; i < length; ++i)
    {
        // The high half of the byte comes first: 0x3f gives "3" and then "f".
        hex += "0123456789abcdef"[digest[i] >> 4];
        hex += "0123456789abcdef"[digest[i] & 15];
    }
    return hex;
}

// The loopback server's side of md5_check_server.py: the whole body, by its Content-Length,
// must have the digest the request names.
LoopbackHttpServer::Response checkBodyDigest(const LoopbackHttpServer::Request& request)
{
    const std::string digest = md5Hex(request.body);
    const auto expected = request.headers.find("x-expected-md5");
    // The order of the tests matters: expected is compared with end() before it is dereferenced. A
    // body sent without Content-Length counts as a mismatch even when its bytes are right.
    const bool agrees = request.headers.count("content-length") != 0 &&
                        expected != request.headers.end() && expected->second == digest;
    // The reply names the digest and the length found, so a failed check shows whether bytes were
    // lost or merely changed.
    return {agrees ? 200 : 422,
            {},
            std::string(agrees ? "match" : "mismatch") + " md5 " + digest + " length " +
                std::to_string(request.body.size())};
}

// Every byte value but zero, so a text body of this size is whole only when nothing was cut,
// lost or added.
std::string everyByteButZero(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
    {
        // The remainder lies in 0 to 254, so adding 1 gives 1 to 255 and never zero, which would
        // end the C string handed to setPOSTData. Since 7 and 255 share no factor, each full run
        // of 255 bytes holds every value once. The i / 255 term shifts each run by one: index 0
        // gives 1 and index 255 gives 2, so a lost run of 255 bytes also changes what follows.
        bytes[i] = static_cast<char>(1 + (i * 7 + i / 255) % 255);
    }
    return bytes;
}

// While it lives, the process's standard input is a pipe holding known bytes with its
// writing end closed: whatever reads standard input takes them.
class StandardInputPipe
{
public:
    static constexpr char kBytes[] = "bytes no transfer may read";

    // dup keeps the original standard input reachable while descriptor 0 points at the pipe; the
    // destructor puts it back from this copy.
    StandardInputPipe() : m_saved(dup(STDIN_FILENO))
    {
        int ends[2];
        if (m_saved < 0 || pipe(ends) != 0)
        {
            ADD_FAILURE() << "standard input cannot be replaced";
            return;
        }
        // The terminating zero is left out, so 26 bytes go in. That fits a pipe's buffer, and the
        // write returns although nobody is reading yet.
        EXPECT_EQ(write(ends[1], kBytes, sizeof(kBytes) - 1),
                  static_cast<ssize_t>(sizeof(kBytes) - 1));
        // With the writing end closed, a reader meets end of file after the known bytes. Left
        // open, it would make the loop in unread() block forever.
        close(ends[1]);
        dup2(ends[0], STDIN_FILENO);
        // Descriptor 0 now refers to the reading end, so this second descriptor for it is no
        // longer needed.
        close(ends[0]);
    }

    ~StandardInputPipe()
    {
        if (m_saved >= 0)
        {
            dup2(m_saved, STDIN_FILENO);
            close(m_saved);
            // An end of file met on the pipe would stay marked in the C stream even after the
            // descriptor is restored, so the mark is cleared.
            clearerr(stdin);
        }
    }

    // Drains the pipe up to end of file, so a second call would return nothing, although the
    // method is const.
    std::string unread() const
    {
        std::string left;
        char buffer[256];
        ssize_t count = 0;
        while ((count = read(STDIN_FILENO, buffer, sizeof(buffer))) > 0)
        {
            left.append(buffer, static_cast<size_t>(count));
        }
        return left;
    }

private:
    // Negative when dup failed; the destructor then has nothing to restore.
    int m_saved;
};

// The fixture is itself a delegate. Requests created with this report into outcomes, while those
// created with a handler number report through the listener into g_events.
class HttpRequestTest : public engine2d::test::RuntimeTest, public SGHTTPRequestDelegate
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // against a server that is not there.
        ASSERT_TRUE(server.isRunning());
        g_events.clear();
        g_eventResponseLengths.clear();
        g_downloaded = 0;
        SGHTTPRequest::setListenerCall(recordEvent);
    }

    void TearDown() override
    {
        // The listener, the worker launcher and the certificate authority file are set for the
        // whole process, not for one request. They are reset here so that they do not reach into
        // the next test.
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
        // done() is asked before each frame, so a condition that already holds runs no frame at
        // all. The deadline turns a transfer that hangs into a false result instead of a stuck
        // test.
        while (!done())
        {
            if (std::chrono::steady_clock::now() > deadline)
            {
                return false;
            }
            runFrames(1, 1.0f / 60.0f);
            // The frame's 1/60 second is just the step handed to the engine; the sleep gives the
            // worker real time to get on with the transfer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Keeps the request until the test ends, so frames do not free it.
    SGHTTPRequest* hold(SGHTTPRequest* request)
    {
        // The matching release is in the fixture's destructor, so tests do not release what they
        // pass through here.
        request->retain();
        held.push_back(request);
        return request;
    }

    // Runs frames until a started request's worker has ended and it gave the start reference
    // back to the test's.
    bool runToRelease(SGHTTPRequest* request)
    {
        // The one reference left is the one from hold(), so this fits requests that were held and
        // started. Without hold() the frames could free the request while it is still being asked
        // for its count.
        return runUntil([request] { return request->retainCount() == 1; });
    }

    void runToEnd(SGHTTPRequest* request)
    {
        // A failed assertion here leaves this helper but not the calling test, which carries on
        // with its own checks.
        ASSERT_TRUE(request->start());
        EXPECT_TRUE(runToRelease(request));
    }

    std::string lastEvent() const
    {
        // Calling back() on an empty vector is undefined, so having no event yet reads as an empty
        // string.
        return g_events.empty() ? "" : g_events.back();
    }

    // Runs after TearDown, when the listener is already unset, and before the members are
    // destroyed, so the server still exists while the requests are released.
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
    // Each field is written as name=value followed by "&", the last one included. Sorting puts a
    // before b although b was added first, and in values the space becomes %20 and the ampersand
    // %26.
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
             // A null value does not remove the field: it replaces "1" with an empty value,
             // leaving "k=&".
             r->addPOSTValue("k", nullptr);
         },
         "k=&"},
        {"raw body after fields",
         [](SGHTTPRequest* r)
         {
             r->addPOSTValue("a", "1");
             // Raw data and fields do not mix: whichever is set later replaces the other. This
             // case and the next check both directions.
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
        // Fatal, because the checks below index the first element.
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
    // The header also carries a boundary, so the test looks for the type inside the value instead
    // of comparing the whole.
    EXPECT_NE(requests[0].headers.at("content-type").find("multipart/form-data"),
              std::string::npos);
    EXPECT_NE(requests[0].body.find("value"), std::string::npos);
    EXPECT_NE(requests[0].body.find("file-bytes"), std::string::npos);
    EXPECT_NE(requests[0].body.find("application/x-test"), std::string::npos);
    // After the transfer this returns the cookies of the response rather than the "a=b" that was
    // set. Name and value are separated by a tab and the text ends in a newline, as in the
    // Netscape cookie-file layout libcurl uses.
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
    // No route is set for "/missing", and the server answers it with 404.
    for (const Case& c : {Case{"/missing", 404}, Case{"/moved", 302}})
    {
        SCOPED_TRACE(c.path);
        g_events.clear();
        outcomes.clear();
        SGHTTPRequest* request =
            hold(SGHTTPRequest::createWithUrl(this, server.url(c.path).c_str(), 0));
        runToEnd(request);
        // Completed means that the transfer itself worked. Whether the server was content shows in
        // the status code, so the error code stays 0 for a 404 as well.
        EXPECT_EQ(request->getState(), kSGHTTPRequestStateCompleted);
        EXPECT_EQ(request->getResponseStatusCode(), c.status);
        EXPECT_EQ(request->getErrorCode(), 0);
        EXPECT_EQ(request->getErrorMessage(), "");
        EXPECT_EQ(outcomes, std::vector<std::string>{"completed"});
        // rfind with position 0 can match at the very start and nowhere else, so a result of 0
        // means "starts with".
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
            // Counts the checks, not the frames: there is one before each frame and a last one
            // that ends the loop, so the number is one more than the frames run.
            ++frames;
            return request->retainCount() == 1;
        }));
    // At least two progress events have to come before the outcome, or the loop below would prove
    // little.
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
    // The zero byte separates the two ways to read a response: getResponseString stops at it after
    // 10 characters, while the length and getResponseData cover all 100000 bytes.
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
    // The folder "missing" does not exist, so the file cannot be opened and the result is -1
    // instead of a byte count.
    EXPECT_EQ(request->saveResponseData(folder.file("missing/saved.bin").c_str()), -1);
}

TEST_F(HttpRequestTest, ResponseOverTheCapFailsTheTransfer)
{
    server.route("/big", LoopbackHttpServer::Response{200, {}, std::string(5000, 'c')});
    SGHTTPRequest* request =
        hold(SGHTTPRequest::createWithUrl(this, server.url("/big").c_str(), 0));
    // The cap of 4096 lies below the 5000 bytes the server sends, so the transfer has to break off
    // on the way.
    request->setMaxResponseBytes(4096);
    runToEnd(request);
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateFailed);
    // libcurl reports this code when the receiving callback takes fewer bytes than it was offered.
    EXPECT_EQ(request->getErrorCode(), CURLE_WRITE_ERROR);
    // How much was kept depends on the pieces in which the data arrived, so the test fixes an
    // upper bound and not an exact length.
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
    // Cancelled is a passing state: once the aborted worker's result is taken, the request reads
    // as failed. No "failed" event follows, as the last event is still "cancelled".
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
    // Draining drops the reference the pool holds from creation. What remains is countable: one
    // from hold() and, after start(), one more.
    drainPool();
    // start() returns true even though the launcher refused; the caller learns of the failure from
    // the event.
    EXPECT_TRUE(request->start());
    EXPECT_EQ(request->retainCount(), 2);
    // The failure is reported on the next frame; the start reference goes on the one after,
    // once.
    runFrames(1, 0.016f);
    EXPECT_EQ(g_events, std::vector<std::string>{"5:failed"});
    EXPECT_EQ(request->retainCount(), 2);
    // One frame would be enough for the release. The second shows that the reference is not given
    // back twice and the failure is not reported again.
    runFrames(2, 0.016f);
    EXPECT_EQ(request->retainCount(), 1);
    EXPECT_EQ(g_events, std::vector<std::string>{"5:failed"});
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateFailed);
    EXPECT_EQ(request->getErrorCode(), CURLE_FAILED_INIT);
    EXPECT_FALSE(request->getErrorMessage().empty());
    // The request failed before anything was sent.
    EXPECT_TRUE(server.takeRequests().empty());
}

TEST_F(HttpRequestTest, WorkerEndsTheStateAtOnceAndFramesReportIt)
{
    server.route("/ok", LoopbackHttpServer::Response{200, {}, "done"});
    SGHTTPRequest::setWorkerLauncher(keepWorker);
    struct Case
    {
        const char* name;
        // Cancelled before the worker runs, or after it ended and before any frame.
        bool cancelledFirst;
        // Read right after the work has run and before a frame, so it shows what the worker alone
        // did to the state.
        int stateAfterWorker;
        const char* event;
        // "done" has 4 bytes. The cancelled case expects 0, because its listener is called with no
        // response to read.
        int eventResponseLength;
        // The state scripts read after each frame; the start reference goes with the last.
        std::vector<int> statesByFrame;
        int errorCode;
    };
    const Case cases[] = {
        // A cancel after the end changes nothing: the response stays.
        {"ended, then cancelled",
         false,
         kSGHTTPRequestStateCompleted,
         "6:completed",
         4,
         {kSGHTTPRequestStateCompleted, kSGHTTPRequestStateCompleted},
         CURLE_OK},
        // The worker aborts; its result is taken the frame after the outcome and stays
        // readable for that frame.
        {"cancelled, then ended",
         true,
         kSGHTTPRequestStateCancelled,
         "6:cancelled",
         0,
         {kSGHTTPRequestStateCancelled, kSGHTTPRequestStateFailed, kSGHTTPRequestStateFailed},
         CURLE_ABORTED_BY_CALLBACK},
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
        // start() hands the work to the launcher before it returns, so it can be called from here
        // on.
        ASSERT_TRUE(g_keptWork);
        if (c.cancelledFirst)
        {
            request->cancel();
        }
        // The whole transfer runs before any frame.
        g_keptWork();
        // The response can be read as soon as the worker has ended, without waiting for a frame;
        // the cancel that follows must not take it away.
        if (!c.cancelledFirst)
        {
            EXPECT_EQ(request->getResponseString(), "done");
            request->cancel();
        }
        EXPECT_EQ(request->getState(), c.stateAfterWorker);
        for (size_t frame = 0; frame < c.statesByFrame.size(); ++frame)
        {
            SCOPED_TRACE("frame " + std::to_string(frame + 1));
            runFrames(1, 0.016f);
            EXPECT_EQ(request->getState(), c.statesByFrame[frame]);
            // The count stays at 2 until the last listed frame and then falls to 1. That is the
            // second frame for the completed case and the third for the cancelled one, which needs
            // a frame more to take the worker's result.
            EXPECT_EQ(request->retainCount(), frame + 1 < c.statesByFrame.size() ? 2u : 1u);
        }
        EXPECT_EQ(g_events, std::vector<std::string>{c.event});
        EXPECT_EQ(g_eventResponseLengths, std::vector<int>{c.eventResponseLength});
        EXPECT_EQ(request->getErrorCode(), c.errorCode);
        // Empties the server's record between cases. What arrived is not checked here.
        server.takeRequests();
    }
}

TEST_F(HttpRequestTest, SecondStartDoesNothingMore)
{
    server.route("/ok", LoopbackHttpServer::Response{200, {}, "done"});
    SGHTTPRequest* running =
        hold(SGHTTPRequest::createWithUrl(this, server.url("/ok").c_str(), 0));
    drainPool();
    ASSERT_TRUE(running->start());
    // A second start while the transfer runs also answers true but takes no further reference: the
    // count of 2 is one from hold() and one from the first start.
    EXPECT_TRUE(running->start());
    EXPECT_EQ(running->retainCount(), 2);
    EXPECT_TRUE(runToRelease(running));
    // Starting a finished request answers true as well. The two frames after it would bring out a
    // repeated event or a lost reference, and the server must have seen a single request.
    EXPECT_TRUE(running->start());
    runFrames(2, 0.016f);
    EXPECT_EQ(running->retainCount(), 1);
    EXPECT_EQ(running->getResponseString(), "done");
    EXPECT_EQ(server.takeRequests().size(), 1u);
    EXPECT_EQ(outcomes, std::vector<std::string>{"completed"});
}

// The same against python3's http.server: the worker alone ends the state, with no frame run,
// and neither a cancel nor a second start changes what it got.
TEST_F(HttpRequestTest, PythonServerSeesOneRequestEndedByTheWorker)
{
    PythonHttpServer python(kMd5CheckScript);
    ASSERT_TRUE(python.isRunning());
    SGHTTPRequest* request =
        hold(SGHTTPRequest::createWithUrl(7, python.url("/requests").c_str(), 0));
    ASSERT_TRUE(request->start());
    EXPECT_TRUE(request->start());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // Polls the state without running a frame, so a change can come from the worker alone. The
    // deadline keeps a stuck transfer from hanging the test.
    while (request->getState() == kSGHTTPRequestStateInProgress &&
           std::chrono::steady_clock::now() < deadline)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateCompleted);
    // The script answers with the number of such requests it had seen before this one. The later
    // request reads "1", so the repeated start() calls sent nothing.
    EXPECT_EQ(request->getResponseString(), "0");
    request->cancel();
    EXPECT_TRUE(request->start());
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateCompleted);
    EXPECT_TRUE(runToRelease(request));
    // There is no progress event, because the transfer had ended before the first frame ran.
    EXPECT_EQ(g_events, std::vector<std::string>{"7:completed"});
    EXPECT_EQ(request->getResponseStatusCode(), 200);

    SGHTTPRequest* count =
        hold(SGHTTPRequest::createWithUrl(8, python.url("/requests").c_str(), 0));
    runToEnd(count);
    EXPECT_EQ(count->getResponseString(), "1");
}

// Past 8,000,000 bytes the library refuses a body given as plain text; given with its length,
// any size goes. Standard input, the library's default body source, stays untouched.
TEST_F(HttpRequestTest, RawPostBodiesOfAnySizeArriveWholeAndStandardInputStaysUnread)
{
    PythonHttpServer python(kMd5CheckScript);
    ASSERT_TRUE(python.isRunning());
    server.route("/md5", checkBodyDigest);
    const std::pair<const char*, std::string> servers[] = {{"loopback", server.url("/md5")},
                                                           {"python3", python.url("/md5")}};
    for (const auto& [serverName, url] : servers)
    {
        // 8 << 20 is 8,388,608 bytes, just past the library's limit for plain text, and 64 << 20
        // is 67,108,864, far beyond it.
        for (const size_t size : {size_t{8} << 20, size_t{64} << 20})
        {
            SCOPED_TRACE(std::string(serverName) + ", " + std::to_string(size) + " bytes");
            const std::string body = everyByteButZero(size);
            const std::string digest = md5Hex(body);
            // In place before the transfer starts and gone at the end of each round, so every
            // transfer faces a freshly filled pipe.
            const StandardInputPipe input;
            SGHTTPRequest* request = hold(SGHTTPRequest::createWithUrl(this, url.c_str(), 0));
            request->addRequestHeader(("X-Expected-MD5: " + digest).c_str());
            request->setPOSTData(body.c_str());
            runToEnd(request);
            EXPECT_EQ(request->getState(), kSGHTTPRequestStateCompleted);
            EXPECT_EQ(request->getResponseStatusCode(), 200);
            EXPECT_EQ(request->getResponseString().rfind(
                          "match md5 " + digest + " length " + std::to_string(size), 0),
                      0u)
                << request->getResponseString();
            // Getting the whole text back shows that the transfer took nothing from standard
            // input.
            EXPECT_EQ(input.unread(), StandardInputPipe::kBytes);
            server.takeRequests();
        }
    }
}

TEST_F(HttpRequestTest, RefusedTransferOptionFailsTheRequestWithItsMessage)
{
    server.route("/ok", LoopbackHttpServer::Response{200, {}, "done"});
    // One byte more than the 8,000,000 libcurl accepts in a string option.
    const std::string tooLong(8000001, 'a');
    struct Case
    {
        const char* name;
        std::function<void(SGHTTPRequest*)> set;
        const char* message;
    };
    const Case cases[] = {
        {"cookie", [&](SGHTTPRequest* r) { r->setCookieString(tooLong.c_str()); },
         "cookie string refused: "},
        {"URL",
         [&](SGHTTPRequest* r) { r->setRequestUrl((server.url("/") + tooLong).c_str()); },
         "URL refused: "},
        {"time-out", [](SGHTTPRequest* r) { r->setTimeout(-1); }, "connect time-out refused: "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        outcomes.clear();
        SGHTTPRequest* request =
            hold(SGHTTPRequest::createWithUrl(this, server.url("/ok").c_str(), 0));
        c.set(request);
        runToEnd(request);
        EXPECT_EQ(request->getState(), kSGHTTPRequestStateFailed);
        // libcurl refuses the option itself, for the overlong strings as well as for the negative
        // time-out, and the worker must report that instead of going on with the transfer.
        EXPECT_EQ(request->getErrorCode(), CURLE_BAD_FUNCTION_ARGUMENT);
        // The message begins by naming the option that was refused; the text after it is not
        // compared, just printed if the check fails.
        EXPECT_EQ(request->getErrorMessage().rfind(c.message, 0), 0u)
            << request->getErrorMessage();
        EXPECT_EQ(outcomes, std::vector<std::string>{"failed"});
        EXPECT_TRUE(server.takeRequests().empty());
    }
}

TEST_F(HttpRequestTest, TransportFailuresReportTheLibraryCode)
{
    // A port the server gave up: nothing listens there any more.
    int closedPort = 0;
    {
        // The inner scope destroys the server and frees its port before the request is made; the
        // number is copied out first.
        LoopbackHttpServer gone;
        closedPort = gone.getPort();
    }
    const std::string url = "http://127.0.0.1:" + std::to_string(closedPort) + "/";
    // Unlike createWithUrl, this call also starts the request, so the test goes straight to
    // waiting for the release.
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

    // The server's own certificate is named as the authority. The setting holds for the whole
    // process, so the untrusted request has to come first; the URL is the same, and the trust
    // alone makes the difference.
    engine2d::TlsTrust::setCertificateAuthorityFile(certificate.certificatePath);
    SGHTTPRequest* trusted = hold(SGHTTPRequest::createWithUrl(this, secure.url("/v").c_str(), 0));
    runToEnd(trusted);
    EXPECT_EQ(trusted->getState(), kSGHTTPRequestStateCompleted);
    EXPECT_EQ(trusted->getResponseString(), "secret");
}

TEST_F(HttpRequestTest, NewRequestIsAnIdleGetThatReportsNothingUntilStarted)
{
    SGHTTPRequest* request = SGHTTPRequest::createWithUrl(3, server.url("/x").c_str(), 0);
    // Retained by hand instead of through hold(), because the test has to drop the last reference
    // itself to see the handler released.
    request->retain();
    // The frames also drain the pool's reference, so the release below is the last one and
    // destroys the request.
    runFrames(3, 0.016f);
    EXPECT_EQ(request->getState(), kSGHTTPRequestStateIdle);
    EXPECT_EQ(request->getRequestUrl(), server.url("/x"));
    EXPECT_TRUE(g_events.empty());
    request->release();
    // Destroying it releases the listener's handler.
    EXPECT_EQ(log.removedHandlers, std::vector<int>{3});
}

} // namespace
