/*
 * Plays one long sound file through a player that the source owns and replaces when another path
 * is loaded. Volume, loop count and mute are kept in the source as well as sent to the player, so
 * they survive a change of file and can be set before any load. Control requests go down to the
 * player, while its finish callback comes back up through the source to the delegate. The pause
 * flags record who paused the music; they are not read from the player.
 */
#include "sound/platform/SNLongAudioSource.h"

#include "sound/platform/SNAudioManager.h"
#include "sound/platform/SNUtilities.h"

namespace sound::platform
{

void SNLongAudioSourceDelegate::cdAudioSourceDidFinishPlaying(SNLongAudioSource*)
{
}

void SNLongAudioSourceDelegate::cdAudioSourceFileDidChange(SNLongAudioSource*)
{
}

SNLongAudioSource::SNLongAudioSource(AudioDevice* device) : m_device(device)
{
}

SNLongAudioSource::~SNLongAudioSource() = default;

void SNLongAudioSource::load(const std::string& path)
{
    // The player test matters because m_state becomes kLoaded even when no player could be made:
    // asking for the same path again then retries the creation.
    if (m_state == kLoaded && path == m_audioSourceFilePath && m_audioSourcePlayer != nullptr)
    {
        // The order leaves m_paused false, since pause sets it and rewind clears it.
        pause();
        rewind();
    }
    else
    {
        m_audioSourcePlayer.reset();
        m_audioSourceFilePath = path;
        m_audioSourcePlayer =
            AudioPlayer::create(m_device, SNUtilities::fullPathFromRelativePath(path));
        if (m_audioSourcePlayer != nullptr)
        {
            m_audioSourcePlayer->prepareToPlay();
            // Capturing this is tied to ownership: the player belongs to this source and is
            // destroyed with it.
            m_audioSourcePlayer->setFinishCallback([this] { audioPlayerDidFinishPlaying(); });
            // The delegate is told before the stored volume and loop count are applied, so values
            // it sets on the source here are the ones the player receives below.
            if (m_delegate != nullptr)
            {
                m_delegate->cdAudioSourceFileDidChange(this);
            }
        }
    }
    if (m_audioSourcePlayer != nullptr)
    {
        // A new player knows nothing of earlier settings, so they are sent again after each load.
        m_audioSourcePlayer->setVolume(m_mute ? 0.0f : m_volume);
        m_audioSourcePlayer->setNumberOfLoops(m_numberOfLoops);
    }
    m_state = kLoaded;
}

void SNLongAudioSource::play()
{
    if (!m_enabled)
    {
        return;
    }
    // Starting afresh cancels both kinds of pause, whereas resume clears only the caller's pause
    // and leaves m_systemPaused as it was.
    m_systemPaused = false;
    m_paused = false;
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->play();
    }
}

void SNLongAudioSource::resume()
{
    m_paused = false;
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->play();
    }
}

void SNLongAudioSource::pause()
{
    m_paused = true;
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->pause();
    }
}

void SNLongAudioSource::stop()
{
    m_paused = false;
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->stop();
    }
}

void SNLongAudioSource::rewind()
{
    // Only the flag and the position change; the player is not told to start.
    m_paused = false;
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->setCurrentTime(0.0);
    }
}

bool SNLongAudioSource::isPlaying() const
{
    return m_state != kNothingLoaded && m_audioSourcePlayer != nullptr &&
           m_audioSourcePlayer->isPlaying();
}

float SNLongAudioSource::getVolume() const
{
    return m_volume;
}

void SNLongAudioSource::setVolume(float volume)
{
    m_volume = volume;
    // While muted the new volume is only stored. After setMute(true) and setVolume(0.5), the
    // player stays at 0 until setMute(false) sends it 0.5.
    if (m_audioSourcePlayer != nullptr && !m_mute)
    {
        m_audioSourcePlayer->setVolume(volume);
    }
}

int SNLongAudioSource::getNumberOfLoops() const
{
    return m_numberOfLoops;
}

void SNLongAudioSource::setNumberOfLoops(int loops)
{
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->setNumberOfLoops(loops);
    }
    // Stored even without a player, so that the next load can apply it.
    m_numberOfLoops = loops;
}

SNLongAudioSourceDelegate* SNLongAudioSource::getDelegate() const
{
    return m_delegate;
}

void SNLongAudioSource::setDelegate(SNLongAudioSourceDelegate* delegate)
{
    m_delegate = delegate;
}

bool SNLongAudioSource::isBackgroundMusic() const
{
    return m_backgroundMusic;
}

void SNLongAudioSource::setBackgroundMusic(bool isBackgroundMusic)
{
    m_backgroundMusic = isBackgroundMusic;
}

bool SNLongAudioSource::isPaused() const
{
    return m_paused;
}

bool SNLongAudioSource::isSystemPaused() const
{
    return m_systemPaused;
}

void SNLongAudioSource::setSystemPaused(bool isSystemPaused)
{
    // Only records the state; whoever sets it must pause or restart the player separately.
    m_systemPaused = isSystemPaused;
}

double SNLongAudioSource::getSystemPauseLocation() const
{
    return m_systemPauseLocation;
}

void SNLongAudioSource::setSystemPauseLocation(double seconds)
{
    m_systemPauseLocation = seconds;
}

int SNLongAudioSource::getState() const
{
    return m_state;
}

const std::string& SNLongAudioSource::getAudioSourceFilePath() const
{
    return m_audioSourceFilePath;
}

AudioPlayer* SNLongAudioSource::getAudioSourcePlayer() const
{
    return m_audioSourcePlayer.get();
}

bool SNLongAudioSource::isMute() const
{
    return m_mute;
}

void SNLongAudioSource::setMute(bool mute)
{
    if (mute == m_mute)
    {
        return;
    }
    m_mute = mute;
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->setVolume(mute ? 0.0f : m_volume);
    }
}

bool SNLongAudioSource::isEnabled() const
{
    return m_enabled;
}

void SNLongAudioSource::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    // Disabling halts playback and returns to the beginning. Enabling again does not restart the
    // music; it only lets play work once more.
    if (!enabled)
    {
        pause();
        rewind();
    }
}

void SNLongAudioSource::audioPlayerEndInterruption()
{
    if (m_audioSourcePlayer == nullptr)
    {
        return;
    }
    // existingManager is used because ending an interruption must not create the audio stack.
    SNAudioManager* manager = SNAudioManager::existingManager();
    // The manager's consent is needed only for background music. Other sources, and background
    // music when there is no manager, play again regardless.
    if (m_backgroundMusic && manager != nullptr && !manager->isWillPlayBackgroundMusic())
    {
        return;
    }
    m_audioSourcePlayer->play();
}

void SNLongAudioSource::update()
{
    if (m_audioSourcePlayer != nullptr)
    {
        m_audioSourcePlayer->update();
    }
}

void SNLongAudioSource::audioPlayerDidFinishPlaying()
{
    if (m_delegate != nullptr)
    {
        m_delegate->cdAudioSourceDidFinishPlaying(this);
    }
}

} // namespace sound::platform
