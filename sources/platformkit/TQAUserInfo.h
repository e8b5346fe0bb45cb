#pragma once

#include <optional>
#include <string>

namespace platformkit
{

// The logged-in kit user as the kit server's login answer gave it. Absent members stay empty.
struct TQAUserInfo
{
    std::optional<std::string> userId;
    std::optional<std::string> userName;
    std::optional<std::string> token;
    std::optional<std::string> password;

    // Clears the id, the token and the name; the password stays until the record is replaced.
    void resetUserInfo()
    {
        userId.reset();
        token.reset();
        userName.reset();
    }
};

} // namespace platformkit
