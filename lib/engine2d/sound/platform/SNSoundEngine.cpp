/*
 * Plays sound effects through one audio device: decoded files fill numbered buffers, and a play
 * binds a buffer to a pooled source picked from a source group. create runs init, which opens the
 * device, makes the buffers and sources and puts the sources into group 0; if the device does not
 * open, m_functioning stays false and plays are refused. Device failures are read through
 * takeError, so code that needs a verdict clears the pending error before a call and reads it
 * after. Loader threads share the buffer table under m_bufferLoadMutex, and their finished loads
 * reach the main thread as a count that update drains.
 */
#include "sound/platform/SNSoundEngine.h"

#include "core/base/SGArray.h"
#include "core/base/SGDouble.h"
#include "core/base/SGFloat.h"
#include "core/base/SGInteger.h"
#include "core/notification/SGNotificationCenter.h"
#include "core/log/SGLog.h"
#include "sound/platform/SNAsynchBufferLoader.h"
#include "sound/platform/SNSoundSource.h"
#include "sound/platform/SNUtilities.h"
#include "sound/platform/audio_decoding.h"
#include "sound/platform/sound_notifications.h"

#include <algorithm>

namespace sound::platform
{

namespace
{

float s_mixerRateHz = 44100.0f;

// A function-local static is built on first use, so a factory can be set even while other files'
// statics are still being initialised.
AudioDeviceFactory& deviceFactory()
{
    static AudioDeviceFactory factory;
    return factory;
}

// One over the bytes in a sample frame: 16-bit stereo takes 2 channels of 2 bytes, so 4 bytes a
// frame and 0.25. An unlisted format gives 0, so its duration comes out as 0 and not as an error.
float durationFactor(int format)
{
    switch (format)
    {
    case kFormatMono8:
        return 1.0f;
    case kFormatMono16:
    case kFormatStereo8:
        return 0.5f;
    case kFormatStereo16:
        return 0.25f;
    default:
        return 0.0f;
    }
}

} // namespace

void SNSoundEngine::setMixerSampleRate(float rateHz)
{
    s_mixerRateHz = rateHz;
}

void SNSoundEngine::setAudioDeviceFactory(AudioDeviceFactory factory)
{
    deviceFactory() = std::move(factory);
}

// The result is not null when the output fails to open; isFunctioning tells the two cases apart.
SNSoundEngine* SNSoundEngine::create()
{
    auto* engine = new SNSoundEngine();
    engine->init();
    return engine;
}

SNSoundEngine::SNSoundEngine() = default;

void SNSoundEngine::init()
{
    m_asynchLoadProgress = 0.0f;
    // The records must exist before initOpenAL, which creates a device buffer for each of them.
    m_buffers.resize(kInitialBufferTotal);
    if (!initOpenAL())
    {
        m_functioning = false;
        return;
    }
    const int sizes[] = {m_sourceTotal};
    setUpSourceGroups(sizes, 1);
    // Set before getMasterGain, which would otherwise hand back the stored m_preMuteGain and not
    // the device's listener gain.
    m_functioning = true;
    m_preMuteGain = getMasterGain();
    m_mute = false;
    m_enabled = true;
    testGetGain();
}

bool SNSoundEngine::initOpenAL()
{
    // A factory that is set but returns null does not fall back to the platform device; the engine
    // then has no device at all.
    m_device = deviceFactory() ? deviceFactory()() : createPlatformAudioDevice();
    if (m_device == nullptr || !m_device->open(s_mixerRateHz))
    {
        // Without a context every play would fail: the engine stays off.
        return false;
    }
    generateBuffers(0, static_cast<int>(m_buffers.size()) - 1);
    generateSources();
    // Drops errors left by buffers or sources that could not be made; they do not make the start
    // fail.
    m_device->takeError();
    return true;
}

// Creates sources until the device refuses one or kMaxSources is reached. Stopping at the first
// failure keeps the usable ones at indexes 0 to m_sourceTotal - 1, which the loops over
// m_sourceTotal and the group slots rely on.
void SNSoundEngine::generateSources()
{
    m_sourceTotal = 0;
    for (SourceInfo& info : m_sources)
    {
        m_device->takeError();
        info.alSource = m_device->createSource();
        if (m_device->takeError() != 0)
        {
            break;
        }
        m_device->setSourceBuffer(info.alSource, 0);
        if (m_device->takeError() != 0)
        {
            break;
        }
        info.usable = true;
        ++m_sourceTotal;
    }
}

// Both ends are included: a table grown from 64 to 80 records calls this with 64 and 79.
void SNSoundEngine::generateBuffers(int first, int last)
{
    for (int id = first; id <= last; ++id)
    {
        m_device->takeError();
        m_buffers[id].alBuffer = m_device->createBuffer();
        m_buffers[id].bufferState = m_device->takeError() != 0 ? kBufferFailed : kBufferEmpty;
    }
}

bool SNSoundEngine::resizeBuffers(int total)
{
    const int oldTotal = static_cast<int>(m_buffers.size());
    try
    {
        // A resize that runs out of memory leaves the old records as they were, so ids already
        // loaded go on working.
        m_buffers.resize(total);
    }
    catch (const std::bad_alloc&)
    {
        engine2d::SGLogError("sound: the buffer table cannot grow to %d records", total);
        return false;
    }
    generateBuffers(oldTotal, total - 1);
    return true;
}

// Checks whether the device gives back a gain it was set to. Writing 0 first means a 0.7 read back
// can only come from the second write. The 0.7 stays on the source until playSound or
// soundSourceForSound sets a gain.
void SNSoundEngine::testGetGain()
{
    if (!m_sources[0].usable)
    {
        m_getGainWorks = false;
        return;
    }
    const uint32_t source = m_sources[0].alSource;
    m_device->setSourceGain(source, 0.0f);
    m_device->setSourceGain(source, 0.7f);
    m_getGainWorks = m_device->getSourceGain(source) == 0.7f;
}

SNSoundEngine::~SNSoundEngine()
{
    // Loaders go first: they were given this engine and load into its buffer table, so they must
    // not outlive the buffers and the device.
    joinFinishedLoaders(true);
    // Sound source objects can outlive the engine through their own references; clearing their
    // pointer keeps their destructors from calling back into it.
    for (SNSoundSource* source : m_liveSoundSources)
    {
        source->detachFromEngine();
    }
    if (m_device == nullptr)
    {
        return;
    }
    if (m_functioning)
    {
        stopAllSounds();
        m_sourceGroups.clear();
        // Sources go before buffers, since OpenAL does not delete a buffer that a source still
        // holds.
        for (SourceInfo& info : m_sources)
        {
            if (info.usable)
            {
                m_device->setSourceBuffer(info.alSource, 0);
                m_device->deleteSource(info.alSource);
                m_lastErrorCode = m_device->takeError();
            }
        }
        for (BufferInfo& buffer : m_buffers)
        {
            m_device->deleteBuffer(buffer.alBuffer);
        }
    }
    m_device.reset();
}

bool SNSoundEngine::loadBuffer(int soundId, const std::string& filePath)
{
    return loadResolvedBuffer(soundId, SNUtilities::fullPathFromRelativePath(filePath));
}

// Decodes before loadBufferFromData takes the lock, so a long decode on the loader's thread does
// not hold up plays on the main thread.
bool SNSoundEngine::loadResolvedBuffer(int soundId, const std::string& fullPath)
{
    DecodedAudio decoded;
    if (!decodeAudioFile(fullPath, decoded))
    {
        // The null pointer marks the id as kBufferFailed, growing the table if needed, so an
        // earlier sound under that id no longer validates.
        return loadBufferFromData(soundId, nullptr, 0, 0, 0);
    }
    return loadBufferFromData(soundId, decoded.pcm.data(), decoded.format,
                              static_cast<int>(decoded.pcm.size()), decoded.rateHz);
}

bool SNSoundEngine::loadBufferFromData(int soundId, const void* soundData, int format,
                                       int sizeBytes, int rateHz)
{
    // Held through the whole load; unloadBuffer takes it again on the same thread, which works
    // because the mutex is recursive.
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    if (!m_functioning || soundId < 0)
    {
        return false;
    }
    const int total = static_cast<int>(m_buffers.size());
    if (soundId >= total)
    {
        // Rounds the growth up to whole steps of 16: with 64 records, id 64 gives 0 / 16 + 1 = 1
        // step and 80 records, while id 80 gives 16 / 16 + 1 = 2 steps and 96.
        const int steps = (soundId - total) / kBufferGrowthStep + 1;
        if (!resizeBuffers(total + steps * kBufferGrowthStep))
        {
            return false;
        }
    }
    // Taken only after the growth, because a resize can move the records and leave an earlier
    // reference dangling.
    BufferInfo& buffer = m_buffers[soundId];
    if (soundData == nullptr)
    {
        buffer.bufferState = kBufferFailed;
        return false;
    }
    // An id that was loaded or has failed gets a fresh device buffer before it is filled.
    if (buffer.bufferState != kBufferEmpty && !unloadBuffer(soundId))
    {
        return false;
    }
    m_device->takeError();
    m_device->fillBuffer(buffer.alBuffer, format, soundData, sizeBytes, rateHz);
    m_lastErrorCode = m_device->takeError();
    if (m_lastErrorCode != 0)
    {
        buffer.bufferState = kBufferFailed;
        return false;
    }
    buffer.alFormat = format;
    buffer.byteCount = sizeBytes;
    buffer.sampleRate = rateHz;
    buffer.bufferState = kBufferLoaded;
    return true;
}

void SNSoundEngine::loadBuffersAsynchronously(const std::vector<SNBufferLoadRequest>& requests)
{
    // Loaders still running are kept and work alongside the new one.
    joinFinishedLoaders(false);
    // Paths are resolved here: the bundle and the search paths belong to the main thread.
    std::vector<SNBufferLoadRequest> resolved = requests;
    for (SNBufferLoadRequest& request : resolved)
    {
        request.filePath = SNUtilities::fullPathFromRelativePath(request.filePath);
    }
    m_asynchLoadProgress = 0.0f;
    m_loaders.push_back(std::make_unique<SNAsynchBufferLoader>(std::move(resolved), this));
    m_loaders.back()->start();
}

// Destroys the finished loaders or, with all set, running ones too. remove_if moves the kept
// pointers to the front and erase destroys what is left behind them.
void SNSoundEngine::joinFinishedLoaders(bool all)
{
    auto first = std::remove_if(m_loaders.begin(), m_loaders.end(),
                                [all](const std::unique_ptr<SNAsynchBufferLoader>& loader)
                                { return all || loader->isFinished(); });
    m_loaders.erase(first, m_loaders.end());
}

// Only raises an atomic count, so observers of the notification run on the main thread, from
// update, and not on the loader's.
void SNSoundEngine::finishAsynchronousLoad()
{
    ++m_finishedLoads;
}

void SNSoundEngine::update(float)
{
    // exchange takes the count and zeroes it in one step, so a load that finishes meanwhile is
    // kept for the next update. Three finished loads give three notifications.
    for (int pending = m_finishedLoads.exchange(0); pending > 0; --pending)
    {
        engine2d::SGNotificationCenter::sharedNotificationCenter()->postNotification(
            kAsynchLoadCompleteNotification, nullptr);
    }
}

// Empties an id by deleting its device buffer and creating a new one, so the id stays the same
// while the buffer name behind it may change. Sounds playing from the buffer are cut off.
bool SNSoundEngine::unloadBuffer(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    if (soundId < 0 || soundId >= static_cast<int>(m_buffers.size()) || m_device == nullptr)
    {
        return false;
    }
    BufferInfo& buffer = m_buffers[soundId];
    for (int i = 0; i < m_sourceTotal; ++i)
    {
        SourceInfo& source = m_sources[i];
        // OpenAL refuses to delete a buffer in use, so it is first taken off the sources recorded
        // as holding it.
        if (source.usable && source.attachedBuffer == buffer.alBuffer)
        {
            m_device->takeError();
            m_device->stopSource(source.alSource);
            m_device->setSourceBuffer(source.alSource, 0);
            if (m_device->takeError() == 0)
            {
                source.attachedBuffer = 0;
            }
        }
    }
    // Clears an error left by a failed detach, so the check below judges the deletion alone.
    m_device->takeError();
    m_device->deleteBuffer(buffer.alBuffer);
    if (m_device->takeError() != 0)
    {
        buffer.bufferState = kBufferFailed;
        return false;
    }
    buffer.alBuffer = m_device->createBuffer();
    if (m_device->takeError() != 0)
    {
        buffer.bufferState = kBufferFailed;
        return false;
    }
    buffer.bufferState = kBufferEmpty;
    return true;
}

// The caller must hold m_bufferLoadMutex, because a loader's thread may be growing the table.
bool SNSoundEngine::isValidBufferIdLocked(int soundId) const
{
    return soundId >= 0 && soundId < static_cast<int>(m_buffers.size()) &&
           m_buffers[soundId].bufferState == kBufferLoaded;
}

bool SNSoundEngine::validateBufferId(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    return isValidBufferIdLocked(soundId);
}

float SNSoundEngine::bufferDurationInSeconds(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    if (!isValidBufferIdLocked(soundId))
    {
        return -1.0f;
    }
    const BufferInfo& buffer = m_buffers[soundId];
    // For 16-bit stereo, 352800 bytes at 44100 Hz give 0.25 * 352800 / 44100 = 2 seconds.
    return durationFactor(buffer.alFormat) * static_cast<float>(buffer.byteCount) /
           static_cast<float>(buffer.sampleRate);
}

int SNSoundEngine::bufferSizeInBytes(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    return isValidBufferIdLocked(soundId) ? m_buffers[soundId].byteCount : -1;
}

int SNSoundEngine::bufferFrequencyInHertz(int soundId)
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    return isValidBufferIdLocked(soundId) ? m_buffers[soundId].sampleRate : -1;
}

