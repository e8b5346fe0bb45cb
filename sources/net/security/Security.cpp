#include "net/security/Security.h"

#include "net/security/ARCFourSecurity.h"
#include "net/security/CompressARCFourSecurity.h"
#include "net/security/DecompressARCFourSecurity.h"
#include "net/security/HMAC_MD5Hash.h"
#include "net/security/MD5Hash.h"
#include "net/security/NullSecurity.h"
#include "net/security/Random.h"
#include "net/security/SHA1Hash.h"

#include <array>

namespace GNET
{

namespace
{

using Registry = std::array<const Security*, 8>;

// Built once, on first use, from an explicit list (a static registrar could be dropped by
// the linker). Never destroyed, so a network thread still running at exit finds it intact.
const Registry& registry()
{
    static const Registry* prototypes = new Registry{
        new Random(),
        new NullSecurity(),
        new ARCFourSecurity(),
        new MD5Hash(),
        new HMAC_MD5Hash(),
        new CompressARCFourSecurity(),
        new DecompressARCFourSecurity(),
        new SHA1Hash(),
    };
    return *prototypes;
}

} // namespace

Security::Pointer Security::Create(uint32_t type)
{
    const Registry& prototypes = registry();
    if (type >= prototypes.size())
    {
        return nullptr;
    }
    return prototypes[type]->Clone();
}

void Security::SetParameter(const Octets& key)
{
}

void Security::GetParameter(Octets& parameter)
{
}

void Security::UpdateInto(void* data, size_t size, ByteSink& sink)
{
    Octets bytes(data, size);
    Update(bytes);
    sink.Write(static_cast<const Octets&>(bytes).begin(), bytes.size());
}

Octets& Security::Final(Octets& data)
{
    return data;
}

} // namespace GNET
