// Opens arbitrary bytes as a zip archive held in memory and reads every member it lists.
#include "core/archives/SGZipFile.h"
#include "core/base/SGAutoreleasePoolManager.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    engine2d::SGZipFile* zip = engine2d::SGZipFile::create(data, size);
    if (zip != nullptr)
    {
        // Bounded, since a crafted directory can list many members.
        int members = 0;
        for (std::string name = zip->getFirstFilename(); !name.empty() && members < 64;
             name = zip->getNextFilename(), ++members)
        {
            engine2d::ByteBuffer bytes;
            if (!zip->getFileData(name, bytes) && !bytes.empty())
            {
                __builtin_trap();
            }
        }
    }
    // Releases the archive, which create autoreleased.
    engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    return 0;
}
