#pragma once

namespace engine2d::extension
{

// The first version of the current Studio UI format, as studioVersionInteger counts it
// ("0.2.5.0"): older files are legacy ones, which have no binary form.
constexpr int kFirstCurrentUiVersion = 250;

// 1000a + 100b + 10c + d of a version text "a.b.c.d"; 0 for a null text or one of fewer than
// seven characters. Parts are read with atoi, so a part that is no number counts 0; a part or
// a sum too large for an int saturates.
int studioVersionInteger(const char* version);

} // namespace engine2d::extension
