#pragma once

#include "core/layers/SGTransitionScene.h"

namespace engine2d
{

// Which way the flip kinds turn their scenes; LeftOver and UpOver share a value, as do
// RightOver and DownOver.
enum SGTransitionOrientation
{
    kSGTransitionOrientationLeftOver = 0,
    kSGTransitionOrientationRightOver = 1,
    kSGTransitionOrientationUpOver = 0,
    kSGTransitionOrientationDownOver = 1,
};

// A transition with an orientation, the base of the flip kinds.
class SGTransitionSceneOriented : public SGTransitionScene
{
public:
    // Autoreleased; null when initialisation fails.
    static SGTransitionSceneOriented* create(float duration, SGScene* scene, int orientation);

    using SGTransitionScene::initWithDuration;
    virtual bool initWithDuration(float duration, SGScene* scene, int orientation);

    int getOrientation() const;

protected:
    int m_orientation = kSGTransitionOrientationLeftOver;
};

} // namespace engine2d
