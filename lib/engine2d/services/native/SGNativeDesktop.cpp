/*
 * Models a busy indicator and one alert at a time in memory, writing to the log in place of
 * drawing. An alert is created, given buttons, shown, and ended by a click or a cancel; without an
 * alert, the calls that need one do nothing. The choice goes to a delegate or to a script
 * listener, the latter through a function the scripting layer sets.
 */
#include "services/native/SGNativeDesktop.h"

#include "core/log/SGLog.h"
#include "core/base/SGScriptEngineHolder.h"

namespace engine2d::extra
{

namespace
{

SGNativeDesktop* g_shared = nullptr;
// Kept outside the instance, so it survives purgeSharedInstance; while it is null, script
// listeners are not called.
SGAlertListenerCall g_alertListenerCall = nullptr;

} // namespace

SGNativeDesktop* SGNativeDesktop::sharedInstance()
{
    if (g_shared == nullptr)
    {
        g_shared = new SGNativeDesktop();
    }
    return g_shared;
}

void SGNativeDesktop::purgeSharedInstance()
{
    // The destructor removes the alert and releases its listener; pointers got from sharedInstance
    // earlier are invalid afterwards.
    delete g_shared;
    g_shared = nullptr;
}

void SGNativeDesktop::setAlertListenerCall(SGAlertListenerCall call)
{
    g_alertListenerCall = call;
}

SGNativeDesktop::~SGNativeDesktop()
{
    hideActivityIndicator();
    removeAlertView();
}

void SGNativeDesktop::showActivityIndicator(int style)
{
    // Shows don't nest: after two calls a single hide turns the indicator off.
    if (m_indicatorShown)
    {
        return;
    }
    SGLogInfo("SGNative: busy indicator shown (style %d)", style);
    m_indicatorShown = true;
}

void SGNativeDesktop::hideActivityIndicator()
{
    m_indicatorShown = false;
}

bool SGNativeDesktop::isActivityIndicatorShown() const
{
    return m_indicatorShown;
}

void SGNativeDesktop::createAlertView(const char* title, const char* message,
                                      const char* cancelTitle)
{
    if (m_alert != nullptr)
    {
        return;
    }
    m_alert = new Alert();
    m_alert->title = title != nullptr ? title : "";
    m_alert->message = message != nullptr ? message : "";
    if (cancelTitle != nullptr)
    {
        m_alert->buttons.emplace_back(cancelTitle);
    }
}

int SGNativeDesktop::addAlertButton(const char* title)
{
    if (m_alert == nullptr)
    {
        return 0;
    }
    m_alert->buttons.emplace_back(title != nullptr ? title : "Button");
    // The new last index: with a cancel button present the first added one gets 1, without it 0.
    return static_cast<int>(m_alert->buttons.size()) - 1;
}

void SGNativeDesktop::showAlertViewWithLuaListener(int handler)
{
    if (m_alert == nullptr)
    {
        return;
    }
    m_alertLuaListener = handler;
    m_alertDelegate = nullptr;
    m_alert->shown = true;
    SGLogInfo("SGNative: alert \"%s\" shown", m_alert->title.c_str());
}

void SGNativeDesktop::showAlertViewWithDelegate(SGAlertViewDelegate* delegate)
{
    if (m_alert == nullptr)
    {
        return;
    }
    m_alertDelegate = delegate;
    // A delegate replaces the script listener, whose handler is released here.
    removeAlertViewLuaListener();
    m_alert->shown = true;
    SGLogInfo("SGNative: alert \"%s\" shown", m_alert->title.c_str());
}

void SGNativeDesktop::cancelAlertView()
{
    if (m_alert == nullptr)
    {
        return;
    }
    removeAlertView();
}

void SGNativeDesktop::removeAlertView()
{
    if (m_alert == nullptr)
    {
        return;
    }
    delete m_alert;
    m_alert = nullptr;
    removeAlertViewLuaListener();
    m_alertDelegate = nullptr;
}

void SGNativeDesktop::removeAlertViewLuaListener()
{
    releaseScriptHandler(m_alertLuaListener);
    m_alertLuaListener = 0;
}

void SGNativeDesktop::clickButton(int buttonIndex)
{
    // Two buttons make 0 and 1 valid; an alert with none accepts no click.
    if (m_alert == nullptr || !m_alert->shown || buttonIndex < 0 ||
        buttonIndex >= static_cast<int>(m_alert->buttons.size()))
    {
        return;
    }
    if (m_alertDelegate != nullptr)
    {
        m_alertDelegate->onAlertButtonClicked(buttonIndex);
    }
    // Read after the delegate has run: if it cancelled the alert, the handler is already 0 and no
    // script is called.
    if (m_alertLuaListener != 0 && g_alertListenerCall != nullptr)
    {
        g_alertListenerCall(m_alertLuaListener, buttonIndex + 1);
    }
    // Comes last because it releases the handler the listener call needs; if a receiver has
    // cancelled the alert and built no other, it returns at once.
    removeAlertView();
}

bool SGNativeDesktop::hasAlert() const
{
    return m_alert != nullptr;
}

bool SGNativeDesktop::isAlertShown() const
{
    return m_alert != nullptr && m_alert->shown;
}

const std::string& SGNativeDesktop::getAlertTitle() const
{
    static const std::string kNone;
    // The reference points into the alert and ends with it; without an alert a static empty string
    // takes its place.
    return m_alert != nullptr ? m_alert->title : kNone;
}

const std::string& SGNativeDesktop::getAlertMessage() const
{
    static const std::string kNone;
    return m_alert != nullptr ? m_alert->message : kNone;
}

const std::vector<std::string>& SGNativeDesktop::getAlertButtons() const
{
    static const std::vector<std::string> kNone;
    return m_alert != nullptr ? m_alert->buttons : kNone;
}

} // namespace engine2d::extra
