#pragma once

#include <functional>
#include <string>

namespace engine2d
{

// Shows a message to the user with one "OK" button and returns at once; either text may be
// null. It is always logged; with a presenter installed (the window) it is also shown.
void SGMessageBox(const char* message, const char* title);

// Shows a message box; called on the main thread, outside any frame.
using MessageBoxPresenter = std::function<void(const std::string& title,
                                               const std::string& message)>;
void setMessageBoxPresenter(MessageBoxPresenter presenter);

} // namespace engine2d
