#pragma once

namespace qkfx
{

class CEffect;

// Event kinds an effect reports to its play-event listener.
enum PlayEvent : int
{
    kPlayEventStopped = 0,
    kPlayEventFrame = 3,
};

// Where effects deliver their play events, so the effects library knows nothing of the
// listeners behind them: the script module installs one that calls the script function a
// listener id names. Without one installed, events are dropped. Main thread only.
class EffectEventSink
{
public:
    virtual ~EffectEventSink() = default;

    // The effect stopped or reached its event frame; listener is the id the effect was given
    // (never negative).
    virtual void onPlayEvent(CEffect* effect, int listener, PlayEvent kind) = 0;

    // The installed sink, or null.
    static EffectEventSink* current();

    // Not owned; null uninstalls.
    static void install(EffectEventSink* sink);
};

} // namespace qkfx
