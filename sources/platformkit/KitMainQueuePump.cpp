/*
 * Runs due main-queue work on each update, whatever the elapsed time.
 */
#include "platformkit/KitMainQueuePump.h"

#include "platformkit/KitMainQueue.h"

namespace platformkit
{

void KitMainQueuePump::update(float)
{
    KitMainQueue::shared().drain();
}

} // namespace platformkit
