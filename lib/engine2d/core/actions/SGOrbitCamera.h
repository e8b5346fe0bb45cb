#pragma once

#include "core/actions/SGActionCamera.h"

namespace engine2d
{

// Moves the eye of its target's camera on a sphere: the radius (in units of the camera's
// default eye distance), the zenith (angle from the z axis) and the azimuth (in the x-y plane)
// each change by their delta over the duration. A NaN radius or angle starts from the
// camera's current one.
class SGOrbitCamera : public SGActionCamera
{
public:
    // Autoreleased; angles in degrees.
    static SGOrbitCamera* create(float duration, float radius, float deltaRadius, float angleZ,
                                 float deltaAngleZ, float angleX, float deltaAngleX);

    using SGActionInterval::initWithDuration;
    bool initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                          float deltaAngleZ, float angleX, float deltaAngleX);

    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void update(float time) override;

    // This action run backwards.
    SGActionInterval* reverse() override;

    // The eye of the target's camera relative to its centre, in spherical coordinates: the
    // radius in units of the default eye distance, the zenith and azimuth in radians. Leaves the
    // outputs alone without a target.
    void sphericalRadius(float* radius, float* zenith, float* azimuth);

private:
    float m_radius = 0.0f;
    float m_deltaRadius = 0.0f;
    float m_angleZ = 0.0f;
    float m_deltaAngleZ = 0.0f;
    float m_angleX = 0.0f;
    float m_deltaAngleX = 0.0f;
    float m_radZ = 0.0f;
    float m_radDeltaZ = 0.0f;
    float m_radX = 0.0f;
    float m_radDeltaX = 0.0f;
};

} // namespace engine2d
