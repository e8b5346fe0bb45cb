#pragma once

#include "core/transitions/SGTransitionSceneOriented.h"

// The kinds that turn the outgoing scene away like a card for the first half of the duration
// and the incoming one in for the second half, with the camera orbiting each scene. The
// orientation picks the turning direction.
namespace engine2d
{

// Turns about the vertical axis.
class SGTransitionFlipX : public SGTransitionSceneOriented
{
public:
    // Autoreleased; null when initialisation fails. Without an orientation, RightOver.
    static SGTransitionFlipX* create(float duration, SGScene* scene);
    static SGTransitionFlipX* create(float duration, SGScene* scene, int orientation);
    void onEnter() override;
};

// Turns about the horizontal axis.
class SGTransitionFlipY : public SGTransitionSceneOriented
{
public:
    // Autoreleased; null when initialisation fails. Without an orientation, UpOver.
    static SGTransitionFlipY* create(float duration, SGScene* scene);
    static SGTransitionFlipY* create(float duration, SGScene* scene, int orientation);
    void onEnter() override;
};

// Turns about a diagonal axis.
class SGTransitionFlipAngular : public SGTransitionSceneOriented
{
public:
    // Autoreleased; null when initialisation fails. Without an orientation, RightOver.
    static SGTransitionFlipAngular* create(float duration, SGScene* scene);
    static SGTransitionFlipAngular* create(float duration, SGScene* scene, int orientation);
    void onEnter() override;
};

// Turns about the vertical axis, shrinking and growing.
class SGTransitionZoomFlipX : public SGTransitionSceneOriented
{
public:
    // Autoreleased; null when initialisation fails. Without an orientation, RightOver.
    static SGTransitionZoomFlipX* create(float duration, SGScene* scene);
    static SGTransitionZoomFlipX* create(float duration, SGScene* scene, int orientation);
    void onEnter() override;
};

// Turns about the horizontal axis, shrinking and growing.
class SGTransitionZoomFlipY : public SGTransitionSceneOriented
{
public:
    // Autoreleased; null when initialisation fails. Without an orientation, UpOver.
    static SGTransitionZoomFlipY* create(float duration, SGScene* scene);
    static SGTransitionZoomFlipY* create(float duration, SGScene* scene, int orientation);
    void onEnter() override;
};

// Turns about a diagonal axis, shrinking and growing.
class SGTransitionZoomFlipAngular : public SGTransitionSceneOriented
{
public:
    // Autoreleased; null when initialisation fails. Without an orientation, RightOver.
    static SGTransitionZoomFlipAngular* create(float duration, SGScene* scene);
    static SGTransitionZoomFlipAngular* create(float duration, SGScene* scene, int orientation);
    void onEnter() override;
};

} // namespace engine2d
