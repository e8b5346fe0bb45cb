/*
 * Draws coloured triangle strips straight from the caller's arrays, using a single GLES2 program
 * that is compiled on first use and kept in builtProgram. A draw checks its arguments, makes sure
 * the program exists, combines the two current matrices, sets the GL state it depends on and then
 * issues the call. That state is left as set afterwards, so later drawing code has to set its own.
 * Purging resets builtProgram, which is what makes the following draw compile again.
 */
#include "core/layers/position_color_draw.h"

#include "core/director/draw_call_count.h"
#include "core/math/Mat4.h"
#include "core/math/matrix_stacks.h"
#include "core/platform/SGLog.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{
// The attribute indices every program and draw path shares.
constexpr GLuint kAttributePosition = 0;
constexpr GLuint kAttributeColor = 1;
constexpr GLuint kAttributeTexCoords = 2;

constexpr const char* kVertexShader = R"(
attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_MVPMatrix * a_position;
    v_fragmentColor = a_color;
}
)";

constexpr const char* kFragmentShader = R"(
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

struct PositionColorProgram
{
    // GL never names a program 0, so 0 stands for "not built".
    GLuint program = 0;
    GLint mvpLocation = -1;
};

PositionColorProgram builtProgram;

// Returns 0 on failure, with the shader already deleted; otherwise the caller owns the shader.
GLuint compileShader(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint isCompiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &isCompiled);
    if (isCompiled != GL_TRUE)
    {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        SGLogFormat("position-colour program: shader 0x%04X failed to compile: %s", type, log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

bool buildProgram()
{
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, kFragmentShader);
    if (vertexShader == 0 || fragmentShader == 0)
    {
        // glDeleteShader ignores 0, so both can be passed whichever of them failed.
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return false;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Attribute bindings take effect only at linking, so they must come before glLinkProgram.
    glBindAttribLocation(program, kAttributePosition, "a_position");
    glBindAttribLocation(program, kAttributeColor, "a_color");
    glLinkProgram(program);
    // The program keeps what it needs; the shaders go with it.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint isLinked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &isLinked);
    if (isLinked != GL_TRUE)
    {
        char log[512] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        SGLogFormat("position-colour program: link failed: %s", log);
        glDeleteProgram(program);
        return false;
    }
    // Stored only after a successful link: a failure leaves 0 here, so the next draw tries, and
    // logs, again.
    builtProgram.program = program;
    builtProgram.mvpLocation = glGetUniformLocation(program, "u_MVPMatrix");
    return true;
}

void applyBlendFunc(const sgBlendFunc& blendFunc)
{
    // One times the source plus zero times the destination is just the source, so blending can be
    // off.
    if (blendFunc.src == GL_ONE && blendFunc.dst == GL_ZERO)
    {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendFunc(blendFunc.src, blendFunc.dst);
}
} // namespace

void drawPositionColorStrip(const float* positions, const sgColor4F* colors, int count,
                            const sgBlendFunc& blendFunc)
{
    if (positions == nullptr || colors == nullptr || count < 3)
    {
        return;
    }
    if (builtProgram.program == 0 && !buildProgram())
    {
        return;
    }
    Mat4 projection;
    Mat4 modelView;
    Mat4 mvp;
    matrixStackGet(kMatrixModeProjection, &projection);
    matrixStackGet(kMatrixModeModelView, &modelView);
    // Projection times model-view: a vertex goes through the model-view matrix first.
    mat4Multiply(&mvp, &projection, &modelView);

    glUseProgram(builtProgram.program);
    glUniformMatrix4fv(builtProgram.mvpLocation, 1, GL_FALSE, mvp.m);
    applyBlendFunc(blendFunc);
    // With no buffer bound, the pointers below are read as client memory addresses rather than
    // buffer offsets.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnableVertexAttribArray(kAttributePosition);
    glEnableVertexAttribArray(kAttributeColor);
    glDisableVertexAttribArray(kAttributeTexCoords);
    // Stride 0 means tightly packed, so four vertices take 8 position floats and 16 colour floats.
    // GL fills in z as 0 and w as 1.
    glVertexAttribPointer(kAttributePosition, 2, GL_FLOAT, GL_FALSE, 0, positions);
    glVertexAttribPointer(kAttributeColor, 4, GL_FLOAT, GL_FALSE, 0, colors);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, count);
    ++drawCallCount;
}

void purgePositionColorProgram()
{
    if (builtProgram.program != 0)
    {
        glDeleteProgram(builtProgram.program);
    }
    builtProgram = PositionColorProgram();
}

} // namespace engine2d
