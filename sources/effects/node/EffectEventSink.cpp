/*
 * Keeps one process-wide sink pointer; installing replaces it, and the installer keeps the sink
 * alive.
 */
#include "effects/node/EffectEventSink.h"

namespace qkfx
{

namespace
{

EffectEventSink* installedSink = nullptr;

} // namespace

EffectEventSink* EffectEventSink::current()
{
    return installedSink;
}

void EffectEventSink::install(EffectEventSink* sink)
{
    installedSink = sink;
}

} // namespace qkfx
