/*
 * Collects messages for the user in one function-local list until a caller takes the whole batch.
 * The list has no lock, so adding and taking belong on one thread.
 */
#include "core/platform/SGMessageBox.h"

#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{
std::vector<PendingMessageBox>& pendingBoxes()
{
    static std::vector<PendingMessageBox> pending;
    return pending;
}
} // namespace

void SGMessageBox(const char* message, const char* title)
{
    PendingMessageBox box;
    box.message = message != nullptr ? message : "";
    box.title = title != nullptr ? title : "";
    SGLogInfo("message box \"%s\": %s", box.title.c_str(), box.message.c_str());
    std::vector<PendingMessageBox>& pending = pendingBoxes();
    // Room is made before adding: with 16 waiting, a 17th leaves messages 2 to 17.
    if (pending.size() >= kMaxPendingMessageBoxes)
    {
        pending.erase(pending.begin());
    }
    pending.push_back(std::move(box));
}

std::vector<PendingMessageBox> takePendingMessageBoxes()
{
    std::vector<PendingMessageBox> taken;
    taken.swap(pendingBoxes());
    return taken;
}

} // namespace engine2d
