#pragma once

#include "effects/node/CChildEffect.h"

namespace qkfx
{

class CEffectPuppet;
class CPuppetData;

// Plays another effect file through a nested effect, offset and tinted as described. Scale and
// rotation controls act on the nested effect, the others on this node.
class CPuppetEffect : public CChildEffect
{
public:
    CPuppetEffect();

    bool init(CChildEffectData* description) override;
    void play() override;
    void stop() override;
    void pause() override;
    void resume() override;
    void replay() override;
    void applyColor(const engine2d::sgColor3B& colour) override;
    void applyOpacity(uint8_t opacity) override;
    void runControlAction(engine2d::SGAction* action, int32_t type) override;

    virtual void startPlay();
    // The nested effect stopped: a pending replay plays now.
    void onNestedFinished();

    CEffectPuppet* getNestedEffect() const
    {
        return m_nested;
    }

private:
    void onStartTime(float seconds);
    void onEndTime(float seconds);

    CEffectPuppet* m_nested = nullptr;
    CPuppetData* m_description = nullptr;
};

} // namespace qkfx
