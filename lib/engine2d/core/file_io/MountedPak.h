#pragma once

#include "core/file_io/ByteBuffer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace engine2d
{

// A resource pak as the file utilities read it. The pak library implements it, and the
// program gives the file utilities its opener at launch (SGFileUtils::setPakOpener), so the
// engine reads paks without depending on their format. Callers serialise the reads.
class MountedPak
{
public:
    // The results the file utilities hand on to their callers.
    static constexpr int kResultOk = 0;
    static constexpr int kResultNotFound = 10;
    static constexpr int kResultCompressed = 13;

    virtual ~MountedPak() = default;

    // Opens the pak and loads its index: kResultOk, else the pak library's code, and the pak
    // then holds no entry at all.
    virtual int open() = 0;
    // Why open gave `result`, in words, for a log line.
    virtual std::string describeOpenFailure(int result) const = 0;
    // The payload, inflated when compressed, into `bytes`: kResultOk, else kResultNotFound for
    // an unknown name or the pak library's code for a failed read.
    virtual int readFile(const std::string& name, ByteBuffer& bytes) = 0;
    virtual bool hasFile(const std::string& name) const = 0;
    // kResultOk and the entry's offset in the pak file; kResultNotFound for an unknown name,
    // kResultCompressed (offset 0) for a compressed entry.
    virtual int getEntryOffset(const std::string& name, int32_t& offset) const = 0;
};

// Makes an unopened pak for the file at `path`.
using PakOpener = std::unique_ptr<MountedPak> (*)(const std::string& path);

} // namespace engine2d
