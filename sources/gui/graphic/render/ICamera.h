#pragma once

#include "gui/IObject.h"

namespace gui
{

class IShader;

// A camera hands its combined projection × view matrix to a shader.
class ICamera : public IObject
{
public:
    virtual void setOrtho(float left, float right, float bottom, float top, float nearZ,
                          float farZ) = 0;
    virtual void apply(IShader* shader) = 0;
    virtual void setView(const float* m) = 0;
};

} // namespace gui
