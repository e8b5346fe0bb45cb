/*
 * Forwards static calls to two places and keeps no state of its own. The indicator and the alert
 * go to the shared SGNativeDesktop; URLs, identity, name and vibration go to whichever
 * DeviceServices is installed at the moment of the call.
 */
#include "services/native/SGNative.h"

#include "core/log/SGLog.h"
#include "services/native/DeviceServices.h"
#include "services/native/SGNativeDesktop.h"

namespace engine2d::extra
{

namespace
{

// The platform's large white indicator.
constexpr int kIndicatorStyleLargeWhite = 0;

} // namespace

void SGNative::showActivityIndicator()
{
    SGNativeDesktop::sharedInstance()->showActivityIndicator(kIndicatorStyleLargeWhite);
}

void SGNative::hideActivityIndicator()
{
    SGNativeDesktop::sharedInstance()->hideActivityIndicator();
}

void SGNative::createAlert(const char* title, const char* message, const char* cancelTitle)
{
    // Null texts pass through unchanged; createAlertView gives them their meaning.
    SGNativeDesktop::sharedInstance()->createAlertView(title, message, cancelTitle);
}

int SGNative::addAlertButton(const char* title)
{
    return SGNativeDesktop::sharedInstance()->addAlertButton(title);
}

void SGNative::showAlert(int handler)
{
    SGNativeDesktop::sharedInstance()->showAlertViewWithLuaListener(handler);
}

void SGNative::cancelAlert()
{
    SGNativeDesktop::sharedInstance()->cancelAlertView();
}

void SGNative::openURL(const char* url)
{
    // Checked first because isOpenableUrl takes a std::string, which can't be built from null.
    if (url == nullptr)
    {
        return;
    }
    // Scheme case doesn't matter, but something must follow the scheme: a bare "mailto:" is 7
    // characters long and is refused.
    if (!isOpenableUrl(url))
    {
        SGLogError("SGNative: openURL refuses \"%s\": only http, https and mailto URLs open", url);
        return;
    }
    DeviceServices::current()->openUrl(url);
}

std::string SGNative::getInputText(const char*, const char*, const char*)
{
    return "";
}

std::string SGNative::getOpenUDID()
{
    return DeviceServices::current()->getDeviceId();
}

std::string SGNative::getDeviceName()
{
    return DeviceServices::current()->getDeviceName();
}

void SGNative::vibrate()
{
    DeviceServices::current()->vibrate();
}

} // namespace engine2d::extra
