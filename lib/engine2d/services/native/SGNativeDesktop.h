#pragma once

#include <string>
#include <vector>

namespace engine2d::extra
{

// Engine-side receiver of the button an alert's user chose, counted from 0.
class SGAlertViewDelegate
{
public:
    virtual ~SGAlertViewDelegate() = default;
    virtual void onAlertButtonClicked(int buttonIndex) = 0;
};

// Calls the script function under handler with the alert event ("clicked", the button counted
// from 1). Set by the scripting layer, which owns the Lua side.
using SGAlertListenerCall = void (*)(int handler, int buttonIndexFromOne);

// The desktop stand-in for the native busy indicator and alert box: one shared instance that
// keeps the indicator's visibility and the alert being built or shown, with its buttons and
// the receiver of the choice. A window or a test chooses a button with clickButton. Main
// thread only.
class SGNativeDesktop
{
public:
    static SGNativeDesktop* sharedInstance();
    // Hides the indicator, removes the alert (releasing its script listener) and forgets the
    // shared instance. Test fixtures call it between cases.
    static void purgeSharedInstance();

    static void setAlertListenerCall(SGAlertListenerCall call);

    void showActivityIndicator(int style);
    void hideActivityIndicator();
    bool isActivityIndicatorShown() const;

    // Ignored while an alert exists. A null cancel title gives no cancel button.
    void createAlertView(const char* title, const char* message, const char* cancelTitle);
    // The new button's index from 0; 0 when no alert exists.
    int addAlertButton(const char* title);
    void showAlertViewWithLuaListener(int handler);
    void showAlertViewWithDelegate(SGAlertViewDelegate* delegate);
    // Dismisses the alert as if button 0 was chosen, without calling the listener.
    void cancelAlertView();
    void removeAlertView();
    void removeAlertViewLuaListener();

    // The user chose button index (from 0) of the shown alert: the delegate, then the script
    // listener hear of it, then the alert goes. Ignored without a shown alert or for an index
    // it does not have.
    void clickButton(int buttonIndex);

    bool hasAlert() const;
    bool isAlertShown() const;
    const std::string& getAlertTitle() const;
    const std::string& getAlertMessage() const;
    const std::vector<std::string>& getAlertButtons() const;

private:
    SGNativeDesktop() = default;
    ~SGNativeDesktop();

    struct Alert
    {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
        bool shown = false;
    };

    bool m_indicatorShown = false;
    Alert* m_alert = nullptr;
    SGAlertViewDelegate* m_alertDelegate = nullptr;
    int m_alertLuaListener = 0;
};

} // namespace engine2d::extra
