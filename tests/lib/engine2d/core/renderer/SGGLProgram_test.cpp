/*
 * Compares what the program wrapper, its uniform cache and the GL state cache claim with what GL
 * reports. The first test needs no context, since it asks just whether a value would be uploaded;
 * others read link status, uniform values and bindings back from GL. Programs are built in a fixed
 * order: sources, attribute locations, link, uniform locations, values. The fixture clears the
 * shared shader and state caches, because what they remember is tied to one GL context.
 */
#include "core/renderer/SGGLProgram.h"

#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"
#include "support/GLTest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using engine2d::SGGLProgram;
using engine2d::SGShaderCache;
using engine2d_test::GLTest;

namespace
{

// The uniform cache needs no GL: it decides whether a setter uploads.
TEST(SGGLProgramUniformCache, UploadsOnlyChangedValues)
{
    // A program without sources will do, because the decision is made before anything is sent to
    // GL.
    SGGLProgram* program = new SGGLProgram();
    const float a = 1.5f;
    const float b = 2.5f;
    EXPECT_TRUE(program->updateUniformCache(3, &a, sizeof a));  // first upload always goes
    EXPECT_FALSE(program->updateUniformCache(3, &a, sizeof a)); // same value: skipped
    EXPECT_TRUE(program->updateUniformCache(3, &b, sizeof b));
    EXPECT_TRUE(program->updateUniformCache(3, &a, sizeof a)); // A, B, A: three uploads
    const float pair[2] = {a, b};
    EXPECT_TRUE(program->updateUniformCache(3, pair, sizeof pair)); // another size is a change
    EXPECT_FALSE(program->updateUniformCache(3, pair, sizeof pair));

    // An absent uniform never uploads and leaves no entry behind.
    EXPECT_FALSE(program->updateUniformCache(-1, &a, sizeof a));
    EXPECT_FALSE(program->updateUniformCache(-1, &a, sizeof a));
    program->release();
}

class ShaderProgramGLTest : public GLTest
{
protected:
    void SetUp() override
    {
        GLTest::SetUp();
        // The state cache is global, so what it remembers from an earlier test may not hold for
        // this context.
        engine2d::glStateInvalidate();
    }

    void TearDown() override
    {
        // Programs have to go while their context still exists, so this comes before the base
        // class's TearDown. The state cache is emptied too, because GL may hand out the same names
        // again.
        SGShaderCache::purgeSharedShaderCache();
        engine2d::glStateInvalidate();
        GLTest::TearDown();
    }
};

GLint linkStatus(SGGLProgram* program)
{
    // Starts as GL_FALSE, so a failed query counts as not linked.
    GLint status = GL_FALSE;
    glGetProgramiv(program->getProgram(), GL_LINK_STATUS, &status);
    return status;
}

TEST_F(ShaderProgramGLTest, BuiltinProgramsLinkAndKeepTheirUniforms)
{
    SGShaderCache* cache = SGShaderCache::sharedShaderCache();
    for (int type = 0; type < engine2d::kSGBuiltinShaderCount; ++type)
    {
        const char* key = engine2d::builtinShader(type)->key;
        SCOPED_TRACE(key);
        SGGLProgram* program = cache->programForKey(key);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(linkStatus(program), GL_TRUE);
        // A location of -1 would mean that the linked program has no such active uniform.
        EXPECT_NE(program->getBuiltinUniformLocation(SGGLProgram::kUniformMVPMatrix), -1);
        // No built-in shader reads the time uniforms.
        EXPECT_FALSE(program->usesTime());
    }
    EXPECT_EQ(cache->programForKey("no such program"), nullptr);

    // A type past the table leaves the program untouched.
    SGGLProgram* untouched = new SGGLProgram();
    cache->loadBuiltinProgram(untouched, 10);
    EXPECT_EQ(untouched->getProgram(), 0u);
    untouched->release();

    // A program declaring only the cosine gets its time values; the others are skipped.
    SGGLProgram* timed = new SGGLProgram();
    // The sources use SG_MVPMatrix and SG_CosTime without declaring them, so the declarations have
    // to come from initWithShaderSources.
    ASSERT_TRUE(timed->initWithShaderSources(
        "attribute vec4 a_position;\n"
        "void main() { gl_Position = SG_MVPMatrix * a_position + SG_CosTime; }\n",
        "void main() { gl_FragColor = vec4(1.0); }\n"));
    // GL applies an attribute binding at the next link, so this has to come before it; uniform
    // locations can be fetched just after it.
    timed->bindAttribLocation(engine2d::kSGAttributeNamePosition,
                              engine2d::kSGVertexAttrib_Position);
    ASSERT_TRUE(timed->linkAndReleaseShaders());
    timed->fetchBuiltinUniformLocations();
    EXPECT_TRUE(timed->usesTime());
    EXPECT_EQ(timed->getBuiltinUniformLocation(SGGLProgram::kUniformTime), -1);
    timed->applyBuiltinUniforms();
    GLfloat cosTime[4] = {};
    glGetUniformfv(timed->getProgram(),
                   timed->getBuiltinUniformLocation(SGGLProgram::kUniformCosTime), cosTime);
    EXPECT_FLOAT_EQ(cosTime[3], 1.0f); // frame 0: cos 0
    timed->release();
}

TEST_F(ShaderProgramGLTest, CompileAndLinkFailuresAreReported)
{
    SGGLProgram* broken = new SGGLProgram();
    // Fails while compiling, since nonsense is not declared; the second program below gets as far
    // as the link.
    EXPECT_FALSE(broken->initWithShaderSources("void main() { gl_Position = nonsense; }\n",
                                               "void main() { gl_FragColor = vec4(1.0); }\n"));
    broken->release();

    // Each compiles, but the fragment shader reads a varying the vertex shader never writes.
    SGGLProgram* unlinked = new SGGLProgram();
    ASSERT_TRUE(unlinked->initWithShaderSources(
        "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n",
        "varying vec4 v_missing;\nvoid main() { gl_FragColor = v_missing; }\n"));
    EXPECT_FALSE(unlinked->linkAndReleaseShaders());
    unlinked->release();
}

TEST_F(ShaderProgramGLTest, ARelinkForgetsTheUniformValuesItReset)
{
    SGGLProgram* program = new SGGLProgram();
    ASSERT_TRUE(program->initWithShaderSources(
        "attribute vec4 a_position;\nvoid main() { gl_Position = a_position; }\n",
        "uniform float u_value;\nvoid main() { gl_FragColor = vec4(u_value); }\n"));
    ASSERT_TRUE(program->linkAndReleaseShaders());
    // Uniform calls act on the current program. Relinking a program in use keeps it current, so
    // doing this once is enough.
    program->makeCurrent();
    GLint location = program->getUniformLocation("u_value");
    program->setUniformFloat(location, 0.5f);

    // Linking again sets every uniform back to zero: the same value must be sent again.
    ASSERT_TRUE(program->linkAndReleaseShaders());
    // A link may hand out other locations, so the location is asked for again.
    location = program->getUniformLocation("u_value");
    program->setUniformFloat(location, 0.5f);
    GLfloat value = 0.0f;
    glGetUniformfv(program->getProgram(), location, &value);
    // This would read 0 if the cache had still held 0.5 and skipped the upload. 0.5 is exact in
    // binary, so a plain comparison works.
    EXPECT_EQ(value, 0.5f);
    program->release();
}

TEST_F(ShaderProgramGLTest, StateCacheSkipsOnlyUnchangedState)
{
    SGGLProgram* program = SGShaderCache::sharedShaderCache()->programForKey(
        engine2d::kSGShader_PositionColor);
    ASSERT_NE(program, nullptr);
    const GLuint name = program->getProgram();
    GLint current = -1;

    // Changes made behind the cache's back show which calls reached GL.
    engine2d::glStateUseProgram(name);
    // Goes round the cache, which still takes name for current; the next call is then skipped and
    // GL keeps 0.
    glUseProgram(0);
    engine2d::glStateUseProgram(name);
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, 0) << "a repeated program was sent again";
    engine2d::glStateInvalidate();
    engine2d::glStateUseProgram(name);
    glGetIntegerv(GL_CURRENT_PROGRAM, &current);
    EXPECT_EQ(current, static_cast<GLint>(name)) << "invalidation must force the next use";

