/*
 * Streams music by moving a small fixed set of mixer buffers between an idle list and the source's
 * queue. Each piece is decoded into a shared scratch array, copied to an idle buffer and queued,
 * while a parallel list of start frames lets the position be worked out. Regular updates take back
 * the buffers already played, refill them and notice the end. Seeking empties the queue and
 * decodes forward from the start of the file.
 */
#include "sound/platform/AudioPlayer.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "sound/platform/AudioDevice.h"

#include <algorithm>
#include <utility>

namespace sound::platform
{

std::unique_ptr<AudioPlayer> AudioPlayer::create(AudioDevice* device, const std::string& path)
{
    if (device == nullptr)
    {
        return nullptr;
    }
    engine2d::ByteBuffer bytes =
        engine2d::SGFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb");
    if (bytes.empty())
    {
        engine2d::SGLogLoadFailure(
            "music", path, engine2d::SGFileUtils::sharedFileUtils()->describeReadFailure(path));
        return nullptr;
    }
    std::unique_ptr<AudioStream> stream = AudioStream::open(std::move(bytes), path);
    if (stream == nullptr)
    {
        return nullptr;
    }
    // Clears any older error, so that the check below sees only what createSource did.
    device->takeError();
    const uint32_t source = device->createSource();
    if (const int error = device->takeError())
    {
        engine2d::SGLogError("sound: no mixer source for music %s (error 0x%x)", path.c_str(),
                              static_cast<unsigned>(error));
        return nullptr;
    }
    return std::unique_ptr<AudioPlayer>(new AudioPlayer(device, std::move(stream), source));
}

// Every buffer starts idle, and nothing is decoded until prepareToPlay or play fills the queue.
AudioPlayer::AudioPlayer(AudioDevice* device, std::unique_ptr<AudioStream> stream, uint32_t source)
    : m_device(device), m_stream(std::move(stream)), m_source(source)
{
    for (uint32_t& buffer : m_buffers)
    {
        buffer = m_device->createBuffer();
        m_idleBuffers.push_back(buffer);
    }
    // Room for two samples per frame, enough for stereo.
    m_piece.resize(static_cast<size_t>(kFramesPerBuffer) * 2);
}

// The source lets go of its buffers before they are deleted, since a mixer such as OpenAL refuses
// to delete a buffer still in use.
AudioPlayer::~AudioPlayer()
{
    m_device->stopSource(m_source);
    m_device->setSourceBuffer(m_source, 0);
    m_device->deleteSource(m_source);
    for (uint32_t buffer : m_buffers)
    {
        m_device->deleteBuffer(buffer);
    }
    m_device->takeError();
}

// On false the buffer has not been queued and stays the caller's.
bool AudioPlayer::queueNextPiece(uint32_t buffer)
{
    if (m_isDecodingDone)
    {
        return false;
    }
    size_t frames = m_stream->read(m_piece.data(), kFramesPerBuffer);
    // Rewinds only when the stream is dry and a repeat is left. With one loop asked for, the first
    // end makes m_loopsDone 1 and the second end stops, so the file is heard twice.
    if (frames == 0 && (m_numberOfLoops < 0 || m_loopsDone < m_numberOfLoops) && m_stream->rewind())
    {
        ++m_loopsDone;
        m_nextFrame = 0;
        frames = m_stream->read(m_piece.data(), kFramesPerBuffer);
    }
    // Also catches a file that gives nothing right after a rewind, which would otherwise loop
    // without end.
    if (frames == 0)
    {
        m_isDecodingDone = true;
        return false;
    }
    const int bytes = static_cast<int>(frames * sizeof(int16_t)) * m_stream->getChannelCount();
    m_device->fillBuffer(buffer, m_stream->getFormat(), m_piece.data(), bytes,
                         m_stream->getRateHz());
    m_device->queueBuffer(m_source, buffer);
    // One start is kept per queued buffer, in queue order; update and getCurrentTime rely on that
    // pairing.
    m_queuedStarts.push_back(m_nextFrame);
    m_nextFrame += static_cast<int64_t>(frames);
    return true;
}

void AudioPlayer::fillQueue()
{
    // The buffer leaves the idle list only once it has been queued, so none is lost when decoding
    // ends.
    while (!m_idleBuffers.empty() && queueNextPiece(m_idleBuffers.back()))
    {
        m_idleBuffers.pop_back();
    }
}

// Brings all buffers back to the idle list and forgets their starts; the stream's own position is
// left for the caller to reset.
void AudioPlayer::clearQueue()
{
    // A stopped source has finished with every queued buffer.
    m_device->stopSource(m_source);
    while (const uint32_t buffer = m_device->unqueueProcessedBuffer(m_source))
    {
        m_idleBuffers.push_back(buffer);
    }
    m_device->setSourceBuffer(m_source, 0);
    m_queuedStarts.clear();
    m_device->takeError();
}

void AudioPlayer::prepareToPlay()
{
    fillQueue();
}

void AudioPlayer::play()
{
    if (m_isPlaying)
    {
        return;
    }
    // m_isPlaying is still false here, so setCurrentTime does not call back into play.
    if (m_isDecodingDone && m_queuedStarts.empty())
    {
        // Played to the end: the next play starts again from the top.
        setCurrentTime(0.0);
    }
    fillQueue();
    m_device->setSourceGain(m_source, m_volume);
    m_device->playSource(m_source);
    m_isPlaying = true;
}

void AudioPlayer::pause()
{
    m_device->pauseSource(m_source);
    m_isPlaying = false;
}

void AudioPlayer::stop()
{
    pause();
}

bool AudioPlayer::isPlaying() const
{
    return m_isPlaying;
}

double AudioPlayer::getCurrentTime()
{
    const double rate = m_stream->getRateHz();
    // With nothing queued, the position is where the decoder stands, as after a seek made while
    // paused.
    if (m_queuedStarts.empty())
    {
        return static_cast<double>(m_nextFrame) / rate;
    }
    // The oldest queued piece is the one being heard: if it starts at frame 16384 of a 44100 Hz
    // file, 0.1 seconds into it gives about 0.47.
    return static_cast<double>(m_queuedStarts.front()) / rate +
           m_device->getSourceOffsetSeconds(m_source);
}

void AudioPlayer::setCurrentTime(double seconds)
{
    const bool wasPlaying = m_isPlaying;
    clearQueue();
    m_isPlaying = false;
    m_isDecodingDone = false;
    m_nextFrame = 0;
    if (!m_stream->rewind())
    {
        return;
    }
    // Seeks by decoding and throwing away: 1.5 seconds at 44100 Hz is 66150 frames, read as eight
    // pieces of 8192 and one of 614. A far seek therefore costs time, and one past the end stops
    // at the last frame.
    auto skip = static_cast<int64_t>(std::max(seconds, 0.0) * m_stream->getRateHz());
    while (skip > 0)
    {
        const size_t wanted = static_cast<size_t>(std::min<int64_t>(skip, kFramesPerBuffer));
        const size_t got = m_stream->read(m_piece.data(), wanted);
        if (got == 0)
        {
            break;
        }
        skip -= static_cast<int64_t>(got);
        m_nextFrame += static_cast<int64_t>(got);
    }
    if (wasPlaying)
    {
        play();
    }
}

void AudioPlayer::setVolume(float volume)
{
    m_volume = volume;
    m_device->setSourceGain(m_source, volume);
}

float AudioPlayer::getVolume() const
{
    return m_volume;
}

void AudioPlayer::setNumberOfLoops(int loops)
{
    m_numberOfLoops = loops;
}

int AudioPlayer::getNumberOfLoops() const
{
    return m_numberOfLoops;
}

void AudioPlayer::setFinishCallback(std::function<void()> callback)
{
    m_finishCallback = std::move(callback);
}

void AudioPlayer::update()
{
    if (!m_isPlaying)
    {
        return;
    }
    while (const uint32_t buffer = m_device->unqueueProcessedBuffer(m_source))
    {
        if (!m_queuedStarts.empty())
        {
            // Drops the start of the buffer just taken back, so the front start is again that of
            // the piece being heard.
            m_queuedStarts.pop_front();
        }
        m_idleBuffers.push_back(buffer);
    }
    fillQueue();
    if (m_device->getSourceState(m_source) == SourceState::kPlaying)
    {
        return;
    }
    if (!m_queuedStarts.empty())
    {
        // The queue ran dry between two updates: carry on with what is queued now.
        m_device->playSource(m_source);
        return;
    }
    // Reached when the source has stopped and nothing is left to queue. The state is reset before
    // the callback runs, so the callback may call play again.
    m_isPlaying = false;
    m_loopsDone = 0;
    if (m_finishCallback)
    {
        m_finishCallback();
    }
}

} // namespace sound::platform
