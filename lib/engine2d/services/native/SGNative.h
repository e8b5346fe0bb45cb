#pragma once

#include <string>

namespace engine2d::extra
{

// The device services scripts reach: the busy indicator, a native alert whose choice comes
// back to a script function, opening a URL, the device's identity and vibration. Static;
// main thread only.
class SGNative
{
public:
    static void showActivityIndicator();
    static void hideActivityIndicator();

    // A null title or message counts as empty; a null cancel title gives no cancel button.
    static void createAlert(const char* title, const char* message, const char* cancelTitle);
    // The new button's index from 0 (a null title is "Button"); 0 when no alert is built.
    static int addAlertButton(const char* title);
    // Shows the alert built; the script function under handler hears the choice.
    static void showAlert(int handler);
    static void cancelAlert();

    // Opens http, https and mailto URLs with the desktop; others are refused with a log line.
    // Null is ignored.
    static void openURL(const char* url);
    // No input dialog exists here: always empty.
    static std::string getInputText(const char* title, const char* message,
                                    const char* defaultValue);
    static std::string getOpenUDID();
    static std::string getDeviceName();
    static void vibrate();
};

} // namespace engine2d::extra
