#pragma once

#include "effects/node/CChildEffect.h"

namespace qkfx
{

class CAudioData;

// Plays a sound once as a sound effect at its start frame. The sound is not tracked: stopping
// or pausing the effect does not stop it.
class CAudioEffect : public CChildEffect
{
public:
    CAudioEffect();

    bool init(CChildEffectData* description) override;
    void play() override;
    void stop() override
    {
    }
    void pause() override;
    void resume() override;
    void replay() override;
    void applyColor(const engine2d::sgColor3B&) override
    {
    }
    void applyOpacity(uint8_t) override
    {
    }
    void runControlAction(engine2d::SGAction*, int32_t) override
    {
    }

    virtual void startPlay();

private:
    void onStartTime(float seconds);

    CAudioData* m_description = nullptr;
};

} // namespace qkfx
