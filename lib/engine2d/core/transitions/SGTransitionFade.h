#pragma once

#include "core/base/sg_color.h"
#include "core/layers/SGTransitionScene.h"

// The kinds that blend one scene into the other.
namespace engine2d
{

// A colour fades in over the outgoing scene for the first half of the duration and out over
// the incoming one for the second half.
class SGTransitionFade : public SGTransitionScene
{
public:
    // Autoreleased; null when initialisation fails. Without a colour, through black.
    static SGTransitionFade* create(float duration, SGScene* scene);
    static SGTransitionFade* create(float duration, SGScene* scene, const sgColor3B& color);

    bool initWithDuration(float duration, SGScene* scene) override;
    virtual bool initWithDuration(float duration, SGScene* scene, const sgColor3B& color);
    void onEnter() override;
    // Removes the colour layer before the base exit.
    void onExit() override;

private:
    sgColor4B m_color;
};

// The outgoing scene's picture fades out over the incoming scene's picture. When a picture
// cannot be taken, the transition switches to the incoming scene at once.
class SGTransitionCrossFade : public SGTransitionScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionCrossFade* create(float duration, SGScene* scene);

    void onEnter() override;
    // Removes the pictures before the base exit.
    void onExit() override;
    // Only the pictures, the children, are drawn.
    void draw() override;
};

} // namespace engine2d
