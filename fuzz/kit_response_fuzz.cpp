// Decodes arbitrary bytes as a kit server answer. An even first byte takes the rest as the
// body as it came; an odd one seals the rest first, so the JSON reading is reached too.
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/crypto/TQAEncryptionHelper.h"
#include "platformkit/crypto/kit_crypto.h"
#include "platformkit/server/kit_response.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace platformkit;
    if (size == 0)
    {
        return 0;
    }
    TQAPlatformInfoCenter::sharedInstance().TQAAppKey = "0123456789abcdef1a2b3c4d5e6f7a8b";
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if ((data[0] & 1) != 0)
    {
        body = encodeBase64(*TQAEncryptionHelper::sharedInstance().encryptStringToData(body));
    }
    const std::optional<KitResponse> response = decodeKitResponse(body);
    if (response && (response->json == nullptr || !response->json->IsObject()))
    {
        __builtin_trap();
    }
    return 0;
}
