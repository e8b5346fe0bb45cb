// Unpacks arbitrary bytes as an update archive into a storage folder and checks that nothing
// was written beside it: entry names and sizes come from the archive.
#include "extension/assets_manager/update_archive.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{

namespace fs = std::filesystem;

// A folder of this process holding "storage/" and nothing else.
const fs::path& root()
{
    static const fs::path folder = []
    {
        std::string pattern = (fs::temp_directory_path() / "engine2d_update_fuzz_XXXXXX").string();
        fs::path made(mkdtemp(pattern.data()));
        std::atexit(
            []
            {
                std::error_code failure;
                fs::remove_all(root(), failure);
            });
        return made;
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::error_code failure;
    fs::remove_all(root() / "storage", failure);
    fs::create_directories(root() / "storage", failure);
    std::string error;
    const bool ok =
        engine2d::extension::unpackUpdateArchive(data, size, (root() / "storage/").string(), error);
    if (!ok && error.empty())
    {
        __builtin_trap();
    }
    for (const auto& item : fs::directory_iterator(root()))
    {
        if (item.path().filename() != "storage")
        {
            __builtin_trap();
        }
    }
    if (fs::exists(root() / "storage" / engine2d::extension::kUpdateStagingFolder))
    {
        __builtin_trap();
    }
    return 0;
}
