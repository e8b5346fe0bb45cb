#pragma once

#include "sound/platform/SNSoundEngine.h"

#include <atomic>
#include <thread>
#include <vector>

namespace sound::platform
{

// Loads a list of buffers of a sound engine on its own thread, in order, advancing the
// engine's progress after each. The engine owns the loader and joins it before it goes.
class SNAsynchBufferLoader
{
public:
    // Paths must be absolute or as the file utilities take them off the main thread.
    SNAsynchBufferLoader(std::vector<SNBufferLoadRequest> loadRequests, SNSoundEngine* soundEngine);
    ~SNAsynchBufferLoader();

    SNAsynchBufferLoader(const SNAsynchBufferLoader&) = delete;
    SNAsynchBufferLoader& operator=(const SNAsynchBufferLoader&) = delete;

    void start();
    bool isFinished() const;

private:
    void main();

    std::vector<SNBufferLoadRequest> m_loadRequests;
    SNSoundEngine* m_soundEngine;
    std::thread m_thread;
    std::atomic<bool> m_isFinished{false};
};

} // namespace sound::platform
