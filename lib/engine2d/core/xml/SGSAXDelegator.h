#pragma once

namespace engine2d
{

class SGSAXParser;

// Receives the events of an SGSAXParser, in document order: an element's start, the events
// of its content, then its end.
class SGSAXDelegator
{
public:
    // attributes holds name, value, name, value, ... in document order and ends with null.
    virtual void startElement(SGSAXParser* parser, const char* name, const char** attributes) = 0;
    virtual void endElement(SGSAXParser* parser, const char* name) = 0;
    // Character data (CDATA sections included) with entity references resolved; length in
    // bytes.
    virtual void textHandler(SGSAXParser* parser, const char* text, int length) = 0;

protected:
    ~SGSAXDelegator() = default;
};

} // namespace engine2d
