#pragma once

#include "sound/platform/audio_decoding.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace sound::platform
{

class AudioDevice;

// Plays one music file through a mixer source of its own, decoding it piece by piece into a
// few queued buffers. The queue is refilled by update, which the audio manager calls once a
// frame; the end of the file (after the loops asked for) is reported there too, so the
// finish callback runs on the main thread. Stop keeps the position, as pause does. Main
// thread.
class AudioPlayer
{
public:
    static constexpr int kQueuedBuffers = 4;
    static constexpr int kFramesPerBuffer = 8192;

    // A player of the file (read through the file utilities), or null with a log line when it
    // cannot be read or decoded or the mixer gives no source. The device must outlive it.
    static std::unique_ptr<AudioPlayer> create(AudioDevice* device, const std::string& path);
    ~AudioPlayer();

    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Fills the queue so that play starts at once.
    void prepareToPlay();
    void play();
    void pause();
    void stop();
    bool isPlaying() const;

    // Seconds from the start of the file.
    double getCurrentTime();
    void setCurrentTime(double seconds);

    void setVolume(float volume);
    float getVolume() const;
    // -1 repeats for ever; n plays n + 1 times.
    void setNumberOfLoops(int loops);
    int getNumberOfLoops() const;

    // Refills the queue; runs the finish callback when the last loop has been heard.
    void update();
    void setFinishCallback(std::function<void()> callback);

private:
    AudioPlayer(AudioDevice* device, std::unique_ptr<AudioStream> stream, uint32_t source);
    // Decodes the next piece into the buffer and queues it; false at the end of the last loop.
    bool queueNextPiece(uint32_t buffer);
    void clearQueue();
    void fillQueue();

    AudioDevice* m_device;
    std::unique_ptr<AudioStream> m_stream;
    uint32_t m_source;
    uint32_t m_buffers[kQueuedBuffers] = {};
    std::vector<uint32_t> m_idleBuffers;
    // The first frame (within the file) of each queued piece, oldest first, for the position.
    std::deque<int64_t> m_queuedStarts;
    std::vector<int16_t> m_piece;
    std::function<void()> m_finishCallback;
    // The frame the stream decodes next.
    int64_t m_nextFrame = 0;
    float m_volume = 1.0f;
    int m_numberOfLoops = 0;
    int m_loopsDone = 0;
    bool m_isPlaying = false;
    bool m_isDecodingDone = false;
};

} // namespace sound::platform
