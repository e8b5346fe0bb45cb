#pragma once

#include "core/actions/ExtraAction.h"
#include "core/actions/SGFiniteTimeAction.h"
#include "core/base/SGArray.h"

#include <cstdarg>

namespace engine2d
{

// Builds a two-action composite (a sequence or a spawn) from a list of actions by folding
// left: ((a, b), c)... A lone action is paired with an ExtraAction. Null when the list is
// empty, its first action is null or a pairing fails. The result is autoreleased.
template <typename Composite> Composite* foldActionList(SGFiniteTimeAction* first, va_list actions)
{
    if (first == nullptr)
    {
        return nullptr;
    }
    SGFiniteTimeAction* folded = first;
    Composite* composite = nullptr;
    while (auto* next = va_arg(actions, SGFiniteTimeAction*))
    {
        composite = Composite::createWithTwoActions(folded, next);
        if (composite == nullptr)
        {
            return nullptr;
        }
        folded = composite;
    }
    return composite != nullptr ? composite
                                : Composite::createWithTwoActions(first, ExtraAction::create());
}

// As foldActionList over the array's elements in order; elements that are not finite-time
// actions end the fold with null.
template <typename Composite> Composite* foldActionArray(SGArray* actions)
{
    if (actions == nullptr || actions->count() == 0)
    {
        return nullptr;
    }
    auto* folded = dynamic_cast<SGFiniteTimeAction*>(actions->objectAtIndex(0));
    if (actions->count() == 1)
    {
        return folded != nullptr ? Composite::createWithTwoActions(folded, ExtraAction::create())
                                 : nullptr;
    }
    Composite* composite = nullptr;
    // The count is read on every pass.
    for (unsigned int i = 1; i < actions->count() && folded != nullptr; ++i)
    {
        composite = Composite::createWithTwoActions(
            folded, dynamic_cast<SGFiniteTimeAction*>(actions->objectAtIndex(i)));
        folded = composite;
    }
    return composite;
}

} // namespace engine2d
