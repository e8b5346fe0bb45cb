#pragma once

#include "core/actions/SGCallFunc.h"

namespace engine2d::extension
{

// Turns the name of a callback keyframe into a member function of the target it names (the
// document root for type 1, the owner for type 2). The animation manager asks a target that
// implements it when a sequence with callback keyframes plays; a document's selector resolver
// gives this answer among its others.
class SGBCallFuncResolver
{
public:
    virtual ~SGBCallFuncResolver() = default;

    // The handler to call with the target and the root node, or null when the name is unknown.
    virtual SEL_CallFuncN resolveCallFuncSelector(SGObject* target, const char* name) = 0;
};

} // namespace engine2d::extension
