#pragma once

namespace sound::platform
{

// Keeps the audio libraries from writing to standard error: ALSA's error lines and OpenAL
// Soft's log, which on a machine without a sound device print a dozen lines at every start.
// Our own sound layer reports a missing output once. A user who sets ALSOFT_LOGLEVEL to a
// level that prints (1 to 4) to look into sound gets both libraries' lines back; 0 keeps both
// quiet. Call before the first OpenAL call; later calls
// do nothing. Main thread.
void quietAudioLibraryLogs();

} // namespace sound::platform