bool SNSoundEngine::isValidGroup(int sourceGroupId) const
{
    return sourceGroupId >= 0 && sourceGroupId < static_cast<int>(m_sourceGroups.size());
}

// Goes round the group's slots once, starting after the slot handed out last. Locked slots are
// passed over; a playing source is passed over only in a non-interruptible group, so elsewhere the
// next unlocked source is returned even if busy, and the caller cuts its sound off. An invalid or
// empty group, or a full round without a match, gives kSoundNoSource.
int SNSoundEngine::getSourceIndexForSourceGroup(int sourceGroupId)
{
    if (!isValidGroup(sourceGroupId))
    {
        return static_cast<int>(kSoundNoSource);
    }
    SourceGroup& group = m_sourceGroups[sourceGroupId];
    if (group.sourceCount <= 0)
    {
        return static_cast<int>(kSoundNoSource);
    }
    group.cursor = group.nextStart;
    while (true)
    {
        // A slot holds the source index times two plus the lock bit: 10 is source 5 free, 11 is
        // source 5 locked.
        const int entry = group.slots[group.cursor];
        if ((entry & 1) == 0)
        {
            const int sourceIndex = entry >> 1;
            if (!group.nonInterruptible ||
                m_device->getSourceState(m_sources[sourceIndex].alSource) != SourceState::kPlaying)
            {
                // With 4 slots, a pick at slot 3 makes the next search start at (3 + 1) % 4 = 0.
                group.nextStart = (group.cursor + 1) % group.sourceCount;
                return sourceIndex;
            }
        }
        group.cursor = (group.cursor + 1) % group.sourceCount;
        // nextStart does not move during the search, so meeting it again means the whole group has
        // been tried.
        if (group.cursor == group.nextStart)
        {
            if (group.nextStart >= group.sourceCount)
            {
                group.nextStart = 0;
            }
            return static_cast<int>(kSoundNoSource);
        }
    }
}

