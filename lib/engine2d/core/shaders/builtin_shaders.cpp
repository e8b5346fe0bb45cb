/*
 * Holds the sources of the built-in programs, apart from the shared vertex shaders, and ties each
 * key to its sources and attribute bindings in one table. builtinShader looks a row up by type, so
 * a type is simply a row number. Within a row, the varyings the fragment shader reads must match
 * those the vertex shader writes. The vertex sources use SG_MVPMatrix without declaring it and
 * rely on the header put in front of them.
 */
#include "core/shaders/builtin_shaders.h"

#include "core/shaders/vertex_attributes.h"
#include "core/shaders/vertex_shaders.h"

namespace engine2d
{

namespace
{

// Every source is compiled behind a precision line and the built-in uniform header.

const char* const kPositionTextureColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(SG_Texture0, v_texCoord);
}
)";

// The weights add up to 1, so white stays 1 while pure green becomes a grey of 0.587. The output
// depends on the texel alone, alpha included.
const char* const kPositionTextureGrayFrag = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    float grey = dot(texel.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, texel.a);
}
)";

// Discards a fragment when its texel alpha is at or below the threshold: with SG_alpha_value at
// 0.5, an alpha of 0.5 is dropped and 0.6 is drawn. The test comes before the vertex colour is
// multiplied in, so fading through that colour does not change which fragments pass.
const char* const kPositionTextureColorAlphaTestFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float SG_alpha_value;
void main()
{
    vec4 texel = texture2D(SG_Texture0, v_texCoord);
    if (texel.a <= SG_alpha_value)
    {
        discard;
    }
    gl_FragColor = texel * v_fragmentColor;
}
)";

const char* const kPositionColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";

const char* const kPositionTextureFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
void main()
{
    gl_FragColor = texture2D(SG_Texture0, v_texCoord);
}
)";

// One colour tints the whole draw, so the program needs no colour attribute.
const char* const kPositionTextureUColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
uniform vec4 u_color;
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
void main()
{
    gl_FragColor = texture2D(SG_Texture0, v_texCoord) * u_color;
}
)";

// The texture supplies only coverage: vertex alpha 0.5 and texel alpha 0.5 give 0.25. The rgb is
// not multiplied by that coverage, which the blend function has to allow for.
const char* const kPositionTextureA8ColorFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
void main()
{
    gl_FragColor = vec4(v_fragmentColor.rgb,
                        v_fragmentColor.a * texture2D(SG_Texture0, v_texCoord).a);
}
)";

// Colour and point size are uniforms, so position is the only attribute to feed. gl_PointSize has
// an effect only when points are drawn.
const char* const kPositionUColorVert = R"(
attribute vec4 a_position;
uniform vec4 u_color;
uniform float u_pointSize;
#ifdef GL_ES
varying lowp vec4 v_fragmentColor;
#else
varying vec4 v_fragmentColor;
#endif
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    gl_PointSize = u_pointSize;
    v_fragmentColor = u_color;
}
)";

// The uniform colour arrives through the same varying, so the plain colour shader fits unchanged.
const char* const kPositionUColorFrag = kPositionColorFrag;

// Multiplies rgb by alpha here, so a fed colour of (1, 0, 0, 0.5) leaves as (0.5, 0, 0, 0.5). The
// names a_texcoord and v_texcoord are in lower case, unlike in the other sources.
const char* const kPositionLengthTextureColorVert = R"(
#ifdef GL_ES
attribute mediump vec4 a_position;
attribute mediump vec2 a_texcoord;
attribute mediump vec4 a_color;
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
attribute vec4 a_position;
attribute vec2 a_texcoord;
attribute vec4 a_color;
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    v_color = vec4(a_color.rgb * a_color.a, a_color.a);
    v_texcoord = a_texcoord;
    gl_Position = SG_MVPMatrix * a_position;
}
)";

// A hard edge at the unit circle of the texture coordinates.
const char* const kPositionLengthTextureColorFrag = R"(
#ifdef GL_ES
varying mediump vec4 v_color;
varying mediump vec2 v_texcoord;
#else
varying vec4 v_color;
varying vec2 v_texcoord;
#endif
void main()
{
    gl_FragColor = v_color * step(0.0, 1.0 - length(v_texcoord));
}
)";

const char* const kControlSwitchFrag = R"(
#ifdef GL_ES
precision lowp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
uniform sampler2D u_mask;
void main()
{
    vec4 texel = texture2D(u_texture, v_texCoord);
    vec4 mask = texture2D(u_mask, v_texCoord);
    gl_FragColor = vec4(texel.rgb, mask.a * texel.a) * v_fragmentColor;
}
)";

// These names must match the attribute declarations in the vertex sources exactly.
constexpr BuiltinAttribute kPosition = {kSGAttributeNamePosition, kSGVertexAttrib_Position};
constexpr BuiltinAttribute kColor = {kSGAttributeNameColor, kSGVertexAttrib_Color};
constexpr BuiltinAttribute kTexCoord = {kSGAttributeNameTexCoord, kSGVertexAttrib_TexCoords};

// Row order defines the type numbers. The last value of a row is how many attributes it fills, and
// the cache binds only that many. Type 8 spells out its texture coordinate name because its vertex
// shader declares a_texcoord, not a_texCoord. The shared vertex shader pointers are defined in
// another source file, so the table may be filled at run time before main, and a static
// initialiser elsewhere could read it too early.
const BuiltinShader kBuiltinShaders[kSGBuiltinShaderCount] = {
    {kSGShader_PositionTextureColor, kPositionTextureColorVert, kPositionTextureColorFrag,
     {kPosition, kColor, kTexCoord}, 3},
    {kSGShader_PositionTextureGray, kPositionTextureColorVert, kPositionTextureGrayFrag,
     {kPosition, kColor, kTexCoord}, 3},
    {kSGShader_PositionTextureColorAlphaTest, kPositionTextureColorVert,
     kPositionTextureColorAlphaTestFrag, {kPosition, kColor, kTexCoord}, 3},
    {kSGShader_PositionColor, kPositionColorVert, kPositionColorFrag, {kPosition, kColor}, 2},
    {kSGShader_PositionTexture, kPositionTextureVert, kPositionTextureFrag,
     {kPosition, kTexCoord}, 2},
    {kSGShader_PositionTexture_uColor, kPositionTextureVert, kPositionTextureUColorFrag,
     {kPosition, kTexCoord}, 2},
    {kSGShader_PositionTextureA8Color, kPositionTextureColorVert, kPositionTextureA8ColorFrag,
     {kPosition, kColor, kTexCoord}, 3},
    {kSGShader_Position_uColor, kPositionUColorVert, kPositionUColorFrag, {kPosition}, 1},
    {kSGShader_PositionLengthTextureColor, kPositionLengthTextureColorVert,
     kPositionLengthTextureColorFrag,
     {kPosition, {"a_texcoord", kSGVertexAttrib_TexCoords}, kColor}, 3},
    {kSGShader_ControlSwitch, kPositionTextureColorVert, kControlSwitchFrag,
     {kPosition, kColor, kTexCoord}, 3},
};

} // namespace

const BuiltinShader* builtinShader(int type)
{
    if (type < 0 || type >= kSGBuiltinShaderCount)
    {
        return nullptr;
    }
    return &kBuiltinShaders[type];
}

} // namespace engine2d
