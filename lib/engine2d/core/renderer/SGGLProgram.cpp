/*
 * Builds one GL program from two optional sources and sends its uniforms through a cache of last
 * values. Each source is compiled behind a shared header, the program is linked, and the built-in
 * locations are then looked up by name. Every setter asks updateUniformCache first, which flushes
 * held-back draws and records the bytes only when they differ; only then does glUniform run. Since
 * glUniform writes to the current program while the cache belongs to this object, makeCurrent must
 * come before the setters. applyBuiltinUniforms feeds matrices, frame time and random numbers
 * through those same setters.
 */
#include "core/renderer/SGGLProgram.h"

#include "core/log/SGLog.h"
#include "core/math/Mat4.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/gl_state_cache.h"
#include "core/renderer/pending_draws.h"

#include <GLES2/gl2.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine2d
{

namespace
{

// Indexed by BuiltinUniform, so the order must follow the enum: entry 3, SG_Time, belongs to
// kUniformTime.
const char* const kBuiltinUniformNames[SGGLProgram::kUniformCount] = {
    "SG_PMatrix", "SG_MVMatrix", "SG_MVPMatrix", "SG_Time",
    "SG_SinTime", "SG_CosTime",  "SG_Random01",  "SG_Texture0",
};

constexpr const char* kVertexPrecision = "precision highp float;\n";
// GLSL ES gives fragment shaders no default float precision, so this must stand before the
// header's first float type.
constexpr const char* kFragmentPrecision = "precision mediump float;\n";
// SG_Texture0 is not declared here; a shader that samples it has to declare it itself.
constexpr const char* kBuiltinUniformHeader = "uniform mat4 SG_PMatrix;\n"
                                              "uniform mat4 SG_MVMatrix;\n"
                                              "uniform mat4 SG_MVPMatrix;\n"
                                              "uniform vec4 SG_Time;\n"
                                              "uniform vec4 SG_SinTime;\n"
                                              "uniform vec4 SG_CosTime;\n"
                                              "uniform vec4 SG_Random01;\n"
                                              "//SG INCLUDES END\n\n";

// rand() × 2^-31, as the shaders expect values in [0, 1).
float randomUnit()
{
    return static_cast<float>(std::rand()) * (1.0f / 2147483648.0f);
}

std::string shaderInfoLog(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length counts the terminating zero, so 1 also means an empty log.
    if (length <= 1)
    {
        return std::string();
    }
    std::string text(static_cast<size_t>(length), '\0');
    glGetShaderInfoLog(shader, length, nullptr, &text[0]);
    // Cuts the string at the terminator GL wrote, which would otherwise count as part of the text.
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string programInfoLog(GLuint program)
{
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1)
    {
        return std::string();
    }
    std::string text(static_cast<size_t>(length), '\0');
    glGetProgramInfoLog(program, length, nullptr, &text[0]);
    text.resize(std::strlen(text.c_str()));
    return text;
}

} // namespace

SGGLProgram::SGGLProgram() = default;

SGGLProgram::~SGGLProgram()
{
    deleteShaders();
    if (m_program != 0)
    {
        // Deleting through the state cache also makes it forget the name, which GL may give to a
        // later program.
        glStateDeleteProgram(m_program);
    }
}

// May be called again on the same object: the old shaders and program are deleted first. After a
// failed compile the new objects stay in the fields, to be freed by the next call or the
// destructor.
bool SGGLProgram::initWithShaderSources(const char* vertexSource, const char* fragmentSource)
{
    deleteShaders();
    if (m_program != 0)
    {
        glStateDeleteProgram(m_program);
    }
    m_program = glCreateProgram();
    // The new program can use the same location numbers, so values recorded for the old one would
    // wrongly suppress uploads.
    m_uniformCache.clear();
    m_vertexShader = 0;
    m_fragmentShader = 0;
    if (vertexSource != nullptr && !compileShader(&m_vertexShader, GL_VERTEX_SHADER, vertexSource))
    {
        SGLogError("SGGLProgram %u: the vertex shader failed to compile", m_program);
        return false;
    }
    if (fragmentSource != nullptr &&
        !compileShader(&m_fragmentShader, GL_FRAGMENT_SHADER, fragmentSource))
    {
        SGLogError("SGGLProgram %u: the fragment shader failed to compile", m_program);
        return false;
    }
    if (m_vertexShader != 0)
    {
        glAttachShader(m_program, m_vertexShader);
    }
    if (m_fragmentShader != 0)
    {
        glAttachShader(m_program, m_fragmentShader);
    }
    return true;
}

bool SGGLProgram::compileShader(uint32_t* shader, uint32_t type, const char* source)
{
    if (source == nullptr || shader == nullptr)
    {
        return false;
    }
    *shader = glCreateShader(type);
    // The pieces are compiled as one text in this order. A source therefore cannot carry a
    // #version line, which has to come before everything but comments and white space.
    const GLchar* pieces[] = {
        type == GL_VERTEX_SHADER ? kVertexPrecision : kFragmentPrecision,
        kBuiltinUniformHeader,
        source,
    };
    // Null lengths tell GL that each piece ends at its terminating zero.
    glShaderSource(*shader, 3, pieces, nullptr);
    glCompileShader(*shader);
    GLint status = GL_FALSE;
    glGetShaderiv(*shader, GL_COMPILE_STATUS, &status);
    if (status != GL_TRUE)
    {
        SGLogError("SGGLProgram: shader 0x%04X failed to compile: %s\nsource:\n%s", type,
                    shaderInfoLog(*shader).c_str(), source);
        return false;
    }
    return true;
}

// Takes effect at the next link; a program already linked keeps its attribute locations.
void SGGLProgram::bindAttribLocation(const char* attributeName, uint32_t index)
{
    glBindAttribLocation(m_program, index, attributeName);
}

bool SGGLProgram::linkAndReleaseShaders()
{
    glLinkProgram(m_program);
    // GL only marks attached shaders for deletion and keeps them until the program goes, so the
    // link status and log can still be read below.
    deleteShaders();
    // A relink sets every uniform back to zero and may move locations: the cached values are
    // no longer what the program holds.
    m_uniformCache.clear();
    GLint status = GL_FALSE;
    glGetProgramiv(m_program, GL_LINK_STATUS, &status);
    if (status != GL_TRUE)
    {
        SGLogError("SGGLProgram %u: link failed: %s", m_program,
                    programInfoLog(m_program).c_str());
        return false;
    }
    return true;
}

// Run this after a successful link. Until then the array holds zeros, and 0 is a valid location,
// unlike the -1 GL returns for a uniform the program lacks.
void SGGLProgram::fetchBuiltinUniformLocations()
{
    for (int i = 0; i < kUniformCount; ++i)
    {
        m_builtinUniforms[i] = glGetUniformLocation(m_program, kBuiltinUniformNames[i]);
    }
    // One time uniform is enough: the setters skip those whose location is -1.
    m_usesTime = m_builtinUniforms[kUniformTime] != -1 ||
                 m_builtinUniforms[kUniformSinTime] != -1 ||
                 m_builtinUniforms[kUniformCosTime] != -1;
    // The sampler is set through glUniform, which acts on the current program. The value 0 selects
    // texture unit 0, the unit glStateBindTexture2D binds.
    makeCurrent();
    setUniformInt(m_builtinUniforms[kUniformSampler], 0);
}

void SGGLProgram::makeCurrent()
{
    glStateUseProgram(m_program);
}

// Asks GL on each call, so code that sets a uniform every draw should keep the result.
int32_t SGGLProgram::getUniformLocation(const char* name) const
{
    return glGetUniformLocation(m_program, name);
}

bool SGGLProgram::updateUniformCache(int32_t location, const void* data, size_t byteCount)
{
    // A uniform the program lacks has location -1; returning false makes the setters skip it
    // without a flush or an upload.
    if (location < 0)
    {
        return false;
    }
    // Raw bytes are compared, not numbers: 0.0 and -0.0 count as a change, while a NaN with the
    // same bits does not.
    const auto* bytes = static_cast<const unsigned char*>(data);
    auto found = m_uniformCache.find(location);
    if (found == m_uniformCache.end())
    {
        // A first value is a change too: until now the location held the zero set by linking, and
        // held-back draws were made under that.
        flushPendingDraws();
        m_uniformCache.emplace(location, std::vector<unsigned char>(bytes, bytes + byteCount));
        return true;
    }
    std::vector<unsigned char>& stored = found->second;
    // A caller sending another size to the same location replaces the value as a change.
    if (stored.size() == byteCount && std::memcmp(stored.data(), bytes, byteCount) == 0)
    {
        return false;
    }
    // Draws held back with this program were made under the old value.
    flushPendingDraws();
    stored.assign(bytes, bytes + byteCount);
    return true;
}

// True of all the setters: the value is recorded before the upload, so with another program
// current the cache would claim a value this program never received.
void SGGLProgram::setUniformInt(int32_t location, int value)
{
    if (updateUniformCache(location, &value, sizeof value))
    {
        glUniform1i(location, value);
    }
}

void SGGLProgram::setUniformFloat(int32_t location, float value)
{
    if (updateUniformCache(location, &value, sizeof value))
    {
        glUniform1f(location, value);
    }
}

void SGGLProgram::setUniformFloat2(int32_t location, float x, float y)
{
    const float values[2] = {x, y};
    if (updateUniformCache(location, values, sizeof values))
    {
        glUniform2f(location, x, y);
    }
}

void SGGLProgram::setUniformFloat4(int32_t location, float x, float y, float z, float w)
{
    const float values[4] = {x, y, z, w};
    if (updateUniformCache(location, values, sizeof values))
    {
        glUniform4f(location, x, y, z, w);
    }
}

void SGGLProgram::setUniformFloat4v(int32_t location, const float* values, unsigned int count)
{
    // count is in vectors of four floats: 3 vectors compare and store 3 * 16 = 48 bytes.
    if (updateUniformCache(location, values, sizeof(float) * 4 * count))
    {
        glUniform4fv(location, static_cast<GLsizei>(count), values);
    }
}

void SGGLProgram::setUniformMatrix4v(int32_t location, const float* matrices, unsigned int count)
{
    if (updateUniformCache(location, matrices, sizeof(float) * 16 * count))
    {
        // GL ES 2.0 accepts only GL_FALSE for the transpose argument, so the matrices must already
        // be in column-major order.
        glUniformMatrix4fv(location, static_cast<GLsizei>(count), GL_FALSE, matrices);
    }
}

void SGGLProgram::applyBuiltinUniforms()
{
    Mat4 projection;
    Mat4 modelView;
    matrixStackGet(kMatrixModeProjection, &projection);
    matrixStackGet(kMatrixModeModelView, &modelView);
    applyBuiltinUniforms(projection, modelView);
}

void SGGLProgram::applyBuiltinUniforms(const Mat4& projection, const Mat4& modelView)
{
    Mat4 modelViewProjection;
    mat4Multiply(&modelViewProjection, &projection, &modelView);

    setUniformMatrix4v(m_builtinUniforms[kUniformPMatrix], projection.m, 1);
    setUniformMatrix4v(m_builtinUniforms[kUniformMVMatrix], modelView.m, 1);
    setUniformMatrix4v(m_builtinUniforms[kUniformMVPMatrix], modelViewProjection.m, 1);

    if (m_usesTime)
    {
        RenderServices* services = RenderServices::current();
        // Time follows the frame count, not a clock, and is multiplied as double before narrowing
        // to float. Frame 90 at 1/60 s gives t = 1.5.
        const float t = static_cast<float>(static_cast<double>(services->getTotalFrames()) *
                                           services->getAnimationInterval());
        // With t = 1.5 this sends 0.15, 1.5, 3 and 6.
        setUniformFloat4(m_builtinUniforms[kUniformTime], t / 10.0f, t, t * 2.0f, t * 4.0f);
        setUniformFloat4(m_builtinUniforms[kUniformSinTime], t / 8.0f, t / 4.0f, t / 2.0f,
                         std::sin(t));
        setUniformFloat4(m_builtinUniforms[kUniformCosTime], t / 8.0f, t / 4.0f, t / 2.0f,
                         std::cos(t));
    }

    // The check also spares rand(): a program without SG_Random01 leaves the shared random
    // sequence where it was.
    if (m_builtinUniforms[kUniformRandom01] != -1)
    {
        // Sequenced: the four draws go to x, y, z and w in this order.
        const float x = randomUnit();
        const float y = randomUnit();
        const float z = randomUnit();
        const float w = randomUnit();
        setUniformFloat4(m_builtinUniforms[kUniformRandom01], x, y, z, w);
    }
}

uint32_t SGGLProgram::getProgram() const
{
    return m_program;
}

int32_t SGGLProgram::getBuiltinUniformLocation(BuiltinUniform uniform) const
{
    // The range check keeps kUniformCount and values cast from outside the enum from reading past
    // the array.
    return uniform >= 0 && uniform < kUniformCount ? m_builtinUniforms[uniform] : -1;
}

bool SGGLProgram::usesTime() const
{
    return m_usesTime;
}

// Clearing each field after the delete lets the destructor, a new init and linking all call this
// without deleting a shader twice.
void SGGLProgram::deleteShaders()
{
    if (m_vertexShader != 0)
    {
        glDeleteShader(m_vertexShader);
        m_vertexShader = 0;
    }
    if (m_fragmentShader != 0)
    {
        glDeleteShader(m_fragmentShader);
        m_fragmentShader = 0;
    }
}

} // namespace engine2d
