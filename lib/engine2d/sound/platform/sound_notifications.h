#pragma once

namespace sound::platform
{

// Posted (object null) when a play failed and no mixer context was current.
constexpr const char* kBadAlContextNotification = "kSNN_BadAlContext";
// Posted on the main thread after an asynchronous buffer load has finished.
constexpr const char* kAsynchLoadCompleteNotification = "kSNN_AsynchLoadComplete";
// Posted when the shared audio manager has been created.
constexpr const char* kAudioManagerInitialisedNotification = "kSNN_AudioManagerInitialised";

// Results of a play that plays nothing, in place of a source name: refused (engine off, buffer
// not loaded, group blocked), and no source to be had or the mixer failed.
constexpr unsigned int kSoundRefused = 0xFEEDBAB;
constexpr unsigned int kSoundNoSource = 0xFEEDFAC;

} // namespace sound::platform
