/*
 * Gets a filter's program from the shared cache or builds it, and sends the filter's uniforms
 * through it. Subclasses supply loadShader, setAttributes and setUniforms, which loadProgram and
 * drawUniforms call; initSprite is a hook for preparing the sprite.
 */
#include "core/filters/SGFilter.h"

#include "core/log/SGLog.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"

namespace engine2d::extension
{

SGFilter::SGFilter(const char* key) : shaderName(key)
{
}

SGFilter::~SGFilter() = default;

void SGFilter::initSprite(SGFilteredSprite*)
{
}

void SGFilter::drawUniforms()
{
    if (m_program)
    {
        setUniforms(m_program.get());
    }
}

SGGLProgram* SGFilter::loadShader()
{
    return nullptr;
}

void SGFilter::setAttributes(SGGLProgram*)
{
}

void SGFilter::setUniforms(SGGLProgram*)
{
}

SGGLProgram* SGFilter::loadProgram()
{
    if (shaderName == nullptr)
    {
        return m_program.get();
    }
    SGShaderCache* cache = SGShaderCache::sharedShaderCache();
    SGGLProgram* program = cache->programForKey(shaderName);
    if (program == nullptr)
    {
        // adopt takes over the reference loadShader returned, so the early returns below release
        // the program.
        Retained<SGGLProgram> built = Retained<SGGLProgram>::adopt(loadShader());
        if (!built)
        {
            SGLogError("SGFilter %s: the shaders failed to compile", shaderName);
            return m_program.get();
        }
        // Attribute bindings take effect only at linking, so this must come before
        // linkAndReleaseShaders.
        setAttributes(built.get());
        // A program that failed to link is not cached: the next filter of the key tries again.
        if (!built->linkAndReleaseShaders())
        {
            SGLogError("SGFilter %s: the program failed to link", shaderName);
            return m_program.get();
        }
        built->fetchBuiltinUniformLocations();
        cache->addProgram(built.get(), shaderName);
        // built gives up its reference at the end of this block, so from there the cache's own
        // reference must keep the program alive.
        program = built.get();
    }
    if (!m_program)
    {
        m_program.reset(program);
    }
    return m_program.get();
}

SGGLProgram* SGFilter::getProgram() const
{
    return m_program.get();
}

} // namespace engine2d::extension