// kSoundRefused means the request was not allowed: engine off or disabled, id not loaded, group
// invalid or blocked. kSoundNoSource means that no source was available or the device failed to
// play. On success the returned name is what stopSound, pauseSound and resumeSound take.
unsigned int SNSoundEngine::playSound(int soundId, int sourceGroupId, float pitch, float pan,
                                      float gain, bool loop)
{
    uint32_t alBuffer = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
        if (!m_enabled || !m_functioning || !isValidBufferIdLocked(soundId) ||
            !isValidGroup(sourceGroupId) || m_sourceGroups[sourceGroupId].blocked)
        {
            return kSoundRefused;
        }
        alBuffer = m_buffers[soundId].alBuffer;
    }
    const int sourceIndex = getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(kSoundNoSource))
    {
        return kSoundNoSource;
    }
    SourceInfo& info = m_sources[sourceIndex];
    const uint32_t source = info.alSource;
    m_device->takeError();
    // OpenAL does not accept a new buffer on a source that is playing.
    if (m_device->getSourceState(source) == SourceState::kPlaying)
    {
        m_device->stopSource(source);
    }
    m_device->setSourceBuffer(source, alBuffer);
    // Pooled sources keep the settings of their last sound, so a play sets all of these anew.
    m_device->setSourcePitch(source, pitch);
    m_device->setSourceLooping(source, loop);
    m_device->setSourceGain(source, gain);
    m_device->setSourcePan(source, pan);
    // Errors from the settings are dropped, so only playSource decides whether the play counts as
    // failed.
    m_device->takeError();
    m_device->playSource(source);
    m_lastErrorCode = m_device->takeError();
    if (m_lastErrorCode == 0)
    {
        info.attachedBuffer = alBuffer;
        return source;
    }
    if (!m_device->isContextCurrent())
    {
        engine2d::SGNotificationCenter::sharedNotificationCenter()->postNotification(
            kBadAlContextNotification, nullptr);
    }
    return kSoundNoSource;
}

