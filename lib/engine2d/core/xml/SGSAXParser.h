#pragma once

#include <cstddef>

namespace engine2d
{

class SGSAXDelegator;

// Reads a whole XML text and replays it as events to a delegator (not owned). Keeps no state
// between parses; one thread at a time.
class SGSAXParser
{
public:
    SGSAXParser() = default;

    // The encoding is accepted for callers that name it; the text is read as UTF-8.
    bool init(const char* encoding);
    void setDelegator(SGSAXDelegator* delegator);
    SGSAXDelegator* getDelegator() const;

    // Parses the whole text first and sends events only for a well-formed document. Returns
    // false, with no events, for null or empty text and for malformed XML.
    bool parse(const char* xmlData, size_t dataLength);

    // Reads the file with CQHelperFunc::readFileData and parses it. False when nothing was
    // read or the text does not parse; either is logged once as a load failure of the reader
    // (by default "XML") with the path and the cause.
    bool parseFile(const char* path);
    // What a failed parseFile calls the reader in its log line ("tile map"); not copied, so
    // a literal or a name that outlives the parser.
    void setReaderName(const char* readerName);

private:
    // path names the text's file in the failure's log line; null for a text in memory.
    bool parseNamed(const char* xmlData, size_t dataLength, const char* path);

    SGSAXDelegator* m_delegator = nullptr;
    const char* m_readerName = "XML";
};

} // namespace engine2d
