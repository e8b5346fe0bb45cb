#include "core/textures/TextureLoader.h"

#include "core/base/SGObject.h"
#include "core/platform/SGThreadAutoreleasePool.h"

#include <utility>

namespace engine2d
{

namespace
{

void releaseTarget(TextureLoadRequest& request)
{
    if (request.target != nullptr)
    {
        request.target->release();
        request.target = nullptr;
    }
}

} // namespace

TextureLoader::~TextureLoader()
{
    stop();
}

void TextureLoader::push(TextureLoadRequest request)
{
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_requests.push_back(std::move(request));
        if (!m_thread.joinable())
        {
            m_isQuitting = false;
            m_thread = std::thread(&TextureLoader::run, this);
        }
    }
    m_wakeUp.notify_one();
}

bool TextureLoader::popResult(TextureLoadResult& result)
{
    std::lock_guard<std::mutex> lock(m_resultMutex);
    if (m_results.empty())
    {
        return false;
    }
    result = std::move(m_results.front());
    m_results.pop_front();
    return true;
}

int TextureLoader::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_requestMutex);
        m_isQuitting = true;
    }
    m_wakeUp.notify_one();
    if (m_thread.joinable())
    {
        m_thread.join();
    }
    // The thread is gone: the queues are this thread's alone now.
    int dropped = 0;
    for (TextureLoadRequest& request : m_requests)
    {
        releaseTarget(request);
        ++dropped;
    }
    m_requests.clear();
    for (TextureLoadResult& result : m_results)
    {
        if (result.image != nullptr)
        {
            result.image->release();
        }
        releaseTarget(result.request);
        ++dropped;
    }
    m_results.clear();
    return dropped;
}

void TextureLoader::run()
{
    SGThreadAutoreleasePool pool;
    pool.createPool();
    for (;;)
    {
        TextureLoadResult result;
        {
            std::unique_lock<std::mutex> lock(m_requestMutex);
            // The queue and the flag are tested under the same mutex the signallers hold, so
            // no wake-up is lost between the test and the wait.
            m_wakeUp.wait(lock, [this] { return m_isQuitting || !m_requests.empty(); });
            if (m_isQuitting)
            {
                return;
            }
            result.request = std::move(m_requests.front());
            m_requests.pop_front();
        }
        if (result.request.isResolved)
        {
            // The image's creation reference goes to the main thread with the result; the
            // image is not shared before that.
            result.image = new SGImage();
            result.isDecoded = result.image->initWithImageFileThreadSafe(
                result.request.fullPath.c_str(), result.request.format);
        }
        std::lock_guard<std::mutex> lock(m_resultMutex);
        m_results.push_back(std::move(result));
    }
}

} // namespace engine2d