void SNSoundEngine::stopSound(unsigned int sourceName)
{
    if (m_functioning)
    {
        m_device->stopSource(sourceName);
    }
}

void SNSoundEngine::pauseSound(unsigned int sourceName)
{
    if (m_functioning)
    {
        m_device->pauseSource(sourceName);
    }
}

// The state check keeps a stopped source from starting again from the beginning; resumeAllSounds
// relies on it to leave finished sounds silent.
void SNSoundEngine::resumeSound(unsigned int sourceName)
{
    if (m_functioning && m_device->getSourceState(sourceName) == SourceState::kPaused)
    {
        m_device->playSource(sourceName);
    }
}

// Runs over the sources and not the groups, so sources reserved by sound source objects stop as
// well.
void SNSoundEngine::stopAllSounds()
{
    for (int i = 0; m_functioning && i < m_sourceTotal; ++i)
    {
        m_device->stopSource(m_sources[i].alSource);
    }
}

void SNSoundEngine::pauseAllSounds()
{
    for (int i = 0; m_functioning && i < m_sourceTotal; ++i)
    {
        m_device->pauseSource(m_sources[i].alSource);
    }
}

void SNSoundEngine::resumeAllSounds()
{
    for (int i = 0; m_functioning && i < m_sourceTotal; ++i)
    {
        resumeSound(m_sources[i].alSource);
    }
}

