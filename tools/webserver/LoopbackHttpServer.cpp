/*
 * Answers one HTTP request per connection from a table of handlers. The listener's thread runs
 * serveConnection, which reads the head, splits it into method, path and headers, reads the body,
 * records the request and then sends the handler's response, whole or byte by byte. Other threads
 * add routes and collect requests meanwhile, so m_mutex guards both m_routes and m_requests.
 * Handlers run on the listener's thread, and a slow one holds up the next connection.
 */
#include "webserver/LoopbackHttpServer.h"

#include "webserver/LoopbackChannel.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <thread>

namespace
{

constexpr size_t kMaxRequestBytes = 64u * 1024u * 1024u;

std::string lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

const char* reasonPhrase(int status)
{
    switch (status)
    {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

} // namespace

LoopbackHttpServer::LoopbackHttpServer(const std::string& certificatePath,
                                       const std::string& keyPath)
    : LoopbackListener(certificatePath, keyPath)
{
    // The routes and the mutex are already constructed here, and the thread started now uses both.
    start();
}

LoopbackHttpServer::~LoopbackHttpServer()
{
    stop();
}

std::string LoopbackHttpServer::url(const std::string& path) const
{
    return makeUrl("http", "https", path);
}

void LoopbackHttpServer::route(const std::string& path, const Response& response)
{
    // The lambda keeps its own copy of the response, so the caller's object may go away or change
    // afterwards.
    route(path, [response](const Request&) { return response; });
}

void LoopbackHttpServer::route(const std::string& path, Handler handler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A second route for the same path replaces the first, and a route may be added while the
    // server runs.
    m_routes[path] = std::move(handler);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::takeRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Moving the vector out leaves the member empty, so a request is handed out once.
    return std::move(m_requests);
}

void LoopbackHttpServer::serveConnection(LoopbackChannel& channel)
{
    std::string received;
    size_t headerEnd = std::string::npos;
    char buffer[16384];
    while (headerEnd == std::string::npos && received.size() < kMaxRequestBytes)
    {
        const size_t count = channel.read(buffer, sizeof(buffer));
        if (count == 0)
        {
            return;
        }
        received.append(buffer, count);
        // The search covers everything received so far, so a blank line split between two reads is
        // still found.
        headerEnd = received.find("\r\n\r\n");
    }
    if (headerEnd == std::string::npos)
    {
        return;
    }
    Request request;
    const std::string head = received.substr(0, headerEnd);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const size_t space = requestLine.find(' ');
    request.method = requestLine.substr(0, space);
    // The path lies between the first and the last space. In "GET /a?b=1 HTTP/1.1" these are at 3
    // and 10, so 6 characters from position 4 give "/a?b=1".
    request.path = requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1);
    while (lineEnd != std::string::npos && lineEnd < head.size())
    {
        // lineEnd is at the line break before the header being read. On the last header next is
        // npos, so substr runs to the end of head and the loop stops.
        const size_t next = head.find("\r\n", lineEnd + 2);
        const std::string line = head.substr(lineEnd + 2, next - lineEnd - 2);
        const size_t colon = line.find(':');
        if (colon != std::string::npos)
        {
            const size_t valueStart = line.find_first_not_of(' ', colon + 1);
            // Lower-case names let the lookups below match however the client wrote them; a
            // repeated header keeps its last value.
            request.headers[lowered(line.substr(0, colon))] =
                valueStart == std::string::npos ? "" : line.substr(valueStart);
        }
        lineEnd = next;
    }
    // The last read may have brought part of the body along; the 4 skips the blank line's
    // "\r\n\r\n".
    request.body = received.substr(headerEnd + 4);
    const auto lengthHeader = request.headers.find("content-length");
    const size_t bodyLength =
        lengthHeader != request.headers.end() ? std::stoul(lengthHeader->second) : 0;
    // A client that sent Expect may hold its body back until this interim answer comes, so it has
    // to go out before the body is read.
    if (request.headers.count("expect") != 0)
    {
        const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
        channel.write(kContinue, sizeof(kContinue) - 1);
    }
    while (request.body.size() < bodyLength && bodyLength <= kMaxRequestBytes)
    {
        const size_t count = channel.read(buffer, sizeof(buffer));
        if (count == 0)
        {
            return;
        }
        request.body.append(buffer, count);
    }

    // The handler is copied under the lock and called after it is released, so a handler may
    // itself call route or takeRequests without a deadlock.
    Handler handler;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_requests.push_back(request);
        // The query is cut off for the lookup alone: "/a?b=1" finds the route "/a", while the
        // recorded request keeps the full path.
        const auto found = m_routes.find(request.path.substr(0, request.path.find('?')));
        if (found != m_routes.end())
        {
            handler = found->second;
        }
    }
    Response response;
    if (handler)
    {
        response = handler(request);
    }
    else
    {
        response.status = 404;
        response.body = "not found";
    }

    std::string answer = "HTTP/1.1 " + std::to_string(response.status) + " " +
                         reasonPhrase(response.status) + "\r\n";
    for (const auto& [name, value] : response.headers)
    {
        answer += name + ": " + value + "\r\n";
    }
    answer +=
        "Content-Length: " + std::to_string(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    if (response.trickleMs == 0)
    {
        answer += response.body;
        channel.write(answer.data(), answer.size());
        return;
    }
    if (!channel.write(answer.data(), answer.size()))
    {
        return;
    }
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(response.trickleLimitMs);
    for (char byte : response.body)
    {
        // Checked before each byte, so a stopping server waits for about one pause at most, not
        // for the rest of the body. With a pause of 100 ms and a limit of 5000 ms about 50 bytes
        // go out.
        if (isStopping() || std::chrono::steady_clock::now() > deadline || !channel.write(&byte, 1))
        {
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(response.trickleMs));
    }
}