    engine2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    // GL_ONE with GL_ZERO replaces the destination, the same as no blending, so the cache turns
    // blending off for this pair.
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    glEnable(GL_BLEND);
    engine2d::glStateBlendFunc(GL_ONE, GL_ZERO);
    EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "a repeated blend pair was applied again";
    engine2d::glStateBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    GLint source = 0;
    glGetIntegerv(GL_BLEND_SRC_RGB, &source);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_EQ(source, GL_SRC_ALPHA);

    GLuint textures[2] = {};
    glGenTextures(2, textures);
    GLint bound = 0;
    engine2d::glStateBindTexture2D(textures[0]);
    glBindTexture(GL_TEXTURE_2D, 0);
    engine2d::glStateBindTexture2D(textures[0]);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, 0) << "a repeated bind was sent again";
    // A texture on unit 1 deleted while unit 0 is active: its unit must bind again.
    engine2d::glStateBindTexture2DN(1, textures[1]);
    // The freed name may come back from glGenTextures below. If unit 1 still remembered it, the
    // bind would be skipped and the query would not find the texture.
    engine2d::glStateDeleteTexture(textures[1]);
    engine2d::glStateDeleteTexture(textures[0]);
    GLuint reused = 0;
    glGenTextures(1, &reused);
    engine2d::glStateBindTexture2DN(1, reused);
    // Reads the active unit, which the bind above has left at 1.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(reused));
    // Selects unit 0 without telling the cache, so the cache has to be invalidated next. The
    // texture is deleted after that, when the cache no longer remembers it.
    glActiveTexture(GL_TEXTURE0);
    engine2d::glStateInvalidate();
    glDeleteTextures(1, &reused);

    engine2d::glStateEnableVertexAttribs(engine2d::kSGVertexAttribFlag_PosColorTex);
    // Leaving out the colour flag has to disable attribute 1, which the call before enabled;
    // position and texture coordinates stay on, giving true, false, true.
    engine2d::glStateEnableVertexAttribs(engine2d::kSGVertexAttribFlag_Position |
                                         engine2d::kSGVertexAttribFlag_TexCoords);
    const bool expected[3] = {true, false, true};
    for (GLuint index = 0; index < 3; ++index)
    {
        GLint enabled = -1;
        glGetVertexAttribiv(index, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        EXPECT_EQ(enabled != 0, expected[index]) << "attribute " << index;
    }
    // Turns the arrays off again, so that none of them stays enabled after the test.
    engine2d::glStateEnableVertexAttribs(0);
}

} // namespace
