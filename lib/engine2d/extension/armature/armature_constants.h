#pragma once

namespace engine2d::extension
{

// The constants the armature code computes with, in the precision each computation uses.
inline constexpr float kArmatureHalfPi = 1.5707964f;
inline constexpr float kArmaturePi = 3.1415927f;
inline constexpr float kArmatureTwoPi = 6.2831855f;
inline constexpr double kArmaturePiDouble = 3.141592653589793;
inline constexpr double kArmatureTwoPiDouble = 6.283185307179586;
inline constexpr float kArmatureRadiansToDegrees = 57.29578f;
inline constexpr float kArmatureDegreesToRadians = 0.017453292f;

// GL blend factors the armature data names.
inline constexpr unsigned int kBlendOne = 1;
inline constexpr unsigned int kBlendOneMinusSrcColor = 769;
inline constexpr unsigned int kBlendSrcAlpha = 770;
inline constexpr unsigned int kBlendOneMinusSrcAlpha = 771;
inline constexpr unsigned int kBlendDstColor = 774;

} // namespace engine2d::extension
