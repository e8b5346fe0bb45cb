#pragma once

#include "app/sdk/ISdkMgr.h"

#include <map>
#include <string>

namespace app
{

// The SDK manager over the platform kit: forwards the scripts' login, logout, payment and
// user-centre requests to the kit facade and follows the login state from the kit's
// notifications (through SdkKitBridge). Main thread only.
class CSdkManager : public ISdkMgr
{
public:
    static CSdkManager& getInstance();

    int getSdkId() override;
    // Nothing while logged in; the first request after a logout is swallowed.
    void login() override;
    // Logged out already: the login handler hears 2 and "0" at once.
    void logout() override;
    void showUserCenter() override;
    void enterBBS() override;
    void reserved() override;
    // Logged out: reports the payment as failed (2005) without starting it, and starts no
    // login. Otherwise fills the kit's payment keys from the parameters or their
    // defaults and starts the kit's payment.
    void pay(const std::map<std::string, std::string>& params) override;
    void enterUserCenter() override;
    const char* getUserCenterName() override;
    int getLogoTime1() override;
    int getLogoTime2() override;
    int getLogoTime3() override;

    void setUserCenterName(const std::string& name);
    void setLoggedIn(bool isLoggedIn);
    bool isLoggedIn() const;
    void setJustLoggedOut(bool isJustLoggedOut);

    // Back to a new process's state (tests).
    void reset();

private:
    CSdkManager() = default;
    ~CSdkManager() = default;

    bool m_isLoggedIn = false;
    bool m_isJustLoggedOut = false;
    std::string m_userCenterName = "PP用户中心";
};

} // namespace app