void SNSoundEngine::stopSourceGroup(int sourceGroupId)
{
    if (!m_functioning || !isValidGroup(sourceGroupId))
    {
        return;
    }
    // Shifting out the lock bit reaches reserved sources too, so they stop with their group.
    for (int entry : m_sourceGroups[sourceGroupId].slots)
    {
        m_device->stopSource(m_sources[entry >> 1].alSource);
    }
    m_device->takeError();
}

// Hands out sources in index order. With 32 sources and sizes 20 and 20, group 0 gets sources 0 to
// 19, group 1 only 20 to 31, and a third group would get none. A negative size counts as 0, and a
// negative total leaves no groups.
void SNSoundEngine::setUpSourceGroups(const int* sizes, int total)
{
    m_sourceGroups.assign(static_cast<size_t>(std::max(total, 0)), SourceGroup());
    int first = 0;
    for (int i = 0; i < total; ++i)
    {
        // Each group keeps to the sources that remain, so no slot names a source past them.
        const int wanted = std::max(sizes[i], 0);
        const int count = std::min(wanted, m_sourceTotal - first);
        if (count < wanted)
        {
            engine2d::SGLogWarning("sound: source group %d asks for %d sources, %d remain; "
                                  "it gets %d",
                                  i, sizes[i], m_sourceTotal - first, count);
        }
        SourceGroup& group = m_sourceGroups[i];
        group.sourceCount = count;
        for (int j = 0; j < count; ++j)
        {
            // Doubling leaves the lock bit clear, so source 20 is stored as 40 and starts free.
            group.slots.push_back((first + j) * 2);
        }
        first += count;
    }
}

