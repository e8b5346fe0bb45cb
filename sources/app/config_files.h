#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

// The game's configuration tables, "cfg/auto/<name>": read at their offset through read-only
// handles on the two game paks, inflated into memory when the pak stores them compressed, or
// read from the loose file "res/cfg/auto/<name>". Handles are shared: every table inside one
// pak uses that pak's handle, and every stream of one other table uses one handle, so streams
// that share a handle must be read one after the other. Main thread only.

// Closes the handles of an earlier call, then opens each given pak (resolved through the
// search paths) read-only.
void openConfigPakFiles(const char* bundlePakName, const char* writablePakName);
// Closes both pak handles.
void closeConfigPakFiles();

// A handle positioned `offset` bytes into the table, or null when no pak and no loose file
// holds it. An uncompressed entry comes from the pak that getPackageEntryOffset names; a
// compressed one (the writable pak's shadowing the bundle's) is read inflated. Each non-null
// result that is not a pak handle must be given back with closeConfigFile.
FILE* openConfigFile(const std::string& name, uint32_t offset);
// Gives up one use of a table's own handle (loose or inflated); closed at the last use. Names
// read at a pak handle are ignored.
void closeConfigFile(const std::string& name);

// Closes every handle: both paks and all tables. For shutdown and test fixtures.
void closeAllConfigFiles();
