#pragma once

#include "gui/IObject.h"

namespace gui
{

// A GL program the UI renderer draws with, and the uniform setters it needs.
class IShader : public IObject
{
public:
    // The program's GL name, 0 without one.
    virtual unsigned int getProgram() const = 0;
    virtual bool isValid() const = 0;
    // Makes the program current, remembering the one it replaces; end puts that one back.
    virtual void begin() = 0;
    virtual void end() = 0;
    virtual int getLayer() const = 0;
    virtual void setLayer(int layer) = 0;
    // The setters skip a uniform the program does not have, without a GL call.
    virtual void setUniformMatrix4(const char* name, const float* matrix) = 0;
    virtual void setUniformTexture(const char* name, int unit) = 0;
    virtual void setUniformVector4(const char* name, const float* values) = 0;
    virtual void setUniformFloat(const char* name, float value) = 0;
    // Makes the program current and sets its projection matrix.
    virtual void setProjection(const float* matrix) = 0;
    virtual bool isFontShader() const = 0;
    // Finds the program in the engine's shader cache or builds and stores it.
    virtual void load() = 0;
};

} // namespace gui
