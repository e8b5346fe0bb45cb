#pragma once

namespace engine2d
{

class SGEvent;
class SGSet;
class SGTouch;

// Receiver of touches from the touch dispatcher: one touch at a time (targeted delegates claim
// it in sgTouchBegan), or the whole set of touches nobody swallowed (standard delegates). The
// event argument is passed through untouched. Delegates override what they handle.
class SGTouchDelegate
{
public:
    virtual ~SGTouchDelegate() = default;

    // True claims the touch, so its later phases come here.
    virtual bool sgTouchBegan(SGTouch* touch, SGEvent* event)
    {
        return false;
    }

    virtual void sgTouchMoved(SGTouch* touch, SGEvent* event)
    {
    }

    virtual void sgTouchEnded(SGTouch* touch, SGEvent* event)
    {
    }

    virtual void sgTouchCancelled(SGTouch* touch, SGEvent* event)
    {
    }

    virtual void sgTouchesBegan(SGSet* touches, SGEvent* event)
    {
    }

    virtual void sgTouchesMoved(SGSet* touches, SGEvent* event)
    {
    }

    virtual void sgTouchesEnded(SGSet* touches, SGEvent* event)
    {
    }

    virtual void sgTouchesCancelled(SGSet* touches, SGEvent* event)
    {
    }
};

} // namespace engine2d
