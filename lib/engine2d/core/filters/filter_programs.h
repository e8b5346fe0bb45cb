#pragma once

namespace engine2d
{
class SGGLProgram;
}

namespace engine2d::extension
{

// Pieces every concrete filter builds its program and uniforms from.

// A new program (reference count 1) compiled from the two sources; null, after logging with
// the key, when either fails to compile.
SGGLProgram* newFilterProgram(const char* key, const char* vertexSource,
                              const char* fragmentSource);

// Binds "a_position" to 0 and "a_texCoord" to 2, and "a_color" to 1 when the filter's vertex
// shader passes a colour on.
void bindFilterAttributes(SGGLProgram* program, bool hasColor);

// degrees × π / 180, in double.
double radiansFromDegrees(double degrees);

// max with the lower bound, then min with the upper one.
float clampParameter(float value, float lower, float upper);

// The named uniform of the current program, through its uniform cache; nothing when the
// program has no such uniform.
void setFilterUniform(SGGLProgram* program, const char* name, float value);
void setFilterUniform(SGGLProgram* program, const char* name, float x, float y);

} // namespace engine2d::extension
