#pragma once

#include <map>
#include <string>

// The channel SDK as the facade reaches it: account, payment and user-centre requests. The
// implementation over the platform kit sets itself on the facade at start-up; tests set a
// fake. The facade never deletes it.
class ISdkMgr
{
public:
    virtual int getSdkId() = 0;
    virtual void login() = 0;
    virtual void logout() = 0;
    virtual void showUserCenter() = 0;
    virtual void enterBBS() = 0;
    virtual void reserved() = 0;
    virtual void pay(const std::map<std::string, std::string>& params) = 0;
    virtual void enterUserCenter() = 0;
    // The user centre's display name; null when there is none.
    virtual const char* getUserCenterName() = 0;
    virtual int getLogoTime1() = 0;
    virtual int getLogoTime2() = 0;
    virtual int getLogoTime3() = 0;

protected:
    ~ISdkMgr() = default;
};
