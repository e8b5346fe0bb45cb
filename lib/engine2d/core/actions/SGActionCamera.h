#pragma once

#include "core/actions/SGActionInterval.h"

namespace engine2d
{

// The base of actions that move the camera of their target node. The centre they move the eye
// around stays at the origin.
class SGActionCamera : public SGActionInterval
{
protected:
    float m_centerXOrig = 0.0f;
    float m_centerYOrig = 0.0f;
    float m_centerZOrig = 0.0f;
};

} // namespace engine2d
