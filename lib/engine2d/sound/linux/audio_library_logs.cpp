#include "sound/linux/audio_library_logs.h"

#include <alsa/asoundlib.h>

#include <cstdlib>

namespace sound::platform
{

namespace
{

void dropAlsaLine(const char*, int, const char*, int, const char*, ...)
{
}

// OpenAL Soft's own reading of ALSOFT_LOGLEVEL: 1 (errors) to 4 print, any other value does not.
bool isAudioLogAsked()
{
    const char* level = std::getenv("ALSOFT_LOGLEVEL");
    if (level == nullptr)
    {
        return false;
    }
    const long asked = std::strtol(level, nullptr, 0);
    return asked >= 1 && asked <= 4;
}

} // namespace

void quietAudioLibraryLogs()
{
    static bool isDone = false;
    if (isDone)
    {
        return;
    }
    isDone = true;
    if (isAudioLogAsked())
    {
        return;
    }
    // OpenAL Soft reads its log level once, at its first call. Its ALSA backend loads the
    // same libasound this program links, so the handler set here covers that backend too.
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    snd_lib_error_set_handler(dropAlsaLine);
}

} // namespace sound::platform