// The blocked and non-interruptible flags go with the old groups; the new ones start with both
// off.
void SNSoundEngine::redefineSourceGroups(const int* sizes, int total)
{
    if (!m_sourceGroups.empty())
    {
        stopAllSounds();
        m_sourceGroups.clear();
    }
    setUpSourceGroups(sizes, total);
}

void SNSoundEngine::defineSourceGroups(const int* sizes, int total)
{
    if (!m_functioning || (sizes == nullptr && total > 0))
    {
        return;
    }
    redefineSourceGroups(sizes, total);
}

void SNSoundEngine::defineSourceGroups(engine2d::SGArray* sizes)
{
    std::vector<int> values;
    for (unsigned int i = 0; sizes != nullptr && i < sizes->count(); ++i)
    {
        engine2d::SGObject* object = sizes->objectAtIndex(i);
        int value = 0;
        if (auto* integer = dynamic_cast<engine2d::SGInteger*>(object))
        {
            value = integer->getValue();
        }
        else if (auto* real = dynamic_cast<engine2d::SGFloat*>(object))
        {
            value = static_cast<int>(real->getValue());
        }
        else if (auto* precise = dynamic_cast<engine2d::SGDouble*>(object))
        {
            value = static_cast<int>(precise->getValue());
        }
        // Pushed for non-numbers too, so group ids match array positions. Fractions are cut off:
        // 7.9 becomes 7.
        values.push_back(value);
    }
    // A null or empty array arrives as total 0, for which data() may be null; the overload accepts
    // that and leaves no groups, so playSound then refuses each request.
    defineSourceGroups(values.data(), static_cast<int>(values.size()));
}

void SNSoundEngine::setSourceGroupNonInterruptible(int sourceGroupId, bool isNonInterruptible)
{
    if (isValidGroup(sourceGroupId))
    {
        m_sourceGroups[sourceGroupId].nonInterruptible = isNonInterruptible;
    }
}

void SNSoundEngine::setSourceGroupEnabled(int sourceGroupId, bool enabled)
{
    if (!isValidGroup(sourceGroupId))
    {
        return;
    }
    // The flag blocks: true refuses playback into the group, as callers expect.
    m_sourceGroups[sourceGroupId].blocked = enabled;
    // Clearing the flag later does not restart the sounds stopped here.
    if (enabled)
    {
        stopSourceGroup(sourceGroupId);
    }
}

// An invalid id gives false, the same answer as a group that may play.
bool SNSoundEngine::sourceGroupEnabled(int sourceGroupId)
{
    return isValidGroup(sourceGroupId) && m_sourceGroups[sourceGroupId].blocked;
}

int SNSoundEngine::getSourceGroupTotal() const
{
    return static_cast<int>(m_sourceGroups.size());
}

// Groups share no source, so the first match is the only one. A source that is in no group is
// ignored.
void SNSoundEngine::lockSource(int sourceIndex, bool lock)
{
    for (SourceGroup& group : m_sourceGroups)
    {
        for (int& entry : group.slots)
        {
            if ((entry >> 1) == sourceIndex)
            {
                entry = sourceIndex * 2 + (lock ? 1 : 0);
                return;
            }
        }
    }
}

SNSoundSource* SNSoundEngine::soundSourceForSound(int soundId, int sourceGroupId)
{
    if (!m_functioning)
    {
        return nullptr;
    }
    const int sourceIndex = getSourceIndexForSourceGroup(sourceGroupId);
    if (sourceIndex == static_cast<int>(kSoundNoSource))
    {
        return nullptr;
    }
    auto* source = new SNSoundSource(m_sources[sourceIndex].alSource, sourceIndex, this);
    m_liveSoundSources.push_back(source);
    lockSource(sourceIndex, true);
    if (!soundSourceAttachToBuffer(source, soundId))
    {
        // Drops the object's first reference and so destroys it; its destructor calls
        // soundSourcePreRelease, which undoes the list entry and the lock made above.
        source->release();
        return nullptr;
    }
    source->setPitch(1.0f);
    source->setPan(0.0f);
    source->setGain(1.0f);
    source->setLooping(false);
    // A caller that wants to keep the source must retain it; once the object is destroyed its slot
    // returns to the rotation.
    source->autorelease();
    return source;
}

