#pragma once

#include <map>
#include <string>

class ISdkMgr;

// The scripts' road to the channel SDK: forwards login, logout, payment and user-centre
// requests to the SDK manager, and keeps the script handler ids that receive the results.
// Every operation is harmless without a manager and then gives its default. Main thread
// only; results reach Lua through the active Lua engine.
class SdkFacade
{
public:
    static SdkFacade& getInstance();

    // Not owned; null removes the manager.
    void setSdkManager(ISdkMgr* manager);
    ISdkMgr* getSdkManager() const;

    // -1 without a manager.
    int getSdkId();
    // 3 with a manager, 0 without.
    int getLoginType();
    void login();
    void logout();
    void pay(const std::map<std::string, std::string>& params);
    void enterUserCenter();
    // Null without a manager.
    const char* getUserCenterName();
    // -1 without a manager.
    int getLogoTime1();
    // 1200 without a manager.
    int getLogoTime2();
    int getLogoTime3();

    // Handler ids; -1 means none.
    void setLoginCallBack(int handler);
    void setPaySucceedCallBack(int handler);
    void setPayFailedCallBack(int handler);
    int getLoginCallBack() const;
    int getPaySucceedCallBack() const;
    int getPayFailedCallBack() const;

    // Calls the login handler with the code and, when given, the text. A script error in
    // the handler stays in the script host. Nothing without a handler or a Lua engine.
    void callLoginCallBack(int code, const char* text);

    // Forgets the manager and the handler ids (tests).
    void reset();

private:
    SdkFacade() = default;

    int m_loginHandler = -1;
    int m_paySucceedHandler = -1;
    int m_payFailedHandler = -1;
    ISdkMgr* m_manager = nullptr;
};
