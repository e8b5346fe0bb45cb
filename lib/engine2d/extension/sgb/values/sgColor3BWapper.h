#pragma once

#include "core/base/SGObject.h"
#include "core/base/sg_color.h"

namespace engine2d::extension
{

// A colour boxed in an object, as Color keyframe values and base values are kept. (The
// class name is spelt as scripts know it.)
class sgColor3BWapper : public SGObject
{
public:
    // A new autoreleased wrapper.
    static sgColor3BWapper* create(const sgColor3B& color);

    const sgColor3B& getColor() const;

private:
    explicit sgColor3BWapper(const sgColor3B& color);

    sgColor3B m_color;
};

} // namespace engine2d::extension
