/*
 * Joins the scripts to whichever SDK manager is installed: requests go down through m_manager, and
 * results come back as a stored handler id passed to the result sink. Manager and sink are
 * borrowed pointers, so whoever installs one has to remove it before it is destroyed. A handler id
 * is not used up by a result; it stays until it is replaced or reset.
 */
#include "app/sdk/SdkFacade.h"

#include "app/sdk/ISdkMgr.h"
#include "app/sdk/SdkResultSink.h"

#include "core/log/SGLog.h"

namespace
{

constexpr int kDefaultLogoTime = 1200;

} // namespace

SdkFacade& SdkFacade::getInstance()
{
    static SdkFacade facade;
    return facade;
}

void SdkFacade::setSdkManager(ISdkMgr* manager)
{
    m_manager = manager;
}

ISdkMgr* SdkFacade::getSdkManager() const
{
    return m_manager;
}

void SdkFacade::setResultSink(SdkResultSink* sink)
{
    m_resultSink = sink;
}

int SdkFacade::getSdkId()
{
    return m_manager != nullptr ? m_manager->getSdkId() : -1;
}

int SdkFacade::getLoginType()
{
    // Depends only on whether a manager is installed; the manager itself is not asked.
    return m_manager != nullptr ? 3 : 0;
}

void SdkFacade::login()
{
    if (m_manager != nullptr)
    {
        m_manager->login();
    }
}

void SdkFacade::logout()
{
    if (m_manager != nullptr)
    {
        m_manager->logout();
    }
}

void SdkFacade::pay(const std::map<std::string, std::string>& params)
{
    if (m_manager != nullptr)
    {
        m_manager->pay(params);
    }
}

void SdkFacade::enterUserCenter()
{
    if (m_manager != nullptr)
    {
        m_manager->enterUserCenter();
    }
}

const char* SdkFacade::getUserCenterName()
{
    return m_manager != nullptr ? m_manager->getUserCenterName() : nullptr;
}

int SdkFacade::getLogoTime1()
{
    return m_manager != nullptr ? m_manager->getLogoTime1() : -1;
}

int SdkFacade::getLogoTime2()
{
    return m_manager != nullptr ? m_manager->getLogoTime2() : kDefaultLogoTime;
}

int SdkFacade::getLogoTime3()
{
    return m_manager != nullptr ? m_manager->getLogoTime3() : kDefaultLogoTime;
}

void SdkFacade::setLoginCallBack(int handler)
{
    // The earlier id is simply overwritten, and the sink is not told that it has gone out of use.
    m_loginHandler = handler;
}

void SdkFacade::setPaySucceedCallBack(int handler)
{
    m_paySucceedHandler = handler;
}

void SdkFacade::setPayFailedCallBack(int handler)
{
    m_payFailedHandler = handler;
}

int SdkFacade::getLoginCallBack() const
{
    return m_loginHandler;
}

int SdkFacade::getPaySucceedCallBack() const
{
    return m_paySucceedHandler;
}

int SdkFacade::getPayFailedCallBack() const
{
    return m_payFailedHandler;
}

void SdkFacade::callLoginCallBack(int code, const char* text)
{
    if (text == nullptr)
    {
        // An empty list lets the sink tell "no text" from a text: a null gives zero entries, while
        // code 2 with "0" gives one.
        callHandler(m_loginHandler, code, {});
        return;
    }
    callHandler(m_loginHandler, code, {text});
}

void SdkFacade::callPaySucceedCallBack(int code, const char* message, const char* orderId)
{
    callHandler(m_paySucceedHandler, code, {message, orderId});
}

void SdkFacade::callPayFailedCallBack(int code, const char* message, const char* orderId)
{
    callHandler(m_payFailedHandler, code, {message, orderId});
}

// The texts are borrowed for the length of the call, since callers pass pointers into local
// strings; a sink that delivers later has to copy them. No member is read after onResult, so a
// script handler may register other handlers while it runs.
void SdkFacade::callHandler(int handler, int code, std::initializer_list<const char*> texts)
{
    if (handler == -1)
    {
        return;
    }
    if (m_resultSink == nullptr)
    {
        engine2d::SGLogWarning("sdk: result %d dropped, no result sink is installed", code);
        return;
    }
    m_resultSink->onResult(handler, code, texts);
}

void SdkFacade::reset()
{
    // With the ids at -1, a result that arrives late is dropped at callHandler's first check,
    // without a warning.
    m_loginHandler = -1;
    m_paySucceedHandler = -1;
    m_payFailedHandler = -1;
    m_manager = nullptr;
}
