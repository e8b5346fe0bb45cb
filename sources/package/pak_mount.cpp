/*
 * Adapts the pak reader to the engine's mounted-pak interface. Calls and result codes pass
 * straight through to the reader; only reading a file adds work, moving the payload into the
 * engine's buffer type and reporting entries that fail to inflate. The handler for those reports
 * is shared by every mount in the process.
 */
#include "package/pak_mount.h"

#include "package/PackageRun.h"
#include "package/pak_format.h"

#include <atomic>

namespace pak
{

namespace
{

// The codes are returned without translation, so a mismatch in any of these three must stop the
// build.
static_assert(engine2d::MountedPak::kResultOk == kResultOk &&
                  engine2d::MountedPak::kResultNotFound == kResultNotFound &&
                  engine2d::MountedPak::kResultCompressed == kResultCompressed,
              "the file utilities hand the pak library's results on unchanged");

// Atomic because it may be set on one thread while another is reading a file.
std::atomic<DamagedEntryHandler> damagedEntryHandler{nullptr};

class PackageRunMount : public engine2d::MountedPak
{
public:
    explicit PackageRunMount(const std::string& path) : m_package(path)
    {
    }

    int open() override
    {
        return m_package.open();
    }

    std::string describeOpenFailure(int result) const override
    {
        return m_package.describeOpenFailure(result);
    }

    // The output buffer is assigned only on success. An inflate failure also goes to the handler,
    // yet the caller still receives the same result code.
    int readFile(const std::string& name, engine2d::ByteBuffer& bytes) override
    {
        FileData data;
        const int result = m_package.readFile(name, data);
        if (result == kResultOk)
        {
            // The buffer the payload was read or inflated into is handed on as it is.
            bytes = engine2d::ByteBuffer(std::move(data.bytes), static_cast<size_t>(data.length));
        }
        // Loaded once, so the handler tested for null is the one called even if it is replaced
        // meanwhile.
        const DamagedEntryHandler handler = damagedEntryHandler.load();
        if (result == kResultInflateFailed && handler != nullptr)
        {
            handler(m_package.getPath(), name);
        }
        return result;
    }

    bool hasFile(const std::string& name) const override
    {
        return m_package.hasFile(name);
    }

    int getEntryOffset(const std::string& name, int32_t& offset) const override
    {
        return m_package.getEntryOffset(name, offset);
    }

private:
    PackageRun m_package;
};

} // namespace

// Only constructs the mount; the caller still has to call open() and check its result.
std::unique_ptr<engine2d::MountedPak> openMountedPak(const std::string& path)
{
    return std::make_unique<PackageRunMount>(path);
}

void setDamagedEntryHandler(DamagedEntryHandler handler)
{
    damagedEntryHandler.store(handler);
}

} // namespace pak
