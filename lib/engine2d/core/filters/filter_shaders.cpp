/*
 * Holds the GLSL sources that the filters compile into programs. The colour shaders change one
 * texel at a time, while the blur and sharpen shaders weigh several samples around it. Some sample
 * positions are worked out in a vertex shader and arrive as varyings, so the names and array sizes
 * of such a pair must stay equal on both sides. Shaders that exist per axis share one body, with
 * the axis put in front as a define.
 */
#include "core/filters/filter_shaders.h"

#include <string>

namespace engine2d::extension
{

// Works in powers of two: 1 doubles the colour (0.3 becomes 0.6), -1 halves it and 0 leaves it
// unchanged.
const char* const kExposureFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_exposure;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(colour.rgb * pow(2.0, u_exposure), colour.a);
}
)";

// Shifts the three colour channels by the same amount, whatever the texel's alpha. With 0.2, a
// channel of 0.9 reaches 1.1, which an ordinary normalised colour buffer stores as 1.0.
const char* const kBrightnessFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_brightness;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(colour.rgb + vec3(u_brightness), colour.a);
}
)";

// Stretches the channels around mid grey, which stays fixed. A contrast of 2 moves 0.75 to 1.0 and
// 0.25 to 0.0; 1 changes nothing, and 0 flattens every colour to 0.5.
const char* const kContrastFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_contrast;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4((colour.rgb - vec3(0.5)) * u_contrast + vec3(0.5), colour.a);
}
)";

// Blends between the texel's luminance and its colour: 0 gives grey, 1 the original, and values
// above 1 push the channels further from grey. The weights add up to 1, so a grey texel keeps its
// value; pure red at 0 becomes a grey of 0.2125.
const char* const kSaturationFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_saturation;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    float luminance = dot(colour.rgb, vec3(0.2125, 0.7154, 0.0721));
    gl_FragColor = vec4(mix(vec3(luminance), colour.rgb, u_saturation), colour.a);
}
)";

// The uniform is the exponent itself: 2 darkens 0.5 to 0.25, 0.5 brightens 0.25 to 0.5, and 1
// changes nothing. It has to be above 0, because GLSL leaves pow undefined for a zero base with an
// exponent of zero or less.
const char* const kGammaFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_gamma;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(pow(colour.rgb, vec3(u_gamma)), colour.a);
}
)";

// Turns the chroma of the YIQ colour by the adjustment, keeping luma and chroma length.
const char* const kHueFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_hueAdjust;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    float luma = dot(colour, vec4(0.299, 0.587, 0.114, 0.0));
    float inPhase = dot(colour, vec4(0.595716, -0.274453, -0.321263, 0.0));
    float quadrature = dot(colour, vec4(0.211456, -0.522591, 0.31135, 0.0));
    float hue = atan(quadrature, inPhase) - u_hueAdjust;
    float chroma = sqrt(inPhase * inPhase + quadrature * quadrature);
    inPhase = chroma * cos(hue);
    quadrature = chroma * sin(hue);
    gl_FragColor = vec4(luma + 0.9563 * inPhase + 0.6210 * quadrature,
                        luma - 0.2721 * inPhase - 0.6474 * quadrature,
                        luma - 1.1070 * inPhase + 1.7046 * quadrature,
                        colour.a);
}
)";

// Scales each channel by its own factor: 1 keeps it, 0 removes it, and 0.5 turns 0.8 into 0.4.
// Alpha passes through.
const char* const kRGBFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_redAdj;
uniform float u_greenAdj;
uniform float u_blueAdj;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    gl_FragColor = vec4(colour.r * u_redAdj, colour.g * u_greenAdj, colour.b * u_blueAdj,
                        colour.a);
}
)";

const char* const kHazeFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_hazeDistance;
uniform float u_slope;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    float haze = v_texCoord.y * u_slope + u_hazeDistance;
    gl_FragColor = (colour - haze * vec4(1.0)) / (1.0 - haze);
}
)";

