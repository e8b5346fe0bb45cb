/*
 * Gives the concrete filters their shared helpers for compiling a program, fixing its attribute
 * locations, and preparing and sending uniform values.
 */
#include "core/filters/filter_programs.h"

#include "core/log/SGLog.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/vertex_attributes.h"

#include <algorithm>

namespace engine2d::extension
{

SGGLProgram* newFilterProgram(const char* key, const char* vertexSource, const char* fragmentSource)
{
    auto* program = new SGGLProgram();
    if (!program->initWithShaderSources(vertexSource, fragmentSource))
    {
        SGLogError("filter %s: its shaders failed to compile", key);
        // Drops the only reference, so a failed program is destroyed here; on success that
        // reference passes to the caller.
        program->release();
        return nullptr;
    }
    return program;
}

void bindFilterAttributes(SGGLProgram* program, bool hasColor)
{
    // OpenGL ES applies these bindings at the next link, so this has to run before the program is
    // linked.
    program->bindAttribLocation(kSGAttributeNamePosition, kSGVertexAttrib_Position);
    if (hasColor)
    {
        program->bindAttribLocation(kSGAttributeNameColor, kSGVertexAttrib_Color);
    }
    program->bindAttribLocation(kSGAttributeNameTexCoord, kSGVertexAttrib_TexCoords);
}

double radiansFromDegrees(double degrees)
{
    constexpr double kPi = 3.141592653589793;
    return degrees * kPi / 180.0;
}

float clampParameter(float value, float lower, float upper)
{
    // 12 with the bounds -10 and 10 gives 10. The upper bound is applied last and wins if the
    // bounds cross.
    return std::min(std::max(value, lower), upper);
}

void setFilterUniform(SGGLProgram* program, const char* name, float value)
{
    program->setUniformFloat(program->getUniformLocation(name), value);
}

void setFilterUniform(SGGLProgram* program, const char* name, float x, float y)
{
    program->setUniformFloat2(program->getUniformLocation(name), x, y);
}

} // namespace engine2d::extension
