/*
 * Runs a list of buffer loads on a worker thread and reports progress through the sound engine.
 * The engine is reached by a plain pointer, so it must live until the destructor has joined the
 * thread.
 */
#include "sound/platform/SNAsynchBufferLoader.h"

namespace sound::platform
{

SNAsynchBufferLoader::SNAsynchBufferLoader(std::vector<SNBufferLoadRequest> loadRequests,
                                           SNSoundEngine* soundEngine)
    : m_loadRequests(std::move(loadRequests)), m_soundEngine(soundEngine)
{
}

SNAsynchBufferLoader::~SNAsynchBufferLoader()
{
    // A loader that was never started has no thread to join.
    if (m_thread.joinable())
    {
        m_thread.join();
    }
}

void SNAsynchBufferLoader::start()
{
    // Call it once: assigning over a std::thread that is still joinable ends the program.
    m_thread = std::thread([this] { main(); });
}

bool SNAsynchBufferLoader::isFinished() const
{
    return m_isFinished;
}

void SNAsynchBufferLoader::main()
{
    m_soundEngine->setAsynchLoadProgress(0.0f);
    if (!m_loadRequests.empty())
    {
        // Four requests advance the progress by 0.25 each.
        const float step = 1.0f / static_cast<float>(m_loadRequests.size());
        for (const SNBufferLoadRequest& request : m_loadRequests)
        {
            // A name the main thread could not resolve is not looked up here: the search
            // paths belong to the main thread.
            if (request.filePath.empty() || request.filePath[0] != '/')
            {
                m_soundEngine->loadBufferFromData(request.soundId, nullptr, 0, 0, 0);
            }
            else
            {
                m_soundEngine->loadResolvedBuffer(request.soundId, request.filePath);
            }
            m_soundEngine->setAsynchLoadProgress(m_soundEngine->getAsynchLoadProgress() + step);
        }
    }
    // Set outright, since added float steps may not come to exactly 1.
    m_soundEngine->setAsynchLoadProgress(1.0f);
    m_soundEngine->finishAsynchronousLoad();
    // Set last, so whoever sees true knows the engine's finishing call has returned.
    m_isFinished = true;
}

} // namespace sound::platform
