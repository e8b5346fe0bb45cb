#pragma once

#include "core/file_io/ByteBuffer.h"

#include <string>

namespace engine2d::extension
{

// The reader name the scene reader and its components log failed loads under.
constexpr char kSceneReaderName[] = "scene reader";

// The whole file, already resolved by the caller, read in the given mode. Empty for a missing
// or empty file or one whose first byte is 0, which scene files never start with; each logs
// its cause.
struct SceneFileBytes
{
    ByteBuffer bytes;
};
SceneFileBytes readSceneFile(const std::string& fullPath, const char* mode);

// The name from its last "." on, in upper case; empty without a ".".
std::string upperCaseExtension(const std::string& name);

} // namespace engine2d::extension