// The dot product takes in alpha too, so the fourth weight adds a share of the texel's opacity to
// the grey. Weights (0.5, 0.25, 0.25, 0) turn (0.4, 0.8, 0.2, 1) into 0.45. The vertex colour
// multiplies afterwards, so a coloured tint still shows.
const char* const kGrayFrag = R"(
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D SG_Texture0;
uniform vec4 u_grayParam;
void main()
{
    vec4 colour = texture2D(SG_Texture0, v_texCoord);
    float grey = dot(colour, u_grayParam);
    gl_FragColor = vec4(grey, grey, grey, colour.a) * v_fragmentColor;
}
)";

// Seven coordinates on each side of the centre along BLUR_DIRECTION, the farthest first,
// radius / 7 apart.
constexpr const char* kDirectionalBlurVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform float u_radius;
varying vec2 v_texCoord;
varying vec2 v_blurTexCoords[14];
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    for (int i = 0; i < 7; ++i)
    {
        vec2 offset = BLUR_DIRECTION * (u_radius / 7.0 * float(7 - i));
        v_blurTexCoords[i] = a_texCoord - offset;
        v_blurTexCoords[13 - i] = a_texCoord + offset;
    }
}
)";

// Belongs with kHBlurVert or kVBlurVert, which fill the fourteen coordinates. Indices 0 to 6
// approach the centre from one side and 7 to 13 leave it on the other, so the weights mirror each
// other around v_texCoord. They add up to 1 within rounding, which keeps flat areas at their
// brightness. With a radius of 0.07 the samples lie 0.01 apart, and indices 0 and 13 lie 0.07 from
// the centre.
const char* const kBlurFrag = R"(
varying vec2 v_texCoord;
varying vec2 v_blurTexCoords[14];
uniform sampler2D SG_Texture0;
void main()
{
    vec4 sum = vec4(0.0);
    sum += texture2D(SG_Texture0, v_blurTexCoords[0]) * 0.0044299121055113265;
    sum += texture2D(SG_Texture0, v_blurTexCoords[1]) * 0.00895781211794;
    sum += texture2D(SG_Texture0, v_blurTexCoords[2]) * 0.0215963866053;
    sum += texture2D(SG_Texture0, v_blurTexCoords[3]) * 0.0443683338718;
    sum += texture2D(SG_Texture0, v_blurTexCoords[4]) * 0.0776744219933;
    sum += texture2D(SG_Texture0, v_blurTexCoords[5]) * 0.115876621105;
    sum += texture2D(SG_Texture0, v_blurTexCoords[6]) * 0.147308056121;
    sum += texture2D(SG_Texture0, v_texCoord) * 0.159576912161;
    sum += texture2D(SG_Texture0, v_blurTexCoords[7]) * 0.147308056121;
    sum += texture2D(SG_Texture0, v_blurTexCoords[8]) * 0.115876621105;
    sum += texture2D(SG_Texture0, v_blurTexCoords[9]) * 0.0776744219933;
    sum += texture2D(SG_Texture0, v_blurTexCoords[10]) * 0.0443683338718;
    sum += texture2D(SG_Texture0, v_blurTexCoords[11]) * 0.0215963866053;
    sum += texture2D(SG_Texture0, v_blurTexCoords[12]) * 0.00895781211794;
    sum += texture2D(SG_Texture0, v_blurTexCoords[13]) * 0.0044299121055113265;
    gl_FragColor = sum;
}
)";

// Nine samples radius / resolution apart along BLUR_DIRECTION.
constexpr const char* kGaussianBlurFrag = R"(
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D SG_Texture0;
uniform float u_radius;
uniform float u_resolution;
void main()
{
    vec2 step = BLUR_DIRECTION * (u_radius / u_resolution);
    vec2 t = v_texCoord;
    vec4 sum = vec4(0.0);
    sum += texture2D(SG_Texture0, t - 4.0 * step) * 0.05;
    sum += texture2D(SG_Texture0, t - 3.0 * step) * 0.09;
    sum += texture2D(SG_Texture0, t - 2.0 * step) * 0.12;
    sum += texture2D(SG_Texture0, t - step) * 0.15;
    sum += texture2D(SG_Texture0, t) * 0.16;
    sum += texture2D(SG_Texture0, t + step) * 0.15;
    sum += texture2D(SG_Texture0, t + 2.0 * step) * 0.12;
    sum += texture2D(SG_Texture0, t + 3.0 * step) * 0.09;
    sum += texture2D(SG_Texture0, t + 4.0 * step) * 0.05;
    gl_FragColor = v_fragmentColor * sum;
}
)";

