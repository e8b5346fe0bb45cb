#pragma once

#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"

#include <array>
#include <string>

// The project record the application keeps: folders, script, package path and window
// settings with their defaults, normalised once when made. Paths inside the project
// directory are written relative to it as "$PROJDIR/...". Nothing reads it yet; it is kept
// so that the stored form of a project stays the same.
class ProjectConfig
{
public:
    // The defaults, normalised.
    ProjectConfig();

    // "\" becomes "/" in the folders, the script file and the package path; the project
    // directory and a non-empty writable path end in "/", an empty writable path becomes the
    // project directory; then the writable path, the script file and each ";"-separated entry
    // of the package path are made project-relative.
    void normalize();

    // P unchanged when empty; an absolute P inside a non-empty project directory becomes
    // "$PROJDIR/" + the rest, other absolute paths stay; a relative P gets "$PROJDIR/" in
    // front unless it already starts with "$PROJDIR".
    std::string makeProjectRelative(const std::string& path) const;

    int mode = 0;
    std::string projectDir;
    std::string scriptFile = "$PROJDIR/scripts/main.lua";
    std::string packagePath;
    std::string writablePath;
    engine2d::SGSize frameSize{960.0f, 640.0f};
    float frameScale = 1.0f;
    std::array<bool, 3> flags{true, true, true};
    engine2d::SGPoint windowOffset{0.0f, 0.0f};
    std::array<int, 2> extras{0, 0};
};
