/*
 * Imitates a speech service with a timer and prepared answers. A Driver registered with the
 * scheduler passes each frame to tick, which reports the initialisation first and on later frames
 * counts the time of a recording. A recording ends by stop or by the delay, and both go through
 * finish, which tells the delegate of the end and then gives the response or the error. After
 * releaseEngine the delegate is gone for good, and start refuses.
 */
#include "app/voice/SimulatedSpeechEngine.h"

#include "core/base/SGObject.h"
#include "core/log/SGLog.h"
#include "core/director_services/DirectorServices.h"
#include "core/scheduler/SGScheduler.h"

#include <cstdint>
#include <fstream>

namespace app
{

namespace
{

// Null selects the simulated engine.
SpeechEngineFactory g_factory = nullptr;

std::unique_ptr<SpeechEngine> makeSimulatedEngine(const SpeechConfiguration& configuration,
                                                  SpeechEngineDelegate& delegate)
{
    return std::make_unique<SimulatedSpeechEngine>(configuration, delegate);
}

// A WAV header for 0.1 s of 16-bit mono silence at 8 kHz, then the samples.
void writeSilentRecording(const std::string& path)
{
    // 800 samples at 8000 a second last 0.1 s and take 1600 bytes.
    constexpr uint32_t kSamples = 800;
    constexpr uint32_t kDataBytes = kSamples * 2;
    std::ofstream file(path, std::ios::binary);
    const auto put32 = [&file](uint32_t value) {
        for (int i = 0; i < 4; ++i)
        {
            // WAV numbers are stored low byte first, whatever the machine's own order: 1636
            // (0x664) is written as 64 06 00 00.
            file.put(static_cast<char>((value >> (8 * i)) & 0xff));
        }
    };
    const auto put16 = [&file](uint16_t value) {
        file.put(static_cast<char>(value & 0xff));
        file.put(static_cast<char>(value >> 8));
    };
    file << "RIFF";
    // Counts what follows this field: 36 more header bytes and the samples, 1636 in all.
    put32(36 + kDataBytes);
    file << "WAVEfmt ";
    put32(16);
    // Format 1 is plain PCM, and the next 1 is the channel count.
    put16(1);
    put16(1);
    put32(8000);
    // Bytes per second: 8000 samples of 2 bytes.
    put32(16000);
    put16(2);
    put16(16);
    file << "data";
    put32(kDataBytes);
    for (uint32_t i = 0; i < kDataBytes; ++i)
    {
        file.put('\0');
    }
}

} // namespace

void setSpeechEngineFactory(SpeechEngineFactory factory)
{
    g_factory = factory;
}

std::unique_ptr<SpeechEngine> makeSpeechEngine(const SpeechConfiguration& configuration,
                                               SpeechEngineDelegate& delegate)
{
    return (g_factory != nullptr ? g_factory : makeSimulatedEngine)(configuration, delegate);
}

// The scheduler's handle on the engine; the engine unschedules it before it goes.
class SimulatedSpeechEngine::Driver : public engine2d::SGObject
{
public:
    explicit Driver(SimulatedSpeechEngine* engine) : m_engine(engine)
    {
    }

    void update(float seconds) override
    {
        if (m_engine != nullptr)
        {
            m_engine->tick(seconds);
        }
    }

    // Not owned; releaseEngine sets it to null, so an update that still arrives does nothing.
    SimulatedSpeechEngine* m_engine;
};

SpeechSimulation& SimulatedSpeechEngine::simulation()
{
    // Shared by the simulated engines and read at the moment of each report, so a change also
    // affects a recording under way.
    static SpeechSimulation current;
    return current;
}

void SimulatedSpeechEngine::setSimulation(const SpeechSimulation& newSimulation)
{
    simulation() = newSimulation;
}

SimulatedSpeechEngine::SimulatedSpeechEngine(const SpeechConfiguration&,
                                             SpeechEngineDelegate& delegate)
    : m_delegate(&delegate)
{
    engine2d::DirectorServices* services = engine2d::DirectorServices::current();
    if (services == nullptr || services->getScheduler() == nullptr)
    {
        engine2d::SGLogWarning("speech: no scheduler runs; the simulated engine stays silent");
        return;
    }
    // The engine keeps the reference from new until releaseEngine gives it back.
    m_driver = new Driver(this);
    services->getScheduler()->scheduleUpdateForTarget(m_driver, 0, false);
}

SimulatedSpeechEngine::~SimulatedSpeechEngine()
{
    releaseEngine();
}

void SimulatedSpeechEngine::releaseEngine()
{
    // Cleared first: finish checks it to learn that the engine was released during a callback. A
    // second release finds no driver and returns.
    m_delegate = nullptr;
    if (m_driver == nullptr)
    {
        return;
    }
    m_driver->m_engine = nullptr;
    if (engine2d::DirectorServices* services = engine2d::DirectorServices::current())
    {
        services->getScheduler()->unscheduleUpdateForTarget(m_driver);
    }
    m_driver->release();
    m_driver = nullptr;
}

bool SimulatedSpeechEngine::start(const SpeechParameters& parameters)
{
    // Does not wait for the initialisation report, but refuses after a release or during a
    // recording.
    if (m_delegate == nullptr || m_isRecording)
    {
        return false;
    }
    writeSilentRecording(parameters.audioFilePath);
    m_isRecording = true;
    m_elapsed = 0;
    return true;
}

void SimulatedSpeechEngine::stop()
{
    if (m_isRecording)
    {
        finish(kSpeechStoppedByCall);
    }
}

void SimulatedSpeechEngine::tick(float seconds)
{
    if (m_delegate == nullptr)
    {
        return;
    }
    if (!m_isInitReported)
    {
        m_isInitReported = true;
        m_delegate->onInit(*this, simulation().isInitSucceeding ? kSpeechInitSucceeded
                                                                : kSpeechInitFailed);
        // This frame's time is not counted towards a recording that has already started.
        return;
    }
    if (!m_isRecording)
    {
        return;
    }
    m_elapsed += seconds;
    // With a delay of 0.3 and frames of 0.25 s, the second frame (0.5) ends the recording.
    if (m_elapsed >= simulation().delaySeconds)
    {
        finish(kSpeechStoppedAtEnd);
    }
}

void SimulatedSpeechEngine::finish(int stopType)
{
    // Cleared before the callbacks, so a stop made inside them does not finish the recording
    // twice.
    m_isRecording = false;
    SpeechEngineDelegate* delegate = m_delegate;
    // The delegate may call releaseEngine here but must not destroy the engine, whose members are
    // read again below.
    delegate->onRecordingFinished(*this, stopType);
    // The delegate may release the engine while it hears the end.
    if (m_delegate == nullptr)
    {
        return;
    }
    if (simulation().error.empty())
    {
        m_delegate->onResponse(*this, simulation().response);
    }
    else
    {
        m_delegate->onError(*this, simulation().error);
    }
}

} // namespace app
