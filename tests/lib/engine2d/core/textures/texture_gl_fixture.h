#pragma once

#include "core/math/matrix_stacks.h"
#include "core/shaders/SGShaderCache.h"
#include "core/renderer/gl_state_cache.h"
#include "core/textures/SGTexture2D.h"
#include "support/GLTest.h"

#include <GLES2/gl2.h>

namespace engine2d_test
{

// GL tests of textures: identity matrices (positions are clip coordinates, the surface spans
// -1 to 1) and a fresh state cache; the shader cache is purged afterwards.
class TextureGLTest : public GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        engine2d::glStateInvalidate();
        engine2d::matrixStackSetMode(engine2d::kMatrixModeProjection);
        engine2d::matrixStackLoadIdentity();
        engine2d::matrixStackSetMode(engine2d::kMatrixModeModelView);
        engine2d::matrixStackLoadIdentity();
    }

    void TearDown() override
    {
        engine2d::SGShaderCache::purgeSharedShaderCache();
        engine2d::glStateInvalidate();
        GLTest::TearDown();
    }
};

// The texture's GL_TEXTURE_MIN_FILTER.
inline GLint minFilterOf(engine2d::SGTexture2D* texture)
{
    GLint filter = 0;
    engine2d::glStateBindTexture2D(texture->getName());
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &filter);
    return filter;
}

} // namespace engine2d_test
