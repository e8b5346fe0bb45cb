/*
 * Drives the process's one speech engine: makes it, starts and stops recordings in a temporary
 * folder, and passes its reports to the current VoiceInputListener. Constructing the instance
 * makes the engine, and a start is refused until onInit has reported success. m_status is 1 from
 * an accepted start until stopRecord or onRecordingFinished puts it back to 0. The path in
 * m_params names the latest recording, which deleteRecording removes when an answer or error
 * arrives, before the next start, or when the instance ends.
 */
#include "app/voice/ViEngineDelegate.h"

#include "app/voice/VoiceInputListener.h"

#include "core/log/SGLog.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace app
{

namespace
{

std::unique_ptr<ViEngineDelegate>& instance()
{
    static std::unique_ptr<ViEngineDelegate> delegate;
    return delegate;
}

SpeechConfiguration& configuration()
{
    static SpeechConfiguration current;
    return current;
}

void logNotInitialised()
{
    engine2d::SGLogError("ViEngineDelegate is not initialzied! \n\n");
}

// The temporary folder's "record" folder, made when missing; empty when it cannot be.
std::string recordFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error) / "record";
    // The error is tested before create_directories runs, since that call would clear it. It also
    // returns false for a folder that already exists, so false counts as failure only with an
    // error set.
    if (error || (!std::filesystem::create_directories(folder, error) && error))
    {
        engine2d::SGLogError("ViEngineDelegate: the record folder cannot be made (%s)",
                              error.message().c_str());
        return std::string();
    }
    return folder.string();
}

} // namespace

ViEngineDelegate& ViEngineDelegate::getInstance()
{
    if (instance() == nullptr)
    {
        instance().reset(new ViEngineDelegate());
    }
    return *instance();
}

bool ViEngineDelegate::hasInstance()
{
    return instance() != nullptr;
}

void ViEngineDelegate::setConfiguration(const SpeechConfiguration& newConfiguration)
{
    configuration() = newConfiguration;
}

void ViEngineDelegate::destroyInstance()
{
    instance().reset();
}

ViEngineDelegate::ViEngineDelegate()
{
    initEngine();
}

ViEngineDelegate::~ViEngineDelegate()
{
    engine2d::SGLogInfo("ViEngineDelegate dealloc");
    // The engine was given this object as its delegate, so it must stop reporting before the
    // members go.
    if (m_engine != nullptr)
    {
        m_engine->releaseEngine();
    }
    deleteRecording();
}

void ViEngineDelegate::initEngine()
{
    if (m_engine != nullptr)
    {
        m_engine->releaseEngine();
    }
    // Cleared before the new engine is made, so an outcome reported during the making is not
    // overwritten.
    m_isEngineInit = false;
    m_engine = makeSpeechEngine(configuration(), *this);
}

void ViEngineDelegate::startRecord()
{
    if (!m_isEngineInit)
    {
        logNotInitialised();
        return;
    }
    if (m_status != 0)
    {
        return;
    }
    if (!m_params)
    {
        m_params.emplace();
    }
    const std::string folder = recordFolder();
    if (folder.empty())
    {
        return;
    }
    const double now = std::chrono::duration<double>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    char name[64];
    // The time in seconds makes the name: 1700000000.25 gives "/audio_1700000000.250000.wav", 28
    // characters, well inside the buffer.
    std::snprintf(name, sizeof(name), "/audio_%f.wav", now);
    // A recording left from an earlier start that never got its answer goes now.
    deleteRecording();
    m_params->audioFilePath = folder + name;
    m_params->useTxtPost = 1;
    // A refused start leaves m_status at 0, so a later call may try again.
    if (m_engine->start(*m_params))
    {
        m_status = 1;
    }
}

void ViEngineDelegate::stopRecord()
{
    if (!m_isEngineInit)
    {
        logNotInitialised();
        return;
    }
    if (m_status == 1)
    {
        m_engine->stop();
        m_status = 0;
    }
}

bool ViEngineDelegate::isEngineInit() const
{
    return m_isEngineInit;
}

int ViEngineDelegate::getStatus() const
{
    return m_status;
}

const std::string& ViEngineDelegate::getAudioFilePath() const
{
    static const std::string kNone;
    return m_params ? m_params->audioFilePath : kNone;
}

void ViEngineDelegate::onInit(SpeechEngine&, int status)
{
    // Set before the listener is told, so a listener may call startRecord from inside its
    // callback.
    m_isEngineInit = status == kSpeechInitSucceeded;
    if (VoiceInputListener* listener = VoiceInputListener::current())
    {
        listener->onVoiceInit(m_isEngineInit);
    }
    engine2d::SGLogInfo("ViEngineDelegate onInit:%d", status);
}

void ViEngineDelegate::onRecordingFinished(SpeechEngine&, int stopType)
{
    engine2d::SGLogInfo("ViEngineDelegate: recording finished, stop type %d", stopType);
    m_status = 0;
}

void ViEngineDelegate::onVolume(SpeechEngine&, int)
{
}

// Deleting comes before the listener is called: a listener that starts a new recording changes the
// path, and a later delete would remove the new file. The path itself stays set after the file is
// gone.
void ViEngineDelegate::onResponse(SpeechEngine&, const std::string& json)
{
    // The recording holds the player's voice: it goes once its answer has arrived.
    deleteRecording();
    if (VoiceInputListener* listener = VoiceInputListener::current())
    {
        listener->onVoiceResponse(json);
    }
}

void ViEngineDelegate::onError(SpeechEngine&, const std::string& json)
{
    deleteRecording();
    if (VoiceInputListener* listener = VoiceInputListener::current())
    {
        listener->onVoiceError(json);
    }
}

void ViEngineDelegate::deleteRecording()
{
    if (!m_params || m_params->audioFilePath.empty())
    {
        return;
    }
    std::error_code error;
    // The error_code form does not throw, and a file that is already gone is no error, so repeated
    // calls are harmless.
    std::filesystem::remove(m_params->audioFilePath, error);
}

} // namespace app
