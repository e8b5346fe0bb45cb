/*
 * Brackets drawing with a shared engine program and sets its uniforms, looking up the location by
 * name at each call. begin keeps the replaced program in a member for end, so the two must be
 * paired. GL writes uniforms to the current program, so the plain setters belong between begin and
 * end.
 */
#include "gui/graphic/shader/BaseShader.h"

#include "core/shaders/SGShaderCache.h"
#include "gui/graphic/gl_calls.h"

namespace gui
{

unsigned int BaseShader::getProgram() const
{
    return m_program ? m_program->getProgram() : 0;
}

bool BaseShader::isValid() const
{
    return getProgram() != 0;
}

void BaseShader::begin()
{
    // There is one slot: a second begin before end would save this shader's own program and lose
    // the one to return to.
    glCalls().getIntegerv(GL_CURRENT_PROGRAM, &m_savedProgram);
    glCalls().useProgram(getProgram());
    GUI_CHECK_GL("glUseProgram");
}

void BaseShader::end()
{
    glCalls().useProgram(static_cast<GLuint>(m_savedProgram));
    GUI_CHECK_GL("glUseProgram");
}

int BaseShader::getLayer() const
{
    return m_layer;
}

void BaseShader::setLayer(int layer)
{
    m_layer = layer;
}

int BaseShader::_uniformLocation(const char* name) const
{
    if (!isValid())
    {
        // GL also answers -1 for a name the program lacks, so the setters need one test for both
        // cases.
        return -1;
    }
    return glCalls().getUniformLocation(getProgram(), name);
}

void BaseShader::setUniformMatrix4(const char* name, const float* matrix)
{
    const int location = _uniformLocation(name);
    if (location != -1)
    {
        glCalls().uniformMatrix4fv(location, 1, GL_FALSE, matrix);
        GUI_CHECK_GL("SetUniformMatrix4");
    }
}

void BaseShader::setUniformTexture(const char* name, int unit)
{
    const int location = _uniformLocation(name);
    if (location != -1)
    {
        glCalls().uniform1i(location, unit);
        GUI_CHECK_GL("SetUniformTexture");
    }
}

void BaseShader::setUniformVector4(const char* name, const float* values)
{
    const int location = _uniformLocation(name);
    if (location != -1)
    {
        glCalls().uniform4fv(location, 1, values);
        GUI_CHECK_GL("SetUniformVector4");
    }
}

void BaseShader::setUniformFloat(const char* name, float value)
{
    const int location = _uniformLocation(name);
    if (location != -1)
    {
        glCalls().uniform1f(location, value);
        // The float setter shares the vector setter's label.
        GUI_CHECK_GL("SetUniformVector4");
    }
}

void BaseShader::setProjection(const float* matrix)
{
    // The previous program is not put back here; inside begin and end, end does that.
    glCalls().useProgram(getProgram());
    // The uniform's name is spelled so in every program.
    setUniformMatrix4("projetion", matrix);
}

void BaseShader::_loadProgram(const char* key, const char* vertexSource, const char* fragmentSource)
{
    engine2d::SGShaderCache* cache = engine2d::SGShaderCache::sharedShaderCache();
    // On a hit the sources are ignored, so different sources need a different key.
    if (engine2d::SGGLProgram* cached = cache->programForKey(key))
    {
        m_program.reset(cached);
        return;
    }
    auto* program = new engine2d::SGGLProgram();
    // A failed compile or link is logged by the program; the shader then stays invalid and
    // the broken program is not cached.
    if (program->initWithShaderSources(vertexSource, fragmentSource) &&
        program->linkAndReleaseShaders())
    {
        cache->addProgram(program, key);
        m_program.reset(program);
    }
    // Drops the reference from new. After a success m_program holds its own; after a failure
    // nothing here keeps the program.
    program->release();
}

} // namespace gui
