#pragma once

#include "platformkit/kit_json.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platformkit
{

// A kit server answer: the deciphered JSON object and its common members.
struct KitResponse
{
    std::shared_ptr<KitJson> json;
    // "code" as a 32-bit integer (0 when absent) and "msg".
    int32_t code = 0;
    std::optional<std::string> message;
};

// Deciphers a response body (Base64 of the AES ciphertext of a JSON object) with the kit key;
// no value when it is not one.
std::optional<KitResponse> decodeKitResponse(std::string_view body);

} // namespace platformkit
