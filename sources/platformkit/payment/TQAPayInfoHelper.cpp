/*
 * Decides whether a purchase may be ordered and, if so, turns it into JSON request text. isValid
 * does both: its checks run in a fixed order, the first that fails leaves a coded record for the
 * caller to report, and a pass stores the text. fetchPaymentParameters only hands that text out,
 * so isValid has to run first.
 */
#include "platformkit/payment/TQAPayInfoHelper.h"

#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/kit_debug_log.h"
#include "platformkit/kit_json.h"

#include <utility>

namespace platformkit
{

namespace
{

TQACallBackValue serialOf(const TQABasePayInfo& payInfo)
{
    if (payInfo.orderSerial)
    {
        return *payInfo.orderSerial;
    }
    return std::monostate();
}

} // namespace

TQAPayInfoHelper::TQAPayInfoHelper(std::shared_ptr<const TQABasePayInfo> payInfo)
    : m_payInfo(std::move(payInfo))
{
}

bool TQAPayInfoHelper::isValid()
{
    const TQAPlatformInfoCenter& center = TQAPlatformInfoCenter::sharedInstance();
    const std::shared_ptr<TQAUserInfo>& user = center.userInfo;
    // Checked first, because the later steps, the failure records included, read the purchase.
    if (m_payInfo == nullptr)
    {
        m_callBackObject = TQACallBackObject::callBackWithCode(2008, std::monostate());
        return false;
    }
    // A missing user is reported ahead of faults in the purchase: with no user and a price of 0
    // the code is 2005, not 2008.
    if (user == nullptr || !user->userId || user->userId->empty())
    {
        m_callBackObject = TQACallBackObject::callBackWithCode(2005, serialOf(*m_payInfo));
        return false;
    }
    if (!m_payInfo->orderSerial || m_payInfo->orderSerial->empty() ||
        m_payInfo->productPrice == 0)
    {
        buyInfoIllegal();
        return false;
    }
    // Prices are in hundredths, so channel 12 refuses 99 and accepts 100, one whole unit. Channel
    // 1 needs an item count, which is 0 unless the purchase's type overrides productCount.
    const bool isPriceAccepted =
        center.channelId == 12   ? m_payInfo->productPrice > 99
        : center.channelId == 1 ? m_payInfo->productCount() != 0
                                : true;
    if (!isPriceAccepted)
    {
        buyInfoIllegal();
        return false;
    }
    KitJsonWriter parameters;
    parameters.add("uid", *user->userId).add("appOrder", *m_payInfo->orderSerial);
    if (m_payInfo->gameServerId != -1)
    {
        parameters.add("serverId", static_cast<long long>(m_payInfo->gameServerId));
    }
    // The amount goes out as a string in hundredths, so a price of 600 becomes "600", while the
    // channel and platform are numbers.
    parameters.add("channelId", static_cast<long long>(center.channelId))
        .add("platform", static_cast<long long>(center.platformId))
        .add("ext", m_payInfo->extInfo.value_or(""))
        .add("extraJson", std::string("{}"))
        .add("amount", std::to_string(m_payInfo->productPrice));
    m_parameters = parameters.text();
    return true;
}

std::optional<std::string> TQAPayInfoHelper::fetchPaymentParameters() const
{
    if (!m_parameters || m_payInfo == nullptr)
    {
        PLATFORMKIT_DEBUG_LOG("fetch payment parameters failed!");
        return std::nullopt;
    }
    return m_parameters;
}

// Needs a non-null purchase, since it reads the serial from it.
void TQAPayInfoHelper::buyInfoIllegal()
{
    m_callBackObject = TQACallBackObject::callBackWithCode(2008, serialOf(*m_payInfo));
}

const std::shared_ptr<TQACallBackObject>& TQAPayInfoHelper::getCallBackObject() const
{
    return m_callBackObject;
}

} // namespace platformkit
