#pragma once

#include "core/actions/SGActionEase.h"

namespace engine2d
{

// The create and copy of an ease whose curve takes no setting; Derived is the concrete ease
// (it supplies update and reverse), Base the ease it derives from in the class tree.
template <typename Derived, typename Base = SGActionEase> class SGFixedCurveEase : public Base
{
public:
    // Autoreleased; null when the inner action is null.
    static Derived* create(SGActionInterval* inner)
    {
        return SGActionEase::createAround<Derived>(inner);
    }

    // A Derived around a copy of the inner action; the tag is not copied.
    SGObject* copyInto(SGCopyTarget* target) override
    {
        return this->template copyEaseInto<Derived>(target);
    }
};

// The create and copy of an ease whose curve takes one setting, which its Base holds and
// reports through getSetting (the rate, the period).
template <typename Derived, typename Base> class SGTunedCurveEase : public Base
{
public:
    // Autoreleased; null when the inner action is null.
    static Derived* create(SGActionInterval* inner, float setting)
    {
        return SGActionEase::createAround<Derived>(inner, setting);
    }

    // A Derived with the same setting around a copy of the inner action; the tag is not copied.
    SGObject* copyInto(SGCopyTarget* target) override
    {
        return this->template copyEaseInto<Derived>(target, this->getSetting());
    }
};

} // namespace engine2d
