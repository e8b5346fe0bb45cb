#pragma once

#include "core/base/SGObject.h"
#include "sound/platform/AudioPlayer.h"
#include "sound/platform/SNAudioInterruptProtocol.h"

#include <memory>
#include <string>

namespace sound::platform
{

class AudioDevice;
class SNLongAudioSource;

// Told when a long audio source finishes playing or loads another file. Both default to
// nothing.
class SNLongAudioSourceDelegate
{
public:
    virtual void cdAudioSourceDidFinishPlaying(SNLongAudioSource* source);
    virtual void cdAudioSourceFileDidChange(SNLongAudioSource* source);

protected:
    ~SNLongAudioSourceDelegate() = default;
};

// One music channel: a file played through its own player, with a volume, loops, mute and a
// pause made by the caller kept apart from one made by the system when the application
// resigns. Without a loaded player every request does nothing. Main thread.
class SNLongAudioSource : public engine2d::SGObject, public SNAudioInterruptProtocol
{
public:
    enum State : int
    {
        kNothingLoaded = 0,
        kLoaded = 1,
    };

    // The device (null when there is no sound) must outlive the source.
    explicit SNLongAudioSource(AudioDevice* device);
    ~SNLongAudioSource() override;

    // The same path again pauses and rewinds the loaded file; another path replaces it.
    void load(const std::string& path);
    void play();
    void stop();
    void pause();
    void rewind();
    void resume();
    bool isPlaying() const;

    float getVolume() const;
    void setVolume(float volume);
    int getNumberOfLoops() const;
    void setNumberOfLoops(int loops);
    SNLongAudioSourceDelegate* getDelegate() const;
    void setDelegate(SNLongAudioSourceDelegate* delegate);
    bool isBackgroundMusic() const;
    void setBackgroundMusic(bool isBackgroundMusic);
    bool isPaused() const;
    bool isSystemPaused() const;
    void setSystemPaused(bool isSystemPaused);
    double getSystemPauseLocation() const;
    void setSystemPauseLocation(double seconds);
    int getState() const;
    const std::string& getAudioSourceFilePath() const;
    // The loaded player; null when none could be made.
    AudioPlayer* getAudioSourcePlayer() const;

    bool isMute() const override;
    void setMute(bool mute) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

    // The player's end of an interruption: it plays again, unless it is the background music
    // and the manager will not play music now.
    void audioPlayerEndInterruption();
    // Refills the player and delivers its end; the audio manager calls it once a frame.
    void update();

private:
    void audioPlayerDidFinishPlaying();

    AudioDevice* m_device;
    std::unique_ptr<AudioPlayer> m_audioSourcePlayer;
    std::string m_audioSourceFilePath;
    int m_numberOfLoops = 0;
    float m_volume = 1.0f;
    SNLongAudioSourceDelegate* m_delegate = nullptr;
    bool m_mute = false;
    bool m_enabled = true;
    bool m_backgroundMusic = false;
    bool m_paused = false;
    bool m_systemPaused = false;
    double m_systemPauseLocation = 0.0;
    int m_state = kNothingLoaded;
};

} // namespace sound::platform
