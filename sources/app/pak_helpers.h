#pragma once

#include "package/apply_package_diff.h"

#include <string>

// The start-up policy of the resource paks and the merge of downloaded diffs, as the scripts'
// pak functions drive them. Main thread only.

// Promotes a downloaded "launcher.pak.new" over the writable "launcher.pak", seeds the
// writable "game.pak" from the bundle's "shadow.dat" when it is missing (a "game.pak" that
// does not open as a pak, for any reason, or that has a compressed entry that does not inflate
// when a "game.pak.damaged-entries" note lies beside it, is first moved aside to
// "game.pak.damaged", with a log line naming the new name and the reason, and counts as
// missing; the note is removed once acted on), then mounts the
// bundle's "launcher_app.pak" and the writable "launcher.pak". Returns false, with nothing
// mounted, when the seeding fails (a missing "shadow.dat" is not a failure), with the cause
// in app::getSeedingFailure(); the caller loads the precompiled script archive only on true.
// The seed is written beside "game.pak" and renamed into place, so a failed seeding leaves no
// partial "game.pak".
bool openLauncherPak();

// Unmounts every pak, mounts the bundle's "game_app.pak" and the writable "game.pak", and
// opens the configuration handles on the same two files.
void openGamePak();

// Merges the diff at `diffPath` into the pak at `targetPath` (created empty when missing,
// before the diff is looked at; each a relative path in the writable folder); the diff's loose
// files land in the writable folder. Returns
// the codes the scripts test: pak::kMergeDone (6), or 1 target not created or opened, 3 diff
// not opened (or, with `expectedSha256`, of another digest: refused before any of it is
// written), 5 merge failed (also, with nothing written, for a loose file named like the
// target or the writable folder's own state: game.pak, instance.lock, kit_settings.json,
// platformkit-pending-orders.json),
// 2 or 4 closing the target or the diff failed (2 also when the target's folder could not be
// synced after the merge; the diff is in either way). When the target is a pak that
// openLauncherPak or openGamePak mounted, both paks are mounted again afterwards (and the
// configuration sources opened again on the game paks), so reads see the merged contents at
// once.
int mergeDataPak(const std::string& targetPath, const std::string& diffPath,
                 const std::string& expectedSha256 = std::string());

namespace app
{

// The bundle's file `name` as the search paths find it, else where it would lie in the bundle
// folder: never a file of the current folder, which may belong to another game.
std::string bundleFilePath(const std::string& name);

// The writable folder followed by `name`, with a "/" between them unless the folder ends in
// "/" or "\".
std::string writableFilePath(const std::string& name);

// The handler the program gives pak::setDamagedEntryHandler. When the damaged pak is the
// writable "game.pak", leaves the "game.pak.damaged-entries" note beside it naming the entry,
// so the next openLauncherPak checks the pak and moves it aside. Meanwhile the mounted pak
// stays in use and reads of the entry fall back to the bundle's pak: replacing a pak that is
// mounted and being read is left to the start. Any thread.
void noteDamagedGamePakEntry(const std::string& pakPath, const std::string& entryName);

// Why the last openLauncherPak could not seed the writable game pak, naming the file and the
// system's reason; empty when it could, or when none ran since the reset. Without that pak
// the start cannot go on.
const std::string& getSeedingFailure();

// Forgets which paks openLauncherPak and openGamePak mounted, and the last seeding failure.
// For test fixtures and each launch.
void resetPakStartState();

} // namespace app
