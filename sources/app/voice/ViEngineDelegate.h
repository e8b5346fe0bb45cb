#pragma once

#include "app/voice/SpeechEngine.h"

#include <memory>
#include <optional>
#include <string>

struct lua_State;

namespace app
{

// The voice input bridge: owns the speech engine, starts and stops recordings, hands the
// engine's reports to the scripts' three handlers and deletes each recording once its answer
// was handed on. One per process. Main thread only.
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

// The scripts' handlers (Lua registry references on one state; -1 none).
class VoiceHandlers
{
public:
    enum Kind
    {
        kInit,
        kResponse,
        kError,
        kKindCount,
    };

    // Replaces a handler with the function at the index; anything else leaves none.
    static void replace(lua_State* L, Kind kind, int index);
    // Calls the handler, when set, with a boolean or a string; an error it raises is logged
    // and dropped.
    static void callWithBoolean(Kind kind, bool value);
    static void callWithString(Kind kind, const std::string& value);
    static int getReference(Kind kind);
    // Releases the references (tests, the state's end).
    static void reset();
};

} // namespace app
