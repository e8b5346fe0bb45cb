#pragma once

#include <string>

namespace engine2d::extension
{

// The reader name the scene reader and its components log failed loads under.
constexpr char kSceneReaderName[] = "scene reader";

// The name from its last "." on, in upper case; empty without a ".".
std::string upperCaseExtension(const std::string& name);

} // namespace engine2d::extension
