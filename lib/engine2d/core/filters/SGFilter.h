#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

namespace engine2d
{
class SGGLProgram;
}

namespace engine2d::extension
{

class SGFilteredSprite;

// A sprite filter: a fragment-shader effect kept in the shared shader cache under the filter's
// key, and the parameter values that feed its uniforms. Retains its program once it has one;
// a filter keeps the first program it ever got. Main (GL) thread only.
class SGFilter : public SGObject
{
public:
    // The shader-cache key of the filter's program; null for a filter drawn without one.
    const char* const shaderName;

    explicit SGFilter(const char* key = nullptr);
    ~SGFilter() override;

    // Prepares the sprite for drawing with this filter; nothing in the base.
    virtual void initSprite(SGFilteredSprite* sprite);
    // Sets the filter's uniforms on its program, which must be current; nothing without one.
    virtual void drawUniforms();
    // A new program (reference count 1) compiled from the filter's sources, attributes not yet
    // bound; null in the base and when a source fails to compile.
    virtual SGGLProgram* loadShader();
    virtual void setAttributes(SGGLProgram* program);
    virtual void setUniforms(SGGLProgram* program);

    // The program cached under shaderName, built, linked and cached first when the cache has
    // none. Returns the filter's program: the one it already held, else the one found or built.
    // Null without a key or when the program cannot be built (nothing is cached then).
    SGGLProgram* loadProgram();
    SGGLProgram* getProgram() const;

private:
    Retained<SGGLProgram> m_program;
};

} // namespace engine2d::extension
