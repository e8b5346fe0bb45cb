#pragma once

#include "core/base/Retained.h"
#include "core/renderer/SGGLProgram.h"
#include "gui/graphic/shader/IShader.h"

namespace gui
{

// A shader over one engine program, shared through the engine's shader cache under a key, so
// a second shader of the same kind reuses the compiled program.
class BaseShader : public IShader
{
public:
    unsigned int getProgram() const override;
    bool isValid() const override;
    void begin() override;
    void end() override;
    int getLayer() const override;
    void setLayer(int layer) override;
    void setUniformMatrix4(const char* name, const float* matrix) override;
    void setUniformTexture(const char* name, int unit) override;
    void setUniformVector4(const char* name, const float* values) override;
    void setUniformFloat(const char* name, float value) override;
    void setProjection(const float* matrix) override;

protected:
    // The program cached under key, or one built from the sources and cached there.
    void _loadProgram(const char* key, const char* vertexSource, const char* fragmentSource);

private:
    int _uniformLocation(const char* name) const;

    engine2d::Retained<engine2d::SGGLProgram> m_program;
    int m_layer = 0;
    int m_savedProgram = 0;
};

} // namespace gui
