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

// Told when a mounted pak that opened finds an entry whose stored bytes do not inflate to the
// recorded size, with the pak's path as mounted and the entry's name. It runs on the reading
// thread, inside the file utilities' pak lock, so it must not call their pak functions. The
// program registers the upper layer's policy at launch; null (the start) tells no one.
using DamagedEntryHandler = void (*)(const std::string& pakPath, const std::string& entryName);
void setDamagedEntryHandler(DamagedEntryHandler handler);

} // namespace pak
