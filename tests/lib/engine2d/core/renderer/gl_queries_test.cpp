/*
 * Checks the helpers that ask GL questions without leaving errors behind. The extension search is
 * plain text work and needs no context; the other two tests provoke GL errors on purpose and then
 * expect the error state to be empty.
 */
#include "core/renderer/gl_queries.h"

#include "support/GLTest.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

using engine2d_test::GLTest;

TEST(GLQueries, ExtensionMatchesWholeTokensOnly)
{
    struct Case
    {
        const char* list;
        const char* name;
        bool found;
    };
    // In "GL_AB GL_A" the first hit is part of a longer name, so the search has to go on to the
    // next token. A null list and an empty name count as not found.
    const Case cases[] = {
        {"GL_A GL_AB", "GL_A", true},
        {"GL_AB GL_A", "GL_A", true},
        {"GL_X GL_A GL_Y", "GL_A", true},
        {"GL_AB", "GL_A", false},
        {"XGL_A", "GL_A", false},
        {"GL_AB XGL_A", "GL_A", false},
        {"", "GL_A", false},
        {nullptr, "GL_A", false},
        {"GL_A", "", false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << (c.list != nullptr ? c.list : "(null)") << " / " << c.name);
        EXPECT_EQ(engine2d::hasExtensionToken(c.list, c.name), c.found);
    }
}

TEST_F(GLTest, QueriesTheContextCannotAnswerAreSkipped)
{
    int value = 7;
    EXPECT_FALSE(engine2d::queryGLInteger(0x1234, value));
    EXPECT_EQ(value, 7);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    EXPECT_TRUE(engine2d::queryGLInteger(GL_MAX_TEXTURE_SIZE, value));
    // 64 is the smallest limit that OpenGL ES 2.0 allows.
    EXPECT_GE(value, 64);
}

TEST_F(GLTest, PendingErrorsAreTakenAndCounted)
{
    // A context may keep only the first of several errors.
    glEnable(0x1234);
    // The two calls raise different errors, one for the enum and one for the negative size, so the
    // count may be 1 or 2.
    glViewport(0, 0, -1, -1);
    EXPECT_GE(engine2d::takeGLErrors(nullptr), 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
