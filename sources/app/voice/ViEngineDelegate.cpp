#include "app/voice/ViEngineDelegate.h"

#include "core/log/SGLog.h"

#include <lua.hpp>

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

lua_State* g_handlerState = nullptr;
int g_references[VoiceHandlers::kKindCount] = {LUA_NOREF, LUA_NOREF, LUA_NOREF};

void logNotInitialised()
{
    engine2d::SGLogFormat("ViEngineDelegate is not initialzied! \n\n");
}

// The temporary folder's "record" folder, made when missing; empty when it cannot be.
std::string recordFolder()
{
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::temp_directory_path(error) / "record";
    if (error || (!std::filesystem::create_directories(folder, error) && error))
    {
        engine2d::SGLogFormat("ViEngineDelegate: the record folder cannot be made (%s)",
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
    engine2d::SGLogFormat("ViEngineDelegate dealloc");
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
    std::snprintf(name, sizeof(name), "/audio_%f.wav", now);
    // A recording left from an earlier start that never got its answer goes now.
    deleteRecording();
    m_params->audioFilePath = folder + name;
    m_params->useTxtPost = 1;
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
    m_isEngineInit = status == kSpeechInitSucceeded;
    VoiceHandlers::callWithBoolean(VoiceHandlers::kInit, m_isEngineInit);
    engine2d::SGLogFormat("ViEngineDelegate onInit:%d", status);
}

void ViEngineDelegate::onRecordingFinished(SpeechEngine&, int stopType)
{
    engine2d::SGLogFormat("ViEngineDelegate: recording finished, stop type %d", stopType);
    m_status = 0;
}

void ViEngineDelegate::onVolume(SpeechEngine&, int)
{
}

void ViEngineDelegate::onResponse(SpeechEngine&, const std::string& json)
{
    // The recording holds the player's voice: it goes once its answer has arrived.
    deleteRecording();
    VoiceHandlers::callWithString(VoiceHandlers::kResponse, json);
}

void ViEngineDelegate::onError(SpeechEngine&, const std::string& json)
{
    deleteRecording();
    VoiceHandlers::callWithString(VoiceHandlers::kError, json);
}

void ViEngineDelegate::deleteRecording()
{
    if (!m_params || m_params->audioFilePath.empty())
    {
        return;
    }
    std::error_code error;
    std::filesystem::remove(m_params->audioFilePath, error);
}

void VoiceHandlers::replace(lua_State* L, Kind kind, int index)
{
    if (g_handlerState != nullptr && g_handlerState != L)
    {
        reset();
    }
    int& reference = g_references[kind];
    if (reference != LUA_NOREF)
    {
        luaL_unref(L, LUA_REGISTRYINDEX, reference);
        reference = LUA_NOREF;
    }
    if (!lua_isfunction(L, index))
    {
        return;
    }
    g_handlerState = L;
    lua_pushvalue(L, index);
    reference = luaL_ref(L, LUA_REGISTRYINDEX);
}

namespace
{

bool pushHandler(VoiceHandlers::Kind kind)
{
    if (g_handlerState == nullptr || g_references[kind] == LUA_NOREF)
    {
        return false;
    }
    lua_rawgeti(g_handlerState, LUA_REGISTRYINDEX, g_references[kind]);
    return true;
}

void callHandler(lua_State* L)
{
    if (lua_pcall(L, 1, 0, 0) != 0)
    {
        engine2d::SGLogFormat("voice input: the handler failed: %s", lua_tostring(L, -1));
        lua_pop(L, 1);
    }
}

} // namespace

void VoiceHandlers::callWithBoolean(Kind kind, bool value)
{
    if (pushHandler(kind))
    {
        lua_pushboolean(g_handlerState, value ? 1 : 0);
        callHandler(g_handlerState);
    }
}

void VoiceHandlers::callWithString(Kind kind, const std::string& value)
{
    if (pushHandler(kind))
    {
        lua_pushlstring(g_handlerState, value.data(), value.size());
        callHandler(g_handlerState);
    }
}

int VoiceHandlers::getReference(Kind kind)
{
    return g_references[kind] == LUA_NOREF ? -1 : g_references[kind];
}

void VoiceHandlers::reset()
{
    for (int& reference : g_references)
    {
        if (reference != LUA_NOREF && g_handlerState != nullptr)
        {
            luaL_unref(g_handlerState, LUA_REGISTRYINDEX, reference);
        }
        reference = LUA_NOREF;
    }
    g_handlerState = nullptr;
}

} // namespace app
