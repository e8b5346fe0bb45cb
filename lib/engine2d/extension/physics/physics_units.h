#pragma once

namespace engine2d
{

// Chipmunk turns counter-clockwise in radians; the engine turns clockwise in degrees.
constexpr float kPhysicsDegreesPerRadian = 57.29578f;
constexpr float kPhysicsRadiansPerDegree = 0.017453292f;

} // namespace engine2d
