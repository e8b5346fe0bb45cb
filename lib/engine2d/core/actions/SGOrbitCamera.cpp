/*
 * Swings the target's camera around a centre in spherical coordinates. Init stores the start
 * values in degrees with their changes, startWithTarget fills in the missing ones from the
 * camera's present place and converts the angles to radians, and update computes the eye position
 * from them. The radius is measured in units of SGCamera::getZEye.
 */
#include "core/actions/SGOrbitCamera.h"

#include "core/actions/SGReverseTime.h"
#include "core/config/SGCamera.h"
#include "core/node/SGNode.h"

#include <cfloat>
#include <cmath>

namespace engine2d
{

namespace
{

constexpr float kRadiansPerDegree = 0.017453292f;
constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kPi = 3.1415927f;

} // namespace

SGOrbitCamera* SGOrbitCamera::create(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX)
{
    auto* action = new SGOrbitCamera();
    action->initWithDuration(duration, radius, deltaRadius, angleZ, deltaAngleZ, angleX,
                             deltaAngleX);
    action->autorelease();
    return action;
}

bool SGOrbitCamera::initWithDuration(float duration, float radius, float deltaRadius, float angleZ,
                                     float deltaAngleZ, float angleX, float deltaAngleX)
{
    SGActionInterval::initWithDuration(duration);
    m_radius = radius;
    m_deltaRadius = deltaRadius;
    m_angleZ = angleZ;
    m_deltaAngleZ = deltaAngleZ;
    m_angleX = angleX;
    m_deltaAngleX = deltaAngleX;
    // Only the changes are converted here; the start angles may still be NaN and wait for
    // startWithTarget.
    m_radDeltaZ = deltaAngleZ * kRadiansPerDegree;
    m_radDeltaX = deltaAngleX * kRadiansPerDegree;
    return true;
}

SGObject* SGOrbitCamera::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGOrbitCamera>(target);
    SGCopyTarget base(copy);
    SGActionInterval::copyInto(&base);
    copy->initWithDuration(getDuration(), m_radius, m_deltaRadius, m_angleZ, m_deltaAngleZ,
                           m_angleX, m_deltaAngleX);
    return copy;
}

void SGOrbitCamera::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    float radius = 0.0f;
    float zenith = 0.0f;
    float azimuth = 0.0f;
    // Reads the node through getTarget, so the base start has to come first.
    sphericalRadius(&radius, &zenith, &azimuth);
    // NaN stands for "start from where the camera is". The value found replaces it in the member,
    // so later starts and copies use that value; the same goes for both angles below.
    if (std::isnan(m_radius))
    {
        m_radius = radius;
    }
    if (std::isnan(m_angleZ))
    {
        m_angleZ = zenith * kDegreesPerRadian;
    }
    if (std::isnan(m_angleX))
    {
        m_angleX = azimuth * kDegreesPerRadian;
    }
    m_radZ = m_angleZ * kRadiansPerDegree;
    m_radX = m_angleX * kRadiansPerDegree;
}

void SGOrbitCamera::update(float time)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    const float r = (m_radius + m_deltaRadius * time) * SGCamera::getZEye();
    const float za = m_radZ + m_radDeltaZ * time;
    const float xa = m_radX + m_radDeltaX * time;
    // za is the angle from the z axis and xa the angle around it. With za at 0 the offset is (0,
    // 0, r); with za at 90 degrees and xa at 0 it is (r, 0, 0).
    target->getCamera()->setEyeXYZ(m_centerXOrig + r * std::sin(za) * std::cos(xa),
                                   m_centerYOrig + r * std::sin(za) * std::sin(xa),
                                   m_centerZOrig + r * std::cos(za));
}

// Hands over this action itself instead of building a second orbit with negated changes.
SGActionInterval* SGOrbitCamera::reverse()
{
    return SGReverseTime::create(this);
}

// Finds the inverse of update's formula: radius in getZEye units, angles in radians. Without a
// target the outputs keep the caller's values. Since asin covers only -90 to 90 degrees, a
// negative x is mirrored: an offset of (-1, 0, 0) gives an azimuth of 180 degrees.
void SGOrbitCamera::sphericalRadius(float* radius, float* zenith, float* azimuth)
{
    SGNode* target = getTarget();
    if (target == nullptr)
    {
        return;
    }
    float eyeX = 0.0f;
    float eyeY = 0.0f;
    float eyeZ = 0.0f;
    float centerX = 0.0f;
    float centerY = 0.0f;
    float centerZ = 0.0f;
    SGCamera* camera = target->getCamera();
    camera->getEyeXYZ(&eyeX, &eyeY, &eyeZ);
    camera->getCenterXYZ(&centerX, &centerY, &centerZ);
    const float x = eyeX - centerX;
    const float y = eyeY - centerY;
    const float z = eyeZ - centerZ;
    float r = std::sqrt(x * x + y * y + z * z);
    float s = std::sqrt(x * x + y * y);
    // An eye on the centre, or on the z axis, would divide 0 by 0.
    if (s == 0.0f)
    {
        // y is 0 here as well, so the azimuth comes out as 0.
        s = FLT_EPSILON;
    }
    if (r == 0.0f)
    {
        // z is 0 here too, so the zenith becomes acos(0), which is 90 degrees.
        r = FLT_EPSILON;
    }
    *zenith = std::acos(z / r);
    *azimuth = x < 0.0f ? kPi - std::asin(y / s) : std::asin(y / s);
    *radius = r / SGCamera::getZEye();
}

} // namespace engine2d
