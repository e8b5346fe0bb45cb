#pragma once

#include "core/file_io/FolderLock.h"

#include <initializer_list>
#include <string>

namespace app
{

// The path made absolute against the current folder (kept as given when it already is), with
// one trailing "/", so a folder given relative to where the program starts still names the
// same folder after the program changes its idea of the bundle.
std::string absoluteFolderPath(const std::string& path);

// The path made absolute against the current folder.
std::string absoluteFilePath(const std::string& path);

// The bundle used without --bundle: the first of the folders, each relative to the folder that
// holds the running program, with a "scripts/main.lua"; the first of them when none has one,
// so the bundle check names where the bundle was looked for. False with a message when the
// program's own location cannot be read.
bool findDefaultBundleFolder(std::initializer_list<const char*> relativeFolders,
                             std::string& folder, std::string& error);

// True when the bundle folder exists, is a folder and holds a readable "scripts/main.lua";
// otherwise false with a message naming the path and the system's reason.
bool checkBundleFolder(const std::string& folder, std::string& error);

// The writable folder used without --writable: "$XDG_DATA_HOME/game_client/" when that
// variable holds an absolute path, else ".local/share/game_client/" in the user's home ($HOME
// when absolute, else the home the password database gives). False with a message when the
// user has no home.
bool findDefaultWritableFolder(std::string& folder, std::string& error);

// Makes the folder when it is missing and checks that files can be made in it. False with a
// message naming the path and the system's reason.
bool prepareWritableFolder(const std::string& folder, std::string& error);

// An exclusive lock on a writable folder, held from acquire until destruction, so two
// instances never update the same paks. The lock is taken with flock on the file "instance.lock"
// in the folder; the system drops it when the process ends, however it ends.
class WritableFolderLock
{
public:
    // False with a message when the lock file cannot be opened or another process holds the
    // lock.
    bool acquire(const std::string& folder, std::string& error);

private:
    engine2d::FolderLock m_lock;
};

} // namespace app
