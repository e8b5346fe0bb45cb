#pragma once

#include "core/base/SGObject.h"

#include <map>
#include <string>
#include <vector>

namespace sound::platform
{

class SNSoundEngine;

// Gives each sound file a buffer id of a sound engine, loading it on first request and
// reusing ids given back. The path is the key as given: one file under two spellings gets two
// buffers. Main thread.
class SNBufferManager : public engine2d::SGObject
{
public:
    // The engine is not retained and must outlive the manager.
    explicit SNBufferManager(SNSoundEngine* soundEngine);

    // The file's buffer id; when it has none and create is true, the file is loaded into a
    // free id. -1 when there is no id or the load failed (the id is then free again).
    int bufferForFile(const std::string& filePath, bool create);
    // Unloads the file's buffer and frees its id; nothing for an unknown path.
    void releaseBufferForFile(const std::string& filePath);

private:
    SNSoundEngine* m_soundEngine;
    std::map<std::string, int> m_loadedBuffers;
    std::vector<int> m_freedBuffers;
    int m_nextBufferId = 0;
};

} // namespace sound::platform
