/*
 * Maps sound file paths to integer buffer ids of a sound engine. A request returns the id the path
 * already holds or loads the file into an id, and a release unloads the buffer and puts its id on
 * a free list that later loads use first.
 */
#include "sound/platform/SNBufferManager.h"

#include "sound/platform/SNSoundEngine.h"

namespace sound::platform
{

SNBufferManager::SNBufferManager(SNSoundEngine* soundEngine) : m_soundEngine(soundEngine)
{
}

int SNBufferManager::bufferForFile(const std::string& filePath, bool create)
{
    const auto found = m_loadedBuffers.find(filePath);
    if (found != m_loadedBuffers.end())
    {
        return found->second;
    }
    if (!create)
    {
        return -1;
    }
    // With ids 0, 1 and 2 in use, releasing 1 makes the next load take 1, and m_nextBufferId stays
    // 3.
    int soundId = m_nextBufferId;
    if (!m_freedBuffers.empty())
    {
        soundId = m_freedBuffers.back();
        m_freedBuffers.pop_back();
    }
    else
    {
        ++m_nextBufferId;
    }
    if (!m_soundEngine->loadBuffer(soundId, filePath))
    {
        m_freedBuffers.push_back(soundId);
        return -1;
    }
    // Recorded only after a successful load, so a failed path is tried again on the next request.
    m_loadedBuffers[filePath] = soundId;
    return soundId;
}

void SNBufferManager::releaseBufferForFile(const std::string& filePath)
{
    const auto found = m_loadedBuffers.find(filePath);
    if (found == m_loadedBuffers.end())
    {
        return;
    }
    m_soundEngine->unloadBuffer(found->second);
    m_freedBuffers.push_back(found->second);
    m_loadedBuffers.erase(found);
}

} // namespace sound::platform
