#pragma once

#include "package/FileData.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Payloads by name, for comparing whole paks.
using PakContents = std::map<std::string, std::vector<uint8_t>>;

// Opens the pak strictly and reads every entry; false when the open or a read fails.
bool readPakContents(const std::string& path, PakContents& contents);

std::vector<uint8_t> bytesOf(const FileData& data);
FileData fileDataOf(const std::vector<uint8_t>& bytes);
