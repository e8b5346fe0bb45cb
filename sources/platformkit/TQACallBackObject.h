#pragma once

#include "platformkit/TQAUserInfo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace platformkit
{

// What a kit result carries beside its code: nothing, an order id, a number (a close code) or
// the logged-in user.
using TQACallBackValue =
    std::variant<std::monostate, std::string, long long, std::shared_ptr<TQAUserInfo>>;

// The result record of the kit's notifications: a code (0 success), a text for the player and
// an optional value.
struct TQACallBackObject
{
    int32_t code = 0;
    std::string message;
    TQACallBackValue object;

    // A record whose message is messageWithCode(code).
    static std::shared_ptr<TQACallBackObject> callBackWithCode(int32_t code,
                                                               TQACallBackValue object);
    static std::shared_ptr<TQACallBackObject> make(int32_t code, std::string message,
                                                   TQACallBackValue object);
    // The table's text for a code; unknown codes get the text of 2007.
    static std::string messageWithCode(int32_t code);
    // The kit code for a kit server order code: 1001..1005 to 2002..2006, else 2007.
    static int32_t paymentErrorCode(int32_t serverCode);
};

} // namespace platformkit
