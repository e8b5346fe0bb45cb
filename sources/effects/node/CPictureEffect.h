#pragma once

#include "core/base/Retained.h"
#include "effects/node/CChildEffect.h"

namespace engine2d
{
class SGAnimation;
}

namespace qkfx
{

class CPicEffectData;
class CPicSprite;

// Shows a picture animation in a sprite inside a container node placed at the description's
// (x, y). Scale and rotation controls act on the container, the others on this node.
class CPictureEffect : public CChildEffect
{
public:
    CPictureEffect();
    ~CPictureEffect() override;

    bool init(CChildEffectData* description) override;
    void play() override;
    // Ends the animation; a pending replay then plays again at once.
    void stop() override;
    void pause() override;
    void resume() override;
    void replay() override;
    void applyColor(const engine2d::sgColor3B& colour) override;
    void applyOpacity(uint8_t opacity) override;
    void runControlAction(engine2d::SGAction* action, int32_t type) override;
    void onExit() override;

    void finish();
    CPicSprite* getSprite() const
    {
        return m_sprite;
    }
    engine2d::SGNode* getContainer() const
    {
        return m_container;
    }

private:
    void startAnimation();
    void onStartTime(float seconds);
    void onPlayTimeOver(float seconds);

    bool m_playing = false;
    engine2d::SGNode* m_container = nullptr;
    CPicSprite* m_sprite = nullptr;
    engine2d::Retained<engine2d::SGAnimation> m_animation;
    CPicEffectData* m_description = nullptr;
    // Declared after the animation, so that it goes first.
    engine2d::Retained<engine2d::SGAction> m_animationAction;
};

} // namespace qkfx
