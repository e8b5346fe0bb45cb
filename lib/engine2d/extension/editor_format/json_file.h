#pragma once

#include "core/file_io/ByteBuffer.h"

#include <rapidjson/document.h>

#include <cstddef>
#include <string>

namespace engine2d::extension
{

// Reads the already resolved file `fullPath` whole. Empty, with one line
// "<reader>: cannot load "<fullPath>": <cause>" logged, when it gives nothing an editor file can
// hold: missing, empty, unreadable, or starting with a NUL byte, which neither the editors' text
// nor their binary containers start with. Main thread, or any thread for an absolute path.
ByteBuffer readEditorFile(const char* reader, const std::string& fullPath);

// How readJsonFile ended; each failure has logged its line.
enum class JsonFileRead
{
    kParsed,   // the document holds the file's root value
    kUnread,   // the file gives no text: missing, empty, unreadable or starting with a NUL byte
    kUnparsed, // the text does not parse
};

// Reads the already resolved file `fullPath` whole and parses it into `document`. A failure logs
// one line "<reader>: cannot load "<fullPath>": <cause>", naming `unreadReader` instead of
// `reader` (when given) for a file that gives no text. Main thread, or any thread for an
// absolute path.
JsonFileRead readJsonFile(const char* reader, const std::string& fullPath,
                          rapidjson::Document& document, const char* unreadReader = nullptr);

// Parses text[0, length) into `document` as readJsonFile does, logging a text that does not
// parse under `reader` with `source`, the file it came from. False, with the document null,
// when it does not parse.
bool parseJsonText(const char* reader, const std::string& source, const char* text,
                   size_t length, rapidjson::Document& document);

} // namespace engine2d::extension