// attachedBuffer and m_soundId change only once the device has accepted the buffer, so after a
// failure the object still reports its earlier sound. A playing source is stopped and not
// restarted.
bool SNSoundEngine::soundSourceAttachToBuffer(SNSoundSource* source, int soundId)
{
    uint32_t alBuffer = 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
        if (soundId < 0 || soundId >= static_cast<int>(m_buffers.size()))
        {
            return false;
        }
        alBuffer = m_buffers[soundId].alBuffer;
    }
    const uint32_t sourceName = source->getSourceId();
    if (m_device->getSourceState(sourceName) == SourceState::kPlaying)
    {
        m_device->stopSource(sourceName);
    }
    m_device->takeError();
    m_device->setSourceBuffer(sourceName, alBuffer);
    const int error = m_device->takeError();
    if (error != 0)
    {
        m_lastErrorCode = error;
        return false;
    }
    m_sources[source->getSourceIndex()].attachedBuffer = alBuffer;
    source->m_soundId = soundId;
    return true;
}

// Returns the slot to the rotation and drops the pointer that the engine's destructor would
// otherwise follow. The device source itself is not stopped here.
void SNSoundEngine::soundSourcePreRelease(SNSoundSource* source)
{
    lockSource(static_cast<int>(source->getSourceIndex()), false);
    m_liveSoundSources.erase(
        std::remove(m_liveSoundSources.begin(), m_liveSoundSources.end(), source),
        m_liveSoundSources.end());
}

float SNSoundEngine::getMasterGain()
{
    if (m_mute || !m_functioning)
    {
        return m_preMuteGain;
    }
    return m_device->getListenerGain();
}

void SNSoundEngine::setMasterGain(float gain)
{
    if (m_mute || !m_functioning)
    {
        m_preMuteGain = gain;
        return;
    }
    m_device->setListenerGain(gain);
}

bool SNSoundEngine::isMute() const
{
    return m_mute;
}

// Gains set while muted are only remembered: at 0.8, mute, then setMasterGain(0.5), then unmute
// gives 0.5.
void SNSoundEngine::setMute(bool mute)
{
    if (mute == m_mute)
    {
        return;
    }
    if (mute)
    {
        // Read before m_mute is set, since a muted getMasterGain returns the stored value and not
        // the device's.
        m_preMuteGain = getMasterGain();
        m_mute = true;
        if (m_functioning)
        {
            m_device->setListenerGain(0.0f);
        }
        return;
    }
    // Cleared before setMasterGain, which would otherwise only store the gain and leave the output
    // silent.
    m_mute = false;
    setMasterGain(m_preMuteGain);
}

bool SNSoundEngine::isEnabled() const
{
    return m_enabled;
}

// Disabling also makes playSound refuse; enabling again restarts nothing.
void SNSoundEngine::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    if (!enabled)
    {
        stopAllSounds();
    }
}

// A load or play that reaches the device writes its result here, 0 on success, while attaching a
// buffer to a sound source writes only failures.
int SNSoundEngine::getLastErrorCode() const
{
    return m_lastErrorCode;
}

bool SNSoundEngine::isFunctioning() const
{
    return m_functioning;
}

float SNSoundEngine::getAsynchLoadProgress() const
{
    return m_asynchLoadProgress;
}

void SNSoundEngine::setAsynchLoadProgress(float progress)
{
    m_asynchLoadProgress = progress;
}

bool SNSoundEngine::isGetGainWorks() const
{
    return m_getGainWorks;
}

int SNSoundEngine::getSourceTotal() const
{
    return m_sourceTotal;
}

int SNSoundEngine::getBufferTotal()
{
    std::lock_guard<std::recursive_mutex> lock(m_bufferLoadMutex);
    return static_cast<int>(m_buffers.size());
}

// The engine keeps ownership. The pointer can be non-null on an engine that is not functioning,
// when the device exists but did not open.
AudioDevice* SNSoundEngine::getAudioDevice() const
{
    return m_device.get();
}

} // namespace sound::platform