// Samples along the line through the blur centre, with a step that grows with the distance from
// it. At the centre the step is zero and the nine samples coincide; their weights add up to 1, so
// that texel is unchanged. With a size of 2 and a centre of 0.5, a coordinate of 0.9 gets a step
// of -0.4 * 2 / 100 = -0.008, and its outermost samples lie 0.032 away on either side.
const char* const kZoomBlurFrag = R"(
varying vec2 v_texCoord;
uniform sampler2D SG_Texture0;
uniform float u_blurSize;
uniform vec2 u_blurCenter;
void main()
{
    vec2 offset = (u_blurCenter - v_texCoord) * u_blurSize / 100.0;
    vec4 sum = texture2D(SG_Texture0, v_texCoord) * 0.18;
    sum += (texture2D(SG_Texture0, v_texCoord + offset) +
            texture2D(SG_Texture0, v_texCoord - offset)) * 0.15;
    sum += (texture2D(SG_Texture0, v_texCoord + 2.0 * offset) +
            texture2D(SG_Texture0, v_texCoord - 2.0 * offset)) * 0.12;
    sum += (texture2D(SG_Texture0, v_texCoord + 3.0 * offset) +
            texture2D(SG_Texture0, v_texCoord - 3.0 * offset)) * 0.09;
    sum += (texture2D(SG_Texture0, v_texCoord + 4.0 * offset) +
            texture2D(SG_Texture0, v_texCoord - 4.0 * offset)) * 0.05;
    gl_FragColor = sum;
}
)";

// Four coordinates behind and four ahead of the centre along the texel step.
const char* const kMotionBlurVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform vec2 u_directionalTexelStep;
varying vec2 v_texCoord;
varying vec2 v_stepsBack[4];
varying vec2 v_stepsAhead[4];
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    v_texCoord = a_texCoord;
    for (int k = 0; k < 4; ++k)
    {
        vec2 offset = float(k + 1) * u_directionalTexelStep;
        v_stepsBack[k] = a_texCoord - offset;
        v_stepsAhead[k] = a_texCoord + offset;
    }
}
)";

// Belongs with kMotionBlurVert. Index 0 is the nearest pair of samples and index 3 the farthest,
// so the weights fall with the index; with the centre they add up to 1. They are assigned one by
// one because GLSL ES 1.00 has no array initialisers. A texel step of (0.01, 0) smears the picture
// 0.04 to each side.
const char* const kMotionBlurFrag = R"(
varying vec2 v_texCoord;
varying vec2 v_stepsBack[4];
varying vec2 v_stepsAhead[4];
uniform sampler2D SG_Texture0;
void main()
{
    vec4 sum = texture2D(SG_Texture0, v_texCoord) * 0.18;
    float weights[4];
    weights[0] = 0.15;
    weights[1] = 0.12;
    weights[2] = 0.09;
    weights[3] = 0.05;
    for (int k = 0; k < 4; ++k)
    {
        sum += (texture2D(SG_Texture0, v_stepsBack[k]) + texture2D(SG_Texture0, v_stepsAhead[k])) *
               weights[k];
    }
    gl_FragColor = sum;
}
)";

