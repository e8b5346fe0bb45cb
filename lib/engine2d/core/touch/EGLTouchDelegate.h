#pragma once

namespace engine2d
{

class SGEvent;
class SGSet;

// What the GL view hands its touch sets to: the touch dispatcher. The event is always null.
class EGLTouchDelegate
{
public:
    virtual ~EGLTouchDelegate() = default;

    virtual void touchesBegan(SGSet* touches, SGEvent* event) = 0;
    virtual void touchesMoved(SGSet* touches, SGEvent* event) = 0;
    virtual void touchesEnded(SGSet* touches, SGEvent* event) = 0;
    virtual void touchesCancelled(SGSet* touches, SGEvent* event) = 0;
};

} // namespace engine2d
