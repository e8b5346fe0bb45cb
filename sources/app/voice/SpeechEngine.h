#pragma once

#include <memory>
#include <string>

namespace app
{

class SpeechEngine;

// What a speech engine reports, on the main thread.
class SpeechEngineDelegate
{
public:
    virtual ~SpeechEngineDelegate() = default;
    // status: kSpeechInitSucceeded on success.
    virtual void onInit(SpeechEngine& engine, int status) = 0;
    virtual void onRecordingFinished(SpeechEngine& engine, int stopType) = 0;
    virtual void onVolume(SpeechEngine& engine, int volume) = 0;
    virtual void onResponse(SpeechEngine& engine, const std::string& json) = 0;
    virtual void onError(SpeechEngine& engine, const std::string& json) = 0;
};

constexpr int kSpeechInitSucceeded = 0;
constexpr int kSpeechInitFailed = 1;
constexpr int kSpeechStoppedByCall = 0;
constexpr int kSpeechStoppedAtEnd = 1;

// The speech service's keys.
struct SpeechConfiguration
{
    std::string appKey;
    std::string secretKey;
};

// One recognition: where the recording goes, and whether the text is posted back.
struct SpeechParameters
{
    std::string audioFilePath;
    int useTxtPost = 0;
};

// The speech recognition engine: records to the parameters' audio file and reports the
// recognised text or an error as JSON. Made with its delegate (not owned), which hears the
// outcome of its initialisation later.
class SpeechEngine
{
public:
    virtual ~SpeechEngine() = default;
    // False when the engine refuses to start.
    virtual bool start(const SpeechParameters& parameters) = 0;
    virtual void stop() = 0;
    // The engine stops reporting.
    virtual void releaseEngine() = 0;
};

// Makes the engine; the desktop's is the simulated one. Tests install their own.
using SpeechEngineFactory = std::unique_ptr<SpeechEngine> (*)(const SpeechConfiguration&,
                                                              SpeechEngineDelegate&);
void setSpeechEngineFactory(SpeechEngineFactory factory);
std::unique_ptr<SpeechEngine> makeSpeechEngine(const SpeechConfiguration& configuration,
                                               SpeechEngineDelegate& delegate);

} // namespace app
