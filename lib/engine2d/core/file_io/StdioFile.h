#pragma once

#include "core/file_io/atomic_file.h"

#include <cstdio>
#include <unistd.h>

namespace engine2d
{

// A C stream behind a file interface derived from WritableFile: exact writes, a sync that
// reaches the storage device and one close; destroying it closes the stream. Base is the
// interface (WritableFile, or one that adds reading and seeking for the derived class to
// implement over stream()).
template <class Base>
class StdioFile : public Base
{
public:
    // Takes the stream over.
    explicit StdioFile(FILE* file) : m_file(file)
    {
    }

    ~StdioFile() override
    {
        close();
    }

    StdioFile(const StdioFile&) = delete;
    StdioFile& operator=(const StdioFile&) = delete;

    bool write(const void* data, size_t size) override
    {
        return m_file != nullptr && (size == 0 || std::fwrite(data, 1, size, m_file) == size);
    }

    bool sync() override
    {
        return m_file != nullptr && std::fflush(m_file) == 0 && fsync(fileno(m_file)) == 0;
    }

    bool close() override
    {
        if (m_file == nullptr)
        {
            return true;
        }
        // fclose releases the stream even when it fails, so the handle is gone either way.
        const bool isClosed = std::fclose(m_file) == 0;
        m_file = nullptr;
        return isClosed;
    }

protected:
    // Null once closed.
    FILE* stream() const
    {
        return m_file;
    }

private:
    FILE* m_file;
};

} // namespace engine2d
