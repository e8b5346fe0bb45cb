#pragma once

#include "core/file_io/ByteBuffer.h"

namespace engine2d
{

// Decodes Base64 text of the standard alphabet. Bytes outside the alphabet (line breaks,
// spaces, zero bytes) are skipped; "=" ends the text. Characters left over without a closing
// "=" are dropped without error. Returns the decoded bytes; empty when nothing decodes or on
// an error (a single character before "=", a null text with a length).
ByteBuffer base64Decode(const unsigned char* in, unsigned int inLength);

} // namespace engine2d
