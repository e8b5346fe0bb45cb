#pragma once

#include <string>
#include <vector>

namespace engine2d
{

// Shows a message to the user with one "OK" button and returns at once; either text may be
// null. The message is logged and queued; a window shows the queued messages between frames.
void SGMessageBox(const char* message, const char* title);

struct PendingMessageBox
{
    std::string title;
    std::string message;
};

// Most messages kept for the window; older ones are dropped (nothing takes them headless).
constexpr size_t kMaxPendingMessageBoxes = 16;

// The messages asked for since the last call, oldest first.
std::vector<PendingMessageBox> takePendingMessageBoxes();

} // namespace engine2d
