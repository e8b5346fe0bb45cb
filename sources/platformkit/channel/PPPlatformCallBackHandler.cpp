/*
 * Turns the channel SDK's callbacks into inner kit notifications and tracks orders that still wait
 * for a payment result. A login string is passed on to the kit server; a payment code is mapped to
 * a kit code and message, and postPaymentResult settles the order and posts the outcome. Orders
 * enter through addOrderSerial. Those that wait too long are reported failed by
 * reportOverdueOrders, which runs on events, not on a timer here: after construction, around
 * payments and after a channel login.
 */
#include "platformkit/channel/PPPlatformCallBackHandler.h"

#include "core/log/SGLog.h"
#include "platformkit/KitMainQueue.h"
#include "platformkit/TQACallBackObject.h"
#include "platformkit/TQAPlatformCallBackHandler.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/kit_debug_log.h"

namespace platformkit
{

namespace
{

// One text shared by all handlers, empty until setContactText is called; it ends the messages for
// SDK codes 10 and 11.
std::string& contactText()
{
    static std::string text;
    return text;
}

// One SDK result and its translation: logLine goes to the debug log, while code and message reach
// the listeners.
struct PayResult
{
    int32_t sdkCode;
    const char* logLine;
    // 0 marks success and decides which notification is posted, so a failure row must not use it.
    int32_t code;
    const char* message;
};

// Several SDK codes may share a kit code: 4 to 8 become 2011 and differ just in the log line.
// Codes 10 and 11 are missing because their message is built at run time, and codes found nowhere
// fall back to 2014.
const PayResult kPayResults[] = {
    {0, "//购买成功发放道具", 0, "支付成功"},
    {1, "//禁止访问", 2010, "网络连接错误"},
    {2, "//该用户不存在", 2013, "用户信息错误"},
    {3, "//必选参数丢失", 2008, "购买信息不合法"},
    {4, "//PP币余额不足", 2011, "渠道服务器处理失败"},
    {5, "//该游戏数据不存在", 2011, "渠道服务器处理失败"},
    {6, "//开发者数据不存在", 2011, "渠道服务器处理失败"},
    {7, "//该区数据不存在", 2011, "渠道服务器处理失败"},
    {8, "//系统错误", 2011, "渠道服务器处理失败"},
    {9, "//购买失败", 2014, "购买过程发生错误"},
    {88, "//非法访问，可能用户已经下线", 2013, "用户信息错误"},
};

} // namespace

void PPPlatformCallBackHandler::setContactText(const std::string& text)
{
    contactText() = text;
}

PPPlatformCallBackHandler::PPPlatformCallBackHandler()
    : m_orderSerials(PendingOrderStore::defaultPath())
{
    // The queued task may outlive the handler. It holds a weak token and checks it before touching
    // this, which would otherwise dangle.
    std::weak_ptr<bool> alive = aliveToken();
    KitMainQueue::shared().dispatchAsync([this, alive] {
        if (!alive.expired())
        {
            reportOverdueOrders();
        }
    });
}

PPPlatformCallBackHandler::~PPPlatformCallBackHandler()
{
    // Cleared just when this handler is still the delegate, so a newer handler that has taken the
    // slot keeps it.
    if (PPAppPlatformKit::sharedInstance().getDelegate() == this)
    {
        PPAppPlatformKit::sharedInstance().setDelegate(nullptr);
    }
    KitNotificationCenter::defaultCenter().removeObservers(this);
}

void PPPlatformCallBackHandler::ppLoginStrCallBack(const std::string& loginString)
{
    showProgressHud("努力登录中...");
    // The channel's acceptance is not yet a kit login: the string goes on to the kit server, and
    // no login notification is posted here.
    thirdPartyUserLoginTQAServer(std::string(), loginString,
                                 TQAPlatformInfoCenter::sharedInstance().channelId,
                                 std::string("{}"), std::string("2"));
}

void PPPlatformCallBackHandler::ppLoginFailedCallBack()
{
    userLoginChannelPlatformFailed();
}

// Common end of the payment paths: settles the named order, posts the success or failure
// notification, then sweeps for overdue orders. An empty billNo settles nothing and is posted with
// no order id.
void PPPlatformCallBackHandler::postPaymentResult(int32_t code, const std::string& message,
                                                  bool isSuccess, const std::string& billNo)
{
    TQACallBackValue orderId = std::monostate();
    if (billNo.empty())
    {
        // Matching by position would hand it to whichever order is oldest, maybe a stale one.
        engine2d::SGLogWarning("platform kit: payment result %d names no order; reported without "
                              "an order id, no pending order settled",
                              code);
    }
    else
    {
        orderId = billNo;
        // Removed before the post, so listeners find the order settled and the sweep at the end
        // cannot report it a second time as failed. An order that is not pending is still posted,
        // so listeners may hear twice about one order, for example 2014 when overdue and later a
        // success.
        if (!m_orderSerials.remove(billNo))
        {
            engine2d::SGLogWarning("platform kit: payment result %d for order %s, which is not "
                                  "pending (settled, reported overdue or unknown); reported as "
                                  "it came",
                                  code, billNo.c_str());
        }
    }
    if (!isSuccess)
    {
        PLATFORMKIT_DEBUG_LOG("购买失败，通用订单号：%s， 原因：%s", billNo.c_str(), message.c_str());
    }
    KitNotificationCenter::defaultCenter().post(
        isSuccess ? "TQAInnerPaymentSucceedNotification" : "TQAInnerPaymentFailedNotification",
        TQACallBackObject::make(code, message, orderId));
    reportOverdueOrders();
}

// Fails each overdue order with 2014 under its own id. It posts directly instead of through
// postPaymentResult, which would call back into this sweep.
void PPPlatformCallBackHandler::reportOverdueOrders()
{
    for (const std::string& orderId : m_orderSerials.takeOverdue(kResultWaitSeconds))
    {
        engine2d::SGLogWarning("platform kit: order %s has had no payment result for more than "
                              "%lld seconds; reported failed (2014)",
                              orderId.c_str(), kResultWaitSeconds);
        KitNotificationCenter::defaultCenter().post(
            "TQAInnerPaymentFailedNotification",
            TQACallBackObject::make(2014, "购买过程发生错误", orderId));
    }
}

void PPPlatformCallBackHandler::ppPayResultCallBack(int32_t code, const std::string& billNo)
{
    // Handled ahead of the table because the message ends with the contact text. Both codes become
    // 2015, a failure, and settle the order.
    if (code == 10 || code == 11)
    {
        const std::string message =
            std::string(code == 10 ? "与开发商服务器通信失败，如果长时间未收到商品请联系PP客服："
                                   : "开发商服务器未成功处理该订单，如果长时间未收到商品请联系PP客服：") +
            contactText();
        PLATFORMKIT_DEBUG_LOG("//%s", message.c_str());
        postPaymentResult(2015, message, false, billNo);
        return;
    }
    for (const PayResult& result : kPayResults)
    {
        // SDK code 4, for instance, is posted as 2011 on the failure notification, and 0 as 0 on
        // the success one.
        if (result.sdkCode == code)
        {
            PLATFORMKIT_DEBUG_LOG("%s", result.logLine);
            postPaymentResult(result.code, result.message, result.code == 0, billNo);
            return;
        }
    }
    // An unlisted code such as 12 still settles the order, unlike an unknown plug-in text, which
    // leaves it pending.
    PLATFORMKIT_DEBUG_LOG("//购买失败，未知错误");
    postPaymentResult(2014, "购买过程发生错误", false, billNo);
}

void PPPlatformCallBackHandler::handlePaymentNotification(const KitNotification& notification)
{
    // A missing text becomes empty and ends in the last branch. The comparisons are exact, so
    // "Success" with a capital would end there too.
    const std::string result = notification.text.value_or("");
    const std::string& billNo = notification.billNo;
    if (result == "cancel")
    {
        postPaymentResult(2009, "用户取消了操作", false, billNo);
    }
    else if (result == "fail")
    {
        postPaymentResult(2014, "购买过程发生错误", false, billNo);
    }
    else if (result == "success")
    {
        postPaymentResult(0, "支付成功", true, billNo);
    }
    else
    {
        // Nothing says how the payment ended: its order stays pending, to be settled by a later
        // result or reported once overdue.
        engine2d::SGLogWarning("platform kit: payment plug-in result \"%s\" for order %s is "
                              "none of success, fail, cancel; the order stays pending",
                              result.c_str(), billNo.c_str());
    }
}

void PPPlatformCallBackHandler::ppVerifyingUpdatePassCallBack()
{
    KitNotificationCenter::defaultCenter().post("TQAInnerInitializationSucceedNotification");
}

void PPPlatformCallBackHandler::ppLogOffCallBack()
{
    platformLogoutCallBack();
}

void PPPlatformCallBackHandler::ppCloseWebViewCallBack(int32_t code, const std::string& billNo)
{
    // Close code 2 settles the order with 2012 on the failure notification, and the close
    // notification still follows. A later result for the same order then finds it no longer
    // pending.
    if (code == 2)
    {
        postPaymentResult(2012, "支付订单已提交", false, billNo);
    }
    // The kit code is 0 whatever the page reported; the page's own code travels as the value.
    KitNotificationCenter::defaultCenter().post(
        kTqUniversalPlatformDidCloseWebViewInnerNotification,
        TQACallBackObject::make(0, "Close Web View。", static_cast<long long>(code)));
}

void PPPlatformCallBackHandler::ppClosePageViewCallBack(int32_t code)
{
    KitNotificationCenter::defaultCenter().post(
        kTqUniversalPlatformDidClosePageViewInnerNotification,
        TQACallBackObject::make(0, "Close Page View。", static_cast<long long>(code)));
}

void PPPlatformCallBackHandler::addOrderSerial(const std::string& orderId)
{
    // Swept before the push, so the new order is not part of this sweep.
    reportOverdueOrders();
    m_orderSerials.push(orderId);
}

std::vector<std::string> PPPlatformCallBackHandler::getOrderSerials() const
{
    return m_orderSerials.getOrderIds();
}

void PPPlatformCallBackHandler::platformLogoutCallBack()
{
    // The record is null before the first login. It is cleared in place, so other holders of the
    // shared record see the change, and before the post, so listeners no longer find the old id or
    // token.
    if (const std::shared_ptr<TQAUserInfo>& user = TQAPlatformInfoCenter::sharedInstance().userInfo)
    {
        user->resetUserInfo();
    }
    KitNotificationCenter::defaultCenter().post(kTqUniversalPlatformDidLogoutInnerNotification);
}

// A finished channel login is one more occasion to report orders that have waited too long.
void PPPlatformCallBackHandler::userLoginChannelPlatformSucceed()
{
    reportOverdueOrders();
}

void PPPlatformCallBackHandler::getUserInfoSecurity()
{
    PPAppPlatformKit::sharedInstance().getUserInfoSecurity();
}

// Ends the channel session alone: PPlogout in the simulated SDK calls no delegate, so no logout
// notification follows from here.
void PPPlatformCallBackHandler::logoutChannelPlatformForTQAPlatformLoginFailed()
{
    PPAppPlatformKit::sharedInstance().PPlogout();
}

} // namespace platformkit
