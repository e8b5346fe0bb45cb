/*
 * Keeps a single function pointer and calls it on each flush request; installing another replaces
 * the one before.
 */
#include "core/renderer/pending_draws.h"

namespace engine2d
{

namespace
{
PendingDrawFlush installedFlush = nullptr;
} // namespace

void setPendingDrawFlush(PendingDrawFlush flush)
{
    installedFlush = flush;
}

void flushPendingDraws()
{
    if (installedFlush != nullptr)
    {
        installedFlush();
    }
}

} // namespace engine2d