// The centre multiplier less four edge multipliers is 1 for any sharpness, so flat areas keep
// their colour: 0.5 gives 3 for the centre and 0.5 for each neighbour. When both factors are 0 the
// neighbours fall on the centre and the colours come out unchanged.
const char* const kSharpenVert = R"(
attribute vec4 a_position;
attribute vec2 a_texCoord;
uniform float u_sharpness;
uniform float u_widthFactor;
uniform float u_heightFactor;
varying vec2 v_texCoord;
varying vec2 v_left;
varying vec2 v_right;
varying vec2 v_top;
varying vec2 v_bottom;
varying float v_centerMultiplier;
varying float v_edgeMultiplier;
void main()
{
    gl_Position = SG_MVPMatrix * a_position;
    vec2 widthStep = vec2(u_widthFactor, 0.0);
    vec2 heightStep = vec2(0.0, u_heightFactor);
    v_texCoord = a_texCoord;
    v_left = a_texCoord - widthStep;
    v_right = a_texCoord + widthStep;
    v_top = a_texCoord + heightStep;
    v_bottom = a_texCoord - heightStep;
    v_centerMultiplier = 1.0 + 4.0 * u_sharpness;
    v_edgeMultiplier = u_sharpness;
}
)";

// Subtracts the weighted neighbours from the amplified centre, which widens differences. At
// sharpness 0.5, a centre of 0.6 among neighbours of 0.5 becomes 0.6 * 3 - 2.0 * 0.5 = 0.8.
const char* const kSharpenFrag = R"(
varying vec2 v_texCoord;
varying vec2 v_left;
varying vec2 v_right;
varying vec2 v_top;
varying vec2 v_bottom;
varying float v_centerMultiplier;
varying float v_edgeMultiplier;
uniform sampler2D SG_Texture0;
void main()
{
    vec3 centre = texture2D(SG_Texture0, v_texCoord).rgb;
    vec3 left = texture2D(SG_Texture0, v_left).rgb;
    vec3 right = texture2D(SG_Texture0, v_right).rgb;
    vec3 top = texture2D(SG_Texture0, v_top).rgb;
    vec4 bottom = texture2D(SG_Texture0, v_bottom);
    gl_FragColor = vec4(centre * v_centerMultiplier -
                            (left + right + top + bottom.rgb) * v_edgeMultiplier,
                        bottom.a);
}
)";

// A vignette around the window centre, then a sepia tint; opaque. The vignette is
// smoothstep(0.75, 0.30, length) written with its edges in the order GLSL defines.
const char* const kDropShadowFrag = R"(
varying vec2 v_texCoord;
varying vec4 v_fragmentColor;
uniform sampler2D SG_Texture0;
uniform vec2 u_resolution;
void main()
{
    vec3 colour = texture2D(SG_Texture0, v_texCoord).rgb;
    vec2 position = gl_FragCoord.xy / u_resolution - 0.5;
    position.x *= u_resolution.x / u_resolution.y;
    float vignette = 1.0 - smoothstep(0.30, 0.75, length(position));
    colour = mix(colour, colour * vignette, 0.5);
    float grey = dot(colour, vec3(0.299, 0.587, 0.144));
    vec3 sepia = grey * vec3(1.2, 1.0, 0.8);
    gl_FragColor = vec4(mix(colour, sepia, 0.75), 1.0);
}
)";

namespace
{

// The axis is a unit vector, so multiplying it by a distance moves a sample along x only or y
// only. A preprocessor directive needs a line to itself, hence the line break at its end.
constexpr const char* kAlongX = "#define BLUR_DIRECTION vec2(1.0, 0.0)\n";
constexpr const char* kAlongY = "#define BLUR_DIRECTION vec2(0.0, 1.0)\n";

} // namespace

// For the directional blur the axis goes into the vertex shader, and kBlurFrag serves both. These
// strings are built during static initialisation, unlike the literals above, so static
// initialisers in other translation units cannot count on them being ready.
const std::string kHBlurVert = std::string(kAlongX) + kDirectionalBlurVert;
const std::string kVBlurVert = std::string(kAlongY) + kDirectionalBlurVert;
// Here the axis goes into the fragment shader, which works out its own sample positions. A radius
// of 2 at a resolution of 200 gives a step of 0.01, with the outermost samples 0.04 away; the
// resolution must not be 0. Each string blurs along one axis, so blurring both ways takes two
// passes.
const std::string kGaussianHBlurFrag = std::string(kAlongX) + kGaussianBlurFrag;
const std::string kGaussianVBlurFrag = std::string(kAlongY) + kGaussianBlurFrag;

} // namespace engine2d::extension
