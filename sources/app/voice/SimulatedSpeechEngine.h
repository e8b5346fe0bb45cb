#pragma once

#include "app/voice/SpeechEngine.h"

#include <string>

namespace app
{

// How the simulated speech engine answers.
struct SpeechSimulation
{
    bool isInitSucceeding = true;
    // The response JSON, or, when error is not empty, the error JSON instead.
    std::string response = R"({"result":"simulated speech"})";
    std::string error;
    // Seconds from the start of a recording to its end and answer.
    float delaySeconds = 0.3f;
};

// A speech engine that needs no key, account or network: it reports its initialisation on the
// next frame, writes a short silent WAV recording, and after the delay ends the recording and
// answers as its simulation says. Driven by the scheduler of the running director.
class SimulatedSpeechEngine : public SpeechEngine
{
public:
    SimulatedSpeechEngine(const SpeechConfiguration& configuration, SpeechEngineDelegate& delegate);
    ~SimulatedSpeechEngine() override;

    bool start(const SpeechParameters& parameters) override;
    void stop() override;
    void releaseEngine() override;

    static void setSimulation(const SpeechSimulation& simulation);
    static SpeechSimulation& simulation();

private:
    class Driver;
    void tick(float seconds);
    void finish(int stopType);

    SpeechEngineDelegate* m_delegate;
    Driver* m_driver = nullptr;
    bool m_isInitReported = false;
    bool m_isRecording = false;
    float m_elapsed = 0;
};

} // namespace app
