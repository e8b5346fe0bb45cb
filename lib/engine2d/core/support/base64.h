#pragma once

namespace engine2d
{

// Decodes Base64 text of the standard alphabet. Bytes outside the alphabet (line breaks,
// spaces, zero bytes) are skipped; "=" ends the text. Characters left over without a closing
// "=" are dropped without error. On success stores a new[] buffer that the caller deletes
// with delete[] and returns the decoded length; a decoded length of 0 stores null. On an
// error (a single character before "=", a null text with a length) stores null and returns 0.
int base64Decode(const unsigned char* in, unsigned int inLength, unsigned char** out);

} // namespace engine2d
