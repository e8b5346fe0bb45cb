/*
 * Builds the result records that kit notifications carry and holds the table of player texts. A
 * server order code has to go through paymentErrorCode before its text is looked up, because the
 * two number ranges overlap: 1001 in the table means a failed channel login.
 */
#include "platformkit/TQACallBackObject.h"

#include <utility>

namespace platformkit
{

std::shared_ptr<TQACallBackObject> TQACallBackObject::callBackWithCode(int32_t code,
                                                                       TQACallBackValue object)
{
    return make(code, messageWithCode(code), std::move(object));
}

std::shared_ptr<TQACallBackObject> TQACallBackObject::make(int32_t code, std::string message,
                                                           TQACallBackValue object)
{
    auto record = std::make_shared<TQACallBackObject>();
    record->code = code;
    record->message = std::move(message);
    record->object = std::move(object);
    return record;
}

std::string TQACallBackObject::messageWithCode(int32_t code)
{
    switch (code)
    {
    case 1001:
        return "渠道服务器登录失败";
    case 2001:
        return "通用服务器生成订单失败";
    case 2002:
        return "通用服务器下单失败，请重新申请";
    case 2003:
        return "通用服务器订单号重复";
    case 2004:
        return "通用服务器验证签名错误";
    case 2005:
        return "通用服务器的userId不存在";
    case 2006:
        return "该App未在通用平台注册";
    case 2008:
        return "购买信息不合法";
    // Also reached by 0, so a success record needs its own message through make.
    default:
        return "通用服务器下单时发生了未知错误";
    }
}

int32_t TQACallBackObject::paymentErrorCode(int32_t serverCode)
{
    if (serverCode >= 1001 && serverCode <= 1005)
    {
        // Shifts the range by 1001: server code 1003 becomes 2004, the signature error.
        return serverCode + 1001;
    }
    return 2007;
}

} // namespace platformkit
