#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGRect.h"
#include "core/math/SGSize.h"

#include <string>
#include <vector>

// Parsers of the text forms {x,y} and {{x,y},{w,h}} found in sprite sheets and interface
// files. Numbers are read as the C library reads them in the "C" locale, whatever the
// process locale. Rejected text gives the zero value; nothing is logged.

namespace engine2d
{

// Splits "{first,second}" into its two parts. Text before the first "{" and after the first
// "}" is ignored. False, with parts empty, when the braces are missing, out of order or
// nested, or when there are not exactly two non-empty parts.
bool splitBracedPair(const char* text, std::vector<std::string>& parts);

SGPoint SGPointFromString(const char* text);
SGSize SGSizeFromString(const char* text);
SGRect SGRectFromString(const char* text);

} // namespace engine2d
