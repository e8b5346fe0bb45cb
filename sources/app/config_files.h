#pragma once

#include "app/ConfigFile.h"

#include <cstdint>
#include <memory>
#include <string>

// The game's configuration tables, "cfg/auto/<name>": read at their offset inside one of the
// two game paks, inflated into memory when the pak stores them compressed, or read from the
// loose file "res/cfg/auto/<name>". Every table inside one pak shares that pak's source, and
// every stream of one loose table shares one source; each stream keeps its own position, so
// streams may be read in any order. Main thread only.

// Where a table starts: its source (null when no pak and no loose file holds it) and the
// absolute offset of the first byte to read.
struct ConfigTableSource
{
    std::shared_ptr<app::ConfigFile> file;
    uint64_t start = 0;
    // The table's own source (loose or inflated), to be given back with closeConfigFile.
    bool isTableSource = false;
};

// Replaces the two pak sources with the given paks (resolved through the search paths);
// null leaves that slot empty. Streams made earlier keep reading the paks they started on.
void openConfigPakFiles(const char* bundlePakName, const char* writablePakName);
// Forgets both pak sources.
void closeConfigPakFiles();

// The table positioned `offset` bytes in. An uncompressed entry comes from the pak that
// getPackageEntryOffset names; a compressed one (the writable pak's shadowing the bundle's)
// is inflated; otherwise the loose file.
ConfigTableSource openConfigFile(const std::string& name, uint32_t offset);
// Gives up one use of a table's own source (loose or inflated): the table forgets it at the
// last use. Names read from a pak source are ignored.
void closeConfigFile(const std::string& name);

// Forgets every source: both paks and all tables. For shutdown and test fixtures.
void closeAllConfigFiles();
