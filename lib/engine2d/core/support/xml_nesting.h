#pragma once

namespace engine2d
{

// Whether elements in the zero-terminated XML text nest deeper than the limit. Recursive
// parsers use one stack frame per level, so a reader checks this before parsing input it did
// not write. Skips what such parsers do not recurse into: comments, CDATA sections,
// declarations, processing instructions and quoted attribute values, which may hold '>'.
// Unterminated constructs count as not too deep: the parser itself refuses them.
bool xmlNestsDeeperThan(const char* text, int limit);

} // namespace engine2d
