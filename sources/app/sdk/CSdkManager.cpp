/*
 * Passes account and payment requests on to the platform kit, gated by two flags: whether the
 * player is logged in and whether a logout has just happened. A request never sets the logged-in
 * flag itself; it changes through setLoggedIn, which the kit's notification handlers call, so a
 * login still waiting for its answer counts as logged out. The kit is looked up afresh for each
 * request, and without one the request ends quietly.
 */
#include "app/sdk/CSdkManager.h"

#include "app/sdk/SdkFacade.h"
#include "core/log/SGLog.h"
#include "platformkit/TQACallBackObject.h"
#include "platformkit/TQAPlatformKit.h"

namespace app
{

namespace
{

platformkit::TQAPlatformKit* kit()
{
    return platformkit::TQAPlatformKit::sharedInstance();
}

} // namespace

CSdkManager& CSdkManager::getInstance()
{
    static CSdkManager manager;
    return manager;
}

int CSdkManager::getSdkId()
{
    return 10;
}

void CSdkManager::login()
{
    // The flag is raised before the scripts hear of a logout, so a login that their handler
    // requests at once ends here. One call uses it up: the next login() goes on to the kit.
    if (m_isJustLoggedOut)
    {
        m_isJustLoggedOut = false;
        return;
    }
    if (!m_isLoggedIn && kit() != nullptr)
    {
        kit()->login();
    }
}

void CSdkManager::logout()
{
    if (!m_isLoggedIn)
    {
        // The text "0" marks a logout that had nothing to do; a logout the kit carried out reaches
        // the same handler with "1".
        SdkFacade::getInstance().callLoginCallBack(2, "0");
        return;
    }
    if (kit() != nullptr)
    {
        kit()->logout();
    }
}

void CSdkManager::showUserCenter()
{
    if (kit() != nullptr)
    {
        kit()->enterUserCenter();
    }
}

void CSdkManager::enterBBS()
{
    if (kit() != nullptr)
    {
        kit()->enterAppBBS();
    }
}

void CSdkManager::reserved()
{
}

void CSdkManager::pay(const std::map<std::string, std::string>& params)
{
    if (kit() == nullptr)
    {
        return;
    }
    if (!m_isLoggedIn)
    {
        // Refused only: a login started here would run the scripts' login handler again,
        // which may ask for the same payment again.
        engine2d::SGLogError("用户尚未登录");
        const auto serial = params.find("orderSerial");
        SdkFacade::getInstance().callPayFailedCallBack(
            2005, platformkit::TQACallBackObject::messageWithCode(2005).c_str(),
            serial != params.end() ? serial->second.c_str() : nullptr);
        return;
    }
    static const std::map<std::string, std::string> kDefaults = {
        {"gameServerId", "-1"}, {"channelServerId", "0"}, {"roleId", "0"}, {"extInfo", ""}};
    // No value counts as an empty list: the payment then starts with an empty map.
    const std::optional<std::vector<std::string>> needs = kit()->needsOfPay();
    std::string names;
    for (const std::string& name : needs.value_or(std::vector<std::string>()))
    {
        names += name + " ";
    }
    engine2d::SGLogInfo("needsOfPay: %s", names.c_str());
    std::map<std::string, std::string> info;
    // Only keys the kit names are passed on. For needs of roleId and extInfo with params roleId=7
    // and note=x, info becomes roleId=7 and extInfo empty, and note is dropped.
    for (const std::string& name : needs.value_or(std::vector<std::string>()))
    {
        const auto given = params.find(name);
        if (given != params.end())
        {
            info[name] = given->second;
            continue;
        }
        const auto fallback = kDefaults.find(name);
        if (fallback != kDefaults.end())
        {
            engine2d::SGLogWarning("needsOfPay params(%s) use default value(%s).", name.c_str(),
                                  fallback->second.c_str());
            info[name] = fallback->second;
            continue;
        }
        engine2d::SGLogError("Error! needsOfPay params(%s) is nil.", name.c_str());
    }
    kit()->payWithInfo(info);
}

void CSdkManager::enterUserCenter()
{
    showUserCenter();
}

const char* CSdkManager::getUserCenterName()
{
    // The pointer looks into m_userCenterName, so it holds only until the name is next set or
    // reset() runs.
    return m_userCenterName.c_str();
}

int CSdkManager::getLogoTime1()
{
    return 800;
}

int CSdkManager::getLogoTime2()
{
    return 2000;
}

int CSdkManager::getLogoTime3()
{
    return 1200;
}

void CSdkManager::setUserCenterName(const std::string& name)
{
    m_userCenterName = name;
}

void CSdkManager::setLoggedIn(bool isLoggedIn)
{
    m_isLoggedIn = isLoggedIn;
}

bool CSdkManager::isLoggedIn() const
{
    return m_isLoggedIn;
}

void CSdkManager::setJustLoggedOut(bool isJustLoggedOut)
{
    m_isJustLoggedOut = isJustLoggedOut;
}

void CSdkManager::reset()
{
    m_isLoggedIn = false;
    m_isJustLoggedOut = false;
    m_userCenterName = "PP用户中心";
}

} // namespace app
