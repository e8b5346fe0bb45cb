#pragma once

#include "core/base/SGObject.h"
#include "core/node/SGNode.h"
#include "extension/sgb/values/SGBValue.h"

namespace engine2d::extension
{

// Takes the nodes a document binds by name (outlets) and the custom properties of its nodes.
// The reader finds it on the binding target, on the node itself, or as its own fallback.
class SGBMemberVariableAssigner
{
public:
    virtual ~SGBMemberVariableAssigner() = default;

    // True when the target took the node under the member name.
    virtual bool assignMemberVariable(SGObject* target, const char* memberName, SGNode* node) = 0;

    // True when the target took the value.
    virtual bool assignCustomProperty(SGObject* target, const char* propertyName,
                                      SGBValue* value) = 0;
};

} // namespace engine2d::extension
