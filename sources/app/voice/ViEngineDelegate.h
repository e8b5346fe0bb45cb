#pragma once

#include "app/voice/SpeechEngine.h"

#include <memory>
#include <optional>
#include <string>

namespace app
{

// The voice input bridge: owns the speech engine, starts and stops recordings, hands the
// engine's outcomes to the installed VoiceInputListener and deletes each recording once its
// answer was handed on. One per process. Main thread only.
class ViEngineDelegate : public SpeechEngineDelegate
{
public:
    // Made on first use, which makes the engine.
    static ViEngineDelegate& getInstance();
    // Whether the instance exists (without making it).
    static bool hasInstance();
    // The keys of the speech service, used by the next engine made.
    static void setConfiguration(const SpeechConfiguration& configuration);
    // Ends the instance (tests, shutdown).
    static void destroyInstance();

    ~ViEngineDelegate() override;

    void initEngine();
    void startRecord();
    void stopRecord();

    bool isEngineInit() const;
    int getStatus() const;
    // The recording of the current or last start; empty before the first.
    const std::string& getAudioFilePath() const;

    void onInit(SpeechEngine& engine, int status) override;
    void onRecordingFinished(SpeechEngine& engine, int stopType) override;
    void onVolume(SpeechEngine& engine, int volume) override;
    void onResponse(SpeechEngine& engine, const std::string& json) override;
    void onError(SpeechEngine& engine, const std::string& json) override;

private:
    ViEngineDelegate();
    void deleteRecording();

    std::unique_ptr<SpeechEngine> m_engine;
    std::optional<SpeechParameters> m_params;
    bool m_isEngineInit = false;
    int m_status = 0;
};

} // namespace app
