#pragma once

#include <string>

namespace gui
{

// UTF-8 to wide characters (code points up to U+10FFFF). Decoding stops at a zero byte and
// never reads past the end; a sequence cut off by the end or by a zero is dropped. A byte
// that cannot start a sequence, or a lead byte whose continuation bytes are missing or wrong,
// becomes U+FFFD and decoding goes on with the next byte, so no valid character is lost;
// false then, after logging the first bad byte.
bool utf8ToWide(const std::string& text, std::wstring& wide);
// Wide characters to UTF-8; values above U+10FFFF are dropped.
std::string wideToUtf8(const std::wstring& wide);

} // namespace gui
