/*
 * Reads an editor file whole and parses it as JSON, logging each failure under a reader's name. An
 * empty buffer from the read step means a failure already logged, so readJsonFile only passes on
 * the outcome.
 */
#include "extension/editor_format/json_file.h"

#include "core/file_utils/SGFileUtils.h"
#include "core/file_utils/file_read_failure.h"
#include "core/log/SGLog.h"
#include "extension/editor_format/json_document.h"

namespace engine2d::extension
{

ByteBuffer readEditorFile(const char* reader, const std::string& fullPath)
{
    ByteBuffer bytes = SGFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb");
    if (bytes.empty())
    {
        SGLogUnreadFile(reader, fullPath);
        return bytes;
    }
    // A text parser would take the NUL for the end of the text and call the file empty.
    if (bytes.data()[0] == 0)
    {
        SGLogLoadFailure(reader, fullPath, "starts with a NUL byte");
        return {};
    }
    return bytes;
}

JsonFileRead readJsonFile(const char* reader, const std::string& fullPath,
                          rapidjson::Document& document, const char* unreadReader)
{
    // unreadReader replaces the name for read failures alone, a leading NUL included; parse
    // failures are logged under reader. The parser copies its strings, so the document outlives
    // this buffer.
    const ByteBuffer bytes =
        readEditorFile(unreadReader != nullptr ? unreadReader : reader, fullPath);
    if (bytes.empty())
    {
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
    // Left null, the document makes JsonHelper reads give their defaults.
    document.SetNull();
    return false;
}

} // namespace engine2d::extension
