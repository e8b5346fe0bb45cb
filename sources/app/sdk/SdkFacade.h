#pragma once

#include <initializer_list>
#include <map>
#include <string>

class ISdkMgr;
class SdkResultSink;

// The scripts' road to the channel SDK: forwards login, logout, payment and user-centre
// requests to the SDK manager, and keeps the script handler ids that receive the results.
// Every operation is harmless without a manager and then gives its default. Main thread
// only; results go to the installed result sink.
class SdkFacade
{
public:
    static SdkFacade& getInstance();

    // Not owned; null removes the manager.
    void setSdkManager(ISdkMgr* manager);
    ISdkMgr* getSdkManager() const;

    // Not owned; null uninstalls. The script side installs its sink when it registers.
    void setResultSink(SdkResultSink* sink);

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

    // Hands the login handler the code and, when given, the text. Nothing without a handler
    // or a sink.
    void callLoginCallBack(int code, const char* text);
    // Hand the payment handlers the result code, its message and the order id (null stays
    // null). Nothing without a handler or a sink.
    void callPaySucceedCallBack(int code, const char* message, const char* orderId);
    void callPayFailedCallBack(int code, const char* message, const char* orderId);

    // Forgets the manager and the handler ids (tests); the sink stays installed.
    void reset();

private:
    SdkFacade() = default;
    void callHandler(int handler, int code, std::initializer_list<const char*> texts);

    int m_loginHandler = -1;
    int m_paySucceedHandler = -1;
    int m_payFailedHandler = -1;
    ISdkMgr* m_manager = nullptr;
    SdkResultSink* m_resultSink = nullptr;
};
