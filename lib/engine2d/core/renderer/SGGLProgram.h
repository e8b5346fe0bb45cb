#pragma once

#include "core/base/SGObject.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine2d
{

struct Mat4;

// One linked GL ES 2.0 program: its shaders until linking, the locations of the engine's
// built-in uniforms and the last value sent to each uniform location, so unchanged values are
// never uploaded again. Owns the GL program. Main (GL) thread only.
//
// Build sequence: initWithShaderSources, bindAttribLocation for each attribute,
// linkAndReleaseShaders, fetchBuiltinUniformLocations, then getUniformLocation for the
// program's own uniforms. Each draw calls makeCurrent, applyBuiltinUniforms and the setters.
class SGGLProgram : public SGObject
{
public:
    enum BuiltinUniform
    {
        kUniformPMatrix,
        kUniformMVMatrix,
        kUniformMVPMatrix,
        kUniformTime,
        kUniformSinTime,
        kUniformCosTime,
        kUniformRandom01,
        kUniformSampler,
        kUniformCount
    };

    SGGLProgram();
    ~SGGLProgram() override;

    // Either source may be null (that shader is left out). False, after logging, when a
    // source fails to compile.
    bool initWithShaderSources(const char* vertexSource, const char* fragmentSource);
    // Compiles the source behind the precision line and the built-in uniform header. A null
    // source returns false and creates nothing; a failed compile logs its info log.
    bool compileShader(uint32_t* shader, uint32_t type, const char* source);
    // Must precede linking.
    void bindAttribLocation(const char* attributeName, uint32_t index);
    // Links, deletes the shader objects and clears the uniform cache (locations may change).
    // False, after logging the info log, when the link fails.
    bool linkAndReleaseShaders();
    void fetchBuiltinUniformLocations();
    void makeCurrent();
    // -1 when the program has no such uniform.
    int32_t getUniformLocation(const char* name) const;

    // True when the value differs from the last one sent to the location (or none was), and
    // records it after flushing the draws held back; the caller then uploads. A negative location is never recorded.
    bool updateUniformCache(int32_t location, const void* data, size_t byteCount);

    void setUniformInt(int32_t location, int value);
    void setUniformFloat(int32_t location, float value);
    void setUniformFloat2(int32_t location, float x, float y);
    void setUniformFloat4(int32_t location, float x, float y, float z, float w);
    void setUniformFloat4v(int32_t location, const float* values, unsigned int count);
    void setUniformMatrix4v(int32_t location, const float* matrices, unsigned int count);

    // Projection, model-view and their product from the matrix stacks; the time uniforms when
    // the program uses them; SG_Random01 when declared.
    void applyBuiltinUniforms();
    // The same from the given matrices.
    void applyBuiltinUniforms(const Mat4& projection, const Mat4& modelView);

    uint32_t getProgram() const;
    int32_t getBuiltinUniformLocation(BuiltinUniform uniform) const;
    bool usesTime() const;

private:
    void deleteShaders();

    uint32_t m_program = 0;
    uint32_t m_vertexShader = 0;
    uint32_t m_fragmentShader = 0;
    int32_t m_builtinUniforms[kUniformCount] = {};
    std::unordered_map<int32_t, std::vector<unsigned char>> m_uniformCache;
    bool m_usesTime = false;
};

} // namespace engine2d
