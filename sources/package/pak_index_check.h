#pragma once

#include "package/FileHeader.h"

#include <cstdint>
#include <map>
#include <string>

namespace pak
{

// Why an entry in use cannot belong to a sound pak whose index begins at `indexOffset`, or
// null when it can: its space must lie between the header and the index, hold its stored
// bytes, and its original size must agree with how it is stored. Reads only the index, so it
// costs nothing at open; a compressed payload's own damage shows when it is inflated.
const char* findEntryDamage(const FileHeader& entry, uint32_t indexOffset);

// Checks every entry in use with findEntryDamage and that no two entries share a byte: the
// first fault, naming the entry and the failed check, or empty when there is none.
std::string findIndexDamage(const std::map<std::string, FileHeader>& index, uint32_t indexOffset);

} // namespace pak
