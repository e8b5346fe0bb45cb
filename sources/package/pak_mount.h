#pragma once

#include "core/file_io/MountedPak.h"

#include <memory>
#include <string>

namespace pak
{

// The pak reader the engine's file utilities mount: a PackageRun on the real file system
// behind the engine's MountedPak interface. The program hands it to
// SGFileUtils::setPakOpener at launch.
std::unique_ptr<engine2d::MountedPak> openMountedPak(const std::string& path);

} // namespace pak
