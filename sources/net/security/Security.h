#pragma once

#include "net/ByteSink.h"
#include "net/Octets.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>

namespace GNET
{

// A byte transform of a session or a key set-up: a stream cipher, a cipher with MPPC, a
// digest, a random source or the identity. Transforms are made by type id from one
// prototype of each type; a transform's state is used by one thread at a time.
class Security
{
public:
    // A transform that cannot go on: corrupt compressed input, no random bytes, an empty key.
    class Exception : public std::runtime_error
    {
    public:
        using std::runtime_error::runtime_error;
    };

    using Pointer = std::unique_ptr<Security>;

    static constexpr uint32_t kRandom = 0;
    static constexpr uint32_t kNullSecurity = 1;
    static constexpr uint32_t kARCFourSecurity = 2;
    static constexpr uint32_t kMD5Hash = 3;
    static constexpr uint32_t kHMAC_MD5Hash = 4;
    static constexpr uint32_t kCompressARCFourSecurity = 5;
    static constexpr uint32_t kDecompressARCFourSecurity = 6;
    static constexpr uint32_t kSHA1Hash = 7;

    // A new transform of the type, or null when no transform has that id. Any thread may
    // call it.
    static Pointer Create(uint32_t type);

    virtual ~Security() = default;

    uint32_t GetType() const
    {
        return m_type;
    }

    virtual void SetParameter(const Octets& key);
    virtual void GetParameter(Octets& parameter);
    // Transforms the bytes in place (ciphers, compression), or absorbs them (digests).
    virtual Octets& Update(Octets& data) = 0;
    // Transforms the bytes where they lie, when the transform allows, and hands the result to
    // the sink: the input side of a session, which sees each byte once. The default runs
    // Update over a copy.
    virtual void UpdateInto(void* data, size_t size, ByteSink& sink);
    // Digests replace the bytes with their value; the others leave them as they are.
    virtual Octets& Final(Octets& data);
    // A new object of the same class with a copy of the whole state.
    virtual Pointer Clone() const = 0;

protected:
    explicit Security(uint32_t type) : m_type(type)
    {
    }
    Security(const Security& other) = default;
    Security& operator=(const Security& other) = default;

private:
    uint32_t m_type;
};

} // namespace GNET
