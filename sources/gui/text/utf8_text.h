#pragma once

#include <string>

namespace gui
{

// UTF-8 to wide characters (code points up to U+10FFFF). Decoding stops at a zero byte and
// never reads past the end; a sequence cut off by the end or by a zero is dropped. An
// ill-formed sequence (a byte that cannot start one, a lead byte whose continuation bytes are
// missing, an overlong form, a surrogate, a value past U+10FFFF) becomes one U+FFFD and
// decoding goes on after it, so no valid character is lost; false then, after logging the
// first bad byte.
bool utf8ToWide(const std::string& text, std::wstring& wide);
// Wide characters to UTF-8; values above U+10FFFF are dropped.
std::string wideToUtf8(const std::wstring& wide);

} // namespace gui
