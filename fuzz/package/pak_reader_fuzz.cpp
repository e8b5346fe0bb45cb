// Feeds arbitrary bytes to the pak reader, the diff reader and the updater's open.
#include "MemoryFileSystem.h"

#include "package/PackageDiff.h"
#include "package/PackageRun.h"
#include "package/PackageUpdate.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryFileSystem fileSystem;
    fileSystem.setFile("in.pak", MemoryFileSystem::Bytes(data, data + size));

    PackageRun package("in.pak", fileSystem);
    package.open();
    // The result of open is not checked, so the index is walked even after a refused pak, with
    // whatever entries it then holds.
    for (const auto& item : package.getIndex())
    {
        FileData payload;
        package.readFile(item.first, payload);
        int32_t offset = 0;
        package.getEntryOffset(item.first, offset);
    }

    PackageDiff diff("in.pak", fileSystem);
    // Payloads are read only from a diff that opened, unlike the pak entries above.
    if (diff.open() == 0)
    {
        for (const FileHeader& addition : diff.getAdditions())
        {
            FileData payload;
            diff.readPayload(addition, payload);
        }
    }

    // The updater opens the same path last, after both readers have gone through it.
    PackageUpdate update("in.pak", fileSystem);
    update.open();
    return 0;
}
