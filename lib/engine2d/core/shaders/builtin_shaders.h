#pragma once

#include <cstddef>

namespace engine2d
{

// One attribute a built-in program binds before linking.
struct BuiltinAttribute
{
    const char* name;
    unsigned int index;
};

// The sources and attribute bindings of one built-in program.
struct BuiltinShader
{
    const char* key;
    const char* vertexSource;
    const char* fragmentSource;
    BuiltinAttribute attributes[3];
    size_t attributeCount;
};

// Keys of the built-in programs in the shader cache, by type 0 to 9.
constexpr const char* kSGShader_PositionTextureColor = "ShaderPositionTextureColor";
constexpr const char* kSGShader_PositionTextureGray = "ShaderPositionTextureGray";
constexpr const char* kSGShader_PositionTextureColorAlphaTest =
    "ShaderPositionTextureColorAlphaTest";
constexpr const char* kSGShader_PositionColor = "ShaderPositionColor";
constexpr const char* kSGShader_PositionTexture = "ShaderPositionTexture";
constexpr const char* kSGShader_PositionTexture_uColor = "ShaderPositionTexture_uColor";
constexpr const char* kSGShader_PositionTextureA8Color = "ShaderPositionTextureA8Color";
constexpr const char* kSGShader_Position_uColor = "ShaderPosition_uColor";
constexpr const char* kSGShader_PositionLengthTextureColor = "ShaderPositionLengthTextureColor";
constexpr const char* kSGShader_ControlSwitch = "Shader_ControlSwitch";

// Uniforms of the built-in programs that their users set.
constexpr const char* kSGUniformAlphaTestValue = "SG_alpha_value";
constexpr const char* kSGUniformColor = "u_color";
constexpr const char* kSGUniformPointSize = "u_pointSize";
constexpr const char* kSGUniformMask = "u_mask";

constexpr int kSGBuiltinShaderCount = 10;

// The built-in program of a type from 0 to 9; null for any other type.
const BuiltinShader* builtinShader(int type);

} // namespace engine2d
