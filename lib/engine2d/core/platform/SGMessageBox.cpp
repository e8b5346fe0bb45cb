#include "core/platform/SGMessageBox.h"

#include "core/platform/SGLog.h"

namespace engine2d
{

namespace
{
MessageBoxPresenter& presenter()
{
    static MessageBoxPresenter installed;
    return installed;
}
} // namespace

void SGMessageBox(const char* message, const char* title)
{
    const std::string messageText = message != nullptr ? message : "";
    const std::string titleText = title != nullptr ? title : "";
    SGLogFormat("message box \"%s\": %s", titleText.c_str(), messageText.c_str());
    if (presenter())
    {
        presenter()(titleText, messageText);
    }
}

void setMessageBoxPresenter(MessageBoxPresenter newPresenter)
{
    presenter() = std::move(newPresenter);
}

} // namespace engine2d
