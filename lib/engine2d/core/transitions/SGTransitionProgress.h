#pragma once

#include "core/layers/SGTransitionScene.h"

namespace engine2d
{

class SGProgressTimer;
class SGRenderTexture;

// Base of the kinds that take one picture of a scene and reveal or cover the other scene by
// drawing that picture through a progress timer. By default the outgoing scene's picture is
// wiped away from 100 % to 0 % over the live incoming scene. When the picture cannot be
// taken, the transition switches to the incoming scene at once.
class SGTransitionProgress : public SGTransitionScene
{
public:
    bool initWithDuration(float duration, SGScene* scene) override;
    // The incoming scene is drawn beneath.
    void orderScenes() override;
    void onEnter() override;
    // Removes the progress node before the base exit.
    void onExit() override;

protected:
    // The timer over the picture's sprite (flipped vertically), centred in the window by
    // onEnter; the base's wipes radially counter-clockwise.
    virtual SGProgressTimer* makeProgressNode(SGRenderTexture* texture);
    // Picks the scene to capture and the percentages: the outgoing scene, 100 to 0.
    virtual void setupProgress();

    float m_toPercentage = 0.0f;
    float m_fromPercentage = 0.0f;
    SGNode* m_sceneToBeModified = nullptr;
};

// A radial wipe counter-clockwise.
class SGTransitionProgressRadialCCW : public SGTransitionProgress
{
public:
    static SGTransitionProgressRadialCCW* create(float duration, SGScene* scene);
};

// A radial wipe clockwise.
class SGTransitionProgressRadialCW : public SGTransitionProgress
{
public:
    static SGTransitionProgressRadialCW* create(float duration, SGScene* scene);

protected:
    SGProgressTimer* makeProgressNode(SGRenderTexture* texture) override;
};

// A bar wipe from left to right.
class SGTransitionProgressHorizontal : public SGTransitionProgress
{
public:
    static SGTransitionProgressHorizontal* create(float duration, SGScene* scene);

protected:
    SGProgressTimer* makeProgressNode(SGRenderTexture* texture) override;
};

// A bar wipe from bottom to top.
class SGTransitionProgressVertical : public SGTransitionProgress
{
public:
    static SGTransitionProgressVertical* create(float duration, SGScene* scene);

protected:
    SGProgressTimer* makeProgressNode(SGRenderTexture* texture) override;
};

// The incoming scene's picture grows from the centre over the live outgoing scene.
class SGTransitionProgressInOut : public SGTransitionProgress
{
public:
    static SGTransitionProgressInOut* create(float duration, SGScene* scene);

protected:
    SGProgressTimer* makeProgressNode(SGRenderTexture* texture) override;
    void setupProgress() override;
};

// The outgoing scene's picture shrinks towards the centre over the live incoming scene.
class SGTransitionProgressOutIn : public SGTransitionProgress
{
public:
    static SGTransitionProgressOutIn* create(float duration, SGScene* scene);

protected:
    SGProgressTimer* makeProgressNode(SGRenderTexture* texture) override;
};

} // namespace engine2d
