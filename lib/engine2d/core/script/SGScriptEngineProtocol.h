#pragma once

namespace engine2d
{

class SGObject;

// Values returned by SGScriptEngineProtocol::getScriptType.
constexpr int kScriptTypeNone = 0;
constexpr int kScriptTypeLua = 1;
// An engine of this type hears about every destroyed object, not only those scripts have seen.
constexpr int kScriptTypeTracksAllObjects = 2;

// The engine's only way into the script language: the active implementation sits in
// SGScriptEngineHolder. Called on the main thread only.
class SGScriptEngineProtocol
{
public:
    virtual ~SGScriptEngineProtocol() = default;

    // Drops every script-side mapping of the object, which is being destroyed.
    virtual void removeScriptObject(SGObject* object) = 0;

    // One of the kScriptType values.
    virtual int getScriptType() = 0;
};

} // namespace engine2d
