#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

namespace engine2d
{

// Re-times an inner interval action: runs for the inner action's duration and hands the inner
// action a curved progress in place of the linear one. The base passes the progress unchanged;
// the concrete eases override update with their curve. Holds a reference on the inner action.
class SGActionEase : public SGActionInterval
{
public:
    SGActionEase();

    // Autoreleased; null when the inner action is null.
    static SGActionEase* create(SGActionInterval* inner);

    // Takes the inner action's duration and retains it; false (and logs) for a null action.
    bool initWithAction(SGActionInterval* inner);

    // Copies the tag and the duration, then holds a copy of the inner action.
    SGObject* copyInto(SGCopyTarget* target) override;

    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;

    // An ease around the inner action's reverse; null when the inner action has none.
    SGActionInterval* reverse() override;

    virtual SGActionInterval* getInnerAction();

protected:
    // The create of a concrete ease: a new T around the inner action, autoreleased; null when
    // the initialisation fails.
    template <typename T, typename... Settings>
    static T* createAround(SGActionInterval* inner, Settings... settings)
    {
        auto* ease = new T();
        if (!ease->initWithAction(inner, settings...))
        {
            ease->release();
            return nullptr;
        }
        ease->autorelease();
        return ease;
    }

    // The copy of a concrete ease: the copy target's object or a new T, initialised around a
    // copy of the inner action. The tag is not copied. Null when the initialisation fails
    // and the object was made here.
    template <typename T, typename... Settings>
    T* copyEaseInto(SGCopyTarget* target, Settings... settings)
    {
        T* copy = copyObjectFor<T>(target);
        copy->initWithAction(copyOfInner(), settings...);
        return copy;
    }

    // The inner action's reverse, or null (logged) when it has none.
    SGActionInterval* reverseOfInner();

    // An autoreleased copy of the inner action.
    SGActionInterval* copyOfInner();

private:
    Retained<SGActionInterval> m_inner;
};

} // namespace engine2d
