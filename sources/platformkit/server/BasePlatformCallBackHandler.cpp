/*
 * Runs the kit-server half of a login: channel values are packed into JSON, posted to
 * "user/login", and the answer becomes either the current user in TQAPlatformInfoCenter or a
 * failure that undoes the channel login. Results leave by two ways, notifications for the rest of
 * the program and virtual hooks for the derived channel handler. The hooks that follow a
 * successful answer and the changes to the progress view's visibility go through the main queue.
 * Such work captures a raw this, so it carries a weak token and does nothing once the handler is
 * gone.
 */
#include "platformkit/server/BasePlatformCallBackHandler.h"

#include "platformkit/KitMainQueue.h"
#include "platformkit/KitNotificationCenter.h"
#include "platformkit/TQACallBackObject.h"
#include "platformkit/TQAPlatformInfoCenter.h"
#include "platformkit/kit_debug_log.h"
#include "platformkit/kit_json.h"
#include "platformkit/server/TQAEncryptionHTTPClient.h"

#include <chrono>
#include <utility>

namespace platformkit
{

namespace
{

// How long the login progress view stays after a successful login.
constexpr int kLoginHudLingerMs = 500;

// Empties the user object in place and leaves the centre pointing at it. Does nothing before a
// first login, when the pointer is null.
void clearCurrentUser()
{
    if (const std::shared_ptr<TQAUserInfo>& user = TQAPlatformInfoCenter::sharedInstance().userInfo)
    {
        user->resetUserInfo();
    }
}

} // namespace

// Queued work tests whether the token has expired, not the flag's value, so what stops it is the
// release of m_isAlive with the members just after this body.
BasePlatformCallBackHandler::~BasePlatformCallBackHandler()
{
    *m_isAlive = false;
}

void BasePlatformCallBackHandler::initFailedWithMessage(const std::string& message)
{
    KitNotificationCenter::defaultCenter().post(
        KitNotification{"TQAInnerInitializationFailedNotification", nullptr, message, ""});
}

void BasePlatformCallBackHandler::thirdPartyUserLoginTQAServer(
    const std::optional<std::string>& userId, const std::optional<std::string>& token,
    std::optional<int> channelId, const std::optional<std::string>& extraJson,
    const std::optional<std::string>& version)
{
    // Only missing values are refused here; an empty string passes and is left to the server to
    // judge.
    if (!userId || !token || !channelId || !extraJson)
    {
        PLATFORMKIT_DEBUG_LOG("IT MUST BE WRONG !!!! userId and token and channelId and "
                              "extraJson MUST NOT BE NIL !!!!");
        TQAServerLoginFailed("渠道userId或者token返回为nil");
        return;
    }
    KitJsonWriter parameters;
    parameters.add("platUid", *userId)
        .add("platToken", *token)
        .add("channelId", static_cast<long long>(*channelId))
        .add("extraJson", *extraJson)
        .add("platform", static_cast<long long>(TQAPlatformInfoCenter::sharedInstance().platformId));
    // Without a version the key is absent from the JSON, not sent with an empty value.
    if (version)
    {
        parameters.add("version", *version);
    }
    userLoginWithParameters(parameters.text());
}

void BasePlatformCallBackHandler::userLoginWithParameters(const std::string& jsonParameters)
{
    // The answer can arrive after the handler is destroyed. Both callbacks hold this token beside
    // this and test it before touching a member.
    std::weak_ptr<bool> alive = aliveToken();
    TQAEncryptionHTTPClient::sharedClient().postPath(
        "user/login", jsonParameters,
        [this, alive](const KitResponse& response) {
            if (alive.expired())
            {
                return;
            }
            // The server answered but refused the login. Transport, status and deciphering errors
            // come through the second callback instead.
            if (response.code != 0)
            {
                PLATFORMKIT_DEBUG_LOG("验证用户信息失败。 code %d", response.code);
                TQAServerLoginFailed(response.message.value_or(""));
                return;
            }
            auto user = std::make_shared<TQAUserInfo>();
            user->userId = readString(response.json.get(), "uid");
            user->userName = readString(response.json.get(), "username");
            user->token = readString(response.json.get(), "token");
            user->password = readString(response.json.get(), "password");
            // The user is stored before the notification is posted and the hooks are queued, so
            // listeners and hooks can already read it from the centre.
            TQAPlatformInfoCenter::sharedInstance().userInfo = user;
            std::shared_ptr<TQACallBackObject> record =
                TQACallBackObject::make(0, "登录成功", user);
            // The token is tested again inside the queued call, because the handler may go away
            // between this answer and the moment the queue runs it.
            KitMainQueue::shared().dispatchAsync([this, alive] {
                if (!alive.expired())
                {
                    getUserInfoSecurity();
                }
            });
            KitNotificationCenter::defaultCenter().post("TQAInnerLoginSucceedNotification", record);
            KitMainQueue::shared().dispatchAsync([this, alive] {
                if (!alive.expired())
                {
                    userLoginChannelPlatformSucceed();
                    hideProgressHud(kLoginHudLingerMs);
                }
            });
        },
        [this, alive](const std::string& reason) {
            if (alive.expired())
            {
                return;
            }
            PLATFORMKIT_DEBUG_LOG("网络请求，加密解密等原因失败。 erro %s", reason.c_str());
            TQAServerLoginFailed("通用服务器登录失败");
        });
}

// The channel's own login has succeeded by the time the kit login fails, so the channel is logged
// out too; otherwise the two would disagree about who is logged in. Listeners get the same code
// 1002 and fixed text whatever reason is passed.
void BasePlatformCallBackHandler::TQAServerLoginFailed(const std::string&)
{
    KitNotificationCenter::defaultCenter().post(
        "TQAInnerLoginFailedNotification",
        TQACallBackObject::make(1002, "通用服务器登录失败", std::monostate()));
    hideProgressHud(0);
    logoutChannelPlatformForTQAPlatformLoginFailed();
    clearCurrentUser();
}

// Differs from TQAServerLoginFailed in that there is no channel session to end, so no logout hook
// is called; the progress view is left as it is.
void BasePlatformCallBackHandler::userLoginChannelPlatformFailed()
{
    KitNotificationCenter::defaultCenter().post(
        "TQAInnerLoginFailedNotification",
        TQACallBackObject::callBackWithCode(1001, std::monostate()));
    clearCurrentUser();
}

void BasePlatformCallBackHandler::userLoginChannelPlatformSucceed()
{
}

void BasePlatformCallBackHandler::getUserInfoSecurity()
{
    PLATFORMKIT_DEBUG_LOG("getUserInfoSecurity , 其余渠道do nothing，PP要重写");
}

// The view object and its label exist as soon as this returns, while isShown turns true later from
// the queue. An earlier view is replaced at once.
void BasePlatformCallBackHandler::showProgressHud(const std::string& label)
{
    m_progressHud = std::make_unique<KitProgressHud>();
    m_progressHud->label = label;
    std::weak_ptr<bool> alive = aliveToken();
    KitMainQueue::shared().dispatchAsync([this, alive] {
        if (!alive.expired() && m_progressHud != nullptr)
        {
            m_progressHud->isShown = true;
        }
    });
}

// Even a delay of 0 goes through the queue. The null test covers overlapping hides: when the first
// has already led to the view's removal, the second finds no view and stops.
void BasePlatformCallBackHandler::hideProgressHud(int delayMs)
{
    std::weak_ptr<bool> alive = aliveToken();
    KitMainQueue::shared().dispatchAsync(
        [this, alive] {
            if (!alive.expired() && m_progressHud != nullptr)
            {
                m_progressHud->isShown = false;
                hudWasHidden();
            }
        },
        std::chrono::milliseconds(delayMs));
}

// The view is destroyed in a further queued call, so it still exists while the code that reported
// the hiding finishes. Resetting a null pointer is harmless, so repeated calls do no damage.
void BasePlatformCallBackHandler::hudWasHidden()
{
    std::weak_ptr<bool> alive = aliveToken();
    KitMainQueue::shared().dispatchAsync([this, alive] {
        if (!alive.expired())
        {
            m_progressHud.reset();
        }
    });
}

// Null before the first show and again after a hidden view has been removed.
const std::unique_ptr<KitProgressHud>& BasePlatformCallBackHandler::getProgressHud() const
{
    return m_progressHud;
}

std::weak_ptr<bool> BasePlatformCallBackHandler::aliveToken() const
{
    return m_isAlive;
}

} // namespace platformkit
