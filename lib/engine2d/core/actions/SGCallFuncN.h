#pragma once

#include "core/actions/SGCallFunc.h"
#include "core/base/TypeInfo.h"

namespace engine2d
{

// A call-function action that hands its target node to the member function and to the script
// function.
class SGCallFuncN : public SGCallFunc, public TypeInfo
{
public:
    // Autoreleased; calls the script function under the handler id with the node.
    static SGCallFuncN* create(int handler);

    // Autoreleased; calls the selector on the object (retained) with the node.
    static SGCallFuncN* createWithTarget(SGObject* selectorTarget, SEL_CallFuncN selector);
    virtual bool initWithTarget(SGObject* selectorTarget, SEL_CallFuncN selector);

    SGObject* copyInto(SGCopyTarget* target) override;
    void execute() override;

    // The class id of the plain call-function action, the hash of its type name.
    uint32_t getClassTypeInfo() const override;

private:
    SEL_CallFuncN m_callFuncN = nullptr;
};

} // namespace engine2d
