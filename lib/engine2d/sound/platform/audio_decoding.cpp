/*
 * Loads a sound file through the file utilities and hands its bytes to the decoder, with helpers
 * for the extension and the mixer format.
 */
#include "sound/platform/audio_decoding.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "sound/platform/AudioDevice.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace sound::platform
{

std::string fileExtension(const std::string& fileName)
{
    const size_t slash = fileName.find_last_of('/');
    const size_t dot = fileName.find_last_of('.');
    // A dot before the last slash belongs to a folder: "v1.2/click" has no extension, while
    // "v1.2/click.WAV" gives "wav".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
    {
        return {};
    }
    std::string extension = fileName.substr(dot + 1);
    // The unsigned char parameter matters: std::tolower is undefined for negative values other
    // than EOF, which non-ASCII bytes can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

int AudioStream::getFormat() const
{
    return getChannelCount() == 2 ? kFormatStereo16 : kFormatMono16;
}

bool decodeAudioFile(const std::string& path, DecodedAudio& decoded)
{
    engine2d::ByteBuffer bytes =
        engine2d::SGFileUtils::sharedFileUtils()->getFileData(path.c_str(), "rb");
    if (bytes.empty())
    {
        engine2d::SGLogLoadFailure(
            "sound", path, engine2d::SGFileUtils::sharedFileUtils()->describeReadFailure(path));
        return false;
    }
    // The path goes along because its extension picks the reader.
    return decodeAudioData(std::move(bytes), path, decoded);
}

} // namespace sound::platform
