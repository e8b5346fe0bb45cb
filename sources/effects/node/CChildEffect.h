#pragma once

#include "core/base/sg_color.h"
#include "core/node/SGNode.h"

#include <cstdint>

namespace qkfx
{

class CChildEffectData;

// A child of an effect, playing one child description: a picture animation, a nested effect
// or a sound. The effect restarts it at every period boundary with replay.
class CChildEffect : public engine2d::SGNode
{
public:
    explicit CChildEffect(uint8_t kind) : m_kind(kind)
    {
    }

    // False for a null description or one of another kind.
    virtual bool init(CChildEffectData* description) = 0;
    virtual void play() = 0;
    virtual void stop() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    virtual void replay() = 0;
    virtual void applyColor(const engine2d::sgColor3B& colour) = 0;
    virtual void applyOpacity(uint8_t opacity) = 0;
    // Runs a key-frame control's action on the node its type animates.
    virtual void runControlAction(engine2d::SGAction* action, int32_t type) = 0;

    uint8_t getKind() const
    {
        return m_kind;
    }

protected:
    // Runs the actions of the description's key-frame controls.
    void runControls(const CChildEffectData& description);
    // Pauses or resumes this node's callbacks and actions.
    void pauseSelf();
    void resumeSelf();

    bool m_pendingReplay = false;

private:
    uint8_t m_kind;
};

} // namespace qkfx
