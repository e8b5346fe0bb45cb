/*
 * Loads a file through the engine's file utilities and parses its text into a rapidjson document,
 * telling a file that gave no usable bytes from one whose text does not parse. The loading step
 * hands its bytes to the text parser, which can also be called alone on text from elsewhere.
 */
#include "extension/reader/format/json_file.h"

#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/file_read_failure.h"
#include "extension/reader/format/json_document.h"

namespace engine2d::extension
{

JsonFileRead readJsonFile(const char* reader, const std::string& fullPath,
                          rapidjson::Document& document, const char* unreadReader)
{
    // Only the lines about unusable bytes use this name; a parse error is logged under `reader`.
    const char* unreadName = unreadReader != nullptr ? unreadReader : reader;
    const ByteBuffer bytes = SGFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "r");
    if (bytes.empty())
    {
        SGLogUnreadFile(unreadName, fullPath);
        return JsonFileRead::kUnread;
    }
    // The parser would take the NUL for the end of the text and call the file empty.
    if (bytes.data()[0] == 0)
    {
        SGLogLoadFailure(unreadName, fullPath, "starts with a NUL byte");
        return JsonFileRead::kUnread;
    }
    if (!parseJsonText(reader, fullPath, bytes.chars(), bytes.size(), document))
    {
        return JsonFileRead::kUnparsed;
    }
    return JsonFileRead::kParsed;
}

bool parseJsonText(const char* reader, const std::string& source, const char* text,
                   size_t length, rapidjson::Document& document)
{
    if (parseJsonDocument(document, text, length))
    {
        return true;
    }
    SGLogLoadFailure(reader, source, describeJsonParseError(document));
    // Reset only after the error has been described from the document; callers then find a null
    // value, not a partial tree.
    document.SetNull();
    return false;
}

} // namespace engine2d::extension
