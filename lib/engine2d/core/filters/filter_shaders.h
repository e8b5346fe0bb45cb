#pragma once

#include <string>

namespace engine2d::extension
{

// GLSL sources of the filters, compiled behind the program class's precision line and
// built-in uniform header (SG_MVPMatrix and the others). Every fragment shader samples
// SG_Texture0. Filters without a vertex shader of their own use the shared ones: the
// position-texture shader, or the position-texture-colour one when they take the vertex colour.

extern const char* const kExposureFrag;
extern const char* const kBrightnessFrag;
extern const char* const kContrastFrag;
extern const char* const kSaturationFrag;
extern const char* const kGammaFrag;
extern const char* const kHueFrag;
extern const char* const kRGBFrag;
extern const char* const kHazeFrag;
extern const char* const kGrayFrag;

// The directional blurs: each pair of sources differs only in the direction.
extern const char* const kBlurFrag;
extern const std::string kHBlurVert;
extern const std::string kVBlurVert;
extern const std::string kGaussianHBlurFrag;
extern const std::string kGaussianVBlurFrag;
extern const char* const kZoomBlurFrag;
extern const char* const kMotionBlurVert;
extern const char* const kMotionBlurFrag;

extern const char* const kSharpenVert;
extern const char* const kSharpenFrag;
extern const char* const kDropShadowFrag;

} // namespace engine2d::extension
