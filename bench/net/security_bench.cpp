/*
 * Times the RC4 cipher and the HMAC-MD5 hash over generated game traffic, each object made by
 * Security::Create and keyed through SetParameter before its first Update.
 */
#include "game_messages.h"

#include "net/security/Security.h"

#include <benchmark/benchmark.h>

namespace GNET
{
namespace
{

void BM_RC4(benchmark::State& state)
{
    Octets data = makeGameTraffic(static_cast<size_t>(state.range(0)));
    Security::Pointer cipher(Security::Create(Security::kARCFourSecurity));
    cipher->SetParameter(Octets("0123456789abcdef", 16));
    // Keying stays outside the loop: one cipher runs on through the iterations over the same
    // buffer.
    for (auto _ : state)
    {
        cipher->Update(data);
        benchmark::DoNotOptimize(data.begin());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_RC4)->Arg(1 << 20)->Arg(1 << 10);

void BM_HMAC_MD5(benchmark::State& state)
{
    const Octets data = makeGameTraffic(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
    {
        // Creating and keying the hash and copying the data are part of the measured time.
        Security::Pointer hash(Security::Create(Security::kHMAC_MD5Hash));
        hash->SetParameter(Octets("0123456789abcdef", 16));
        Octets value(data);
        hash->Update(value);
        hash->Final(value);
        benchmark::DoNotOptimize(value.begin());
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_HMAC_MD5)->Arg(1 << 20);

} // namespace
} // namespace GNET
