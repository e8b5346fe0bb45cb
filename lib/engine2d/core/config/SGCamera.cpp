/*
 * Keeps a look-at transform and applies it lazily. The vector setters store their values and mark
 * the matrix dirty; locate rebuilds it if needed, clears the mark and multiplies it onto the
 * current stack. The constructor and init both go through restore, which pairs the default vectors
 * with an identity matrix, so an untouched camera changes nothing on the stack.
 */
#include "core/config/SGCamera.h"

#include "core/math/Vec3.h"
#include "core/math/matrix_stacks.h"

#include <cfloat>

namespace engine2d
{

namespace
{
// Skips null pointers, so a caller may ask for a single component.
void writeVector(float x, float y, float z, float* outX, float* outY, float* outZ)
{
    if (outX != nullptr)
    {
        *outX = x;
    }
    if (outY != nullptr)
    {
        *outY = y;
    }
    if (outZ != nullptr)
    {
        *outZ = z;
    }
}
} // namespace

SGCamera::SGCamera()
{
    restore();
}

bool SGCamera::init()
{
    restore();
    return true;
}

void SGCamera::restore()
{
    m_eyeX = 0.0f;
    m_eyeY = 0.0f;
    m_eyeZ = getZEye();
    m_centerX = 0.0f;
    m_centerY = 0.0f;
    m_centerZ = 0.0f;
    m_upX = 0.0f;
    m_upY = 1.0f;
    m_upZ = 0.0f;
    // Identity takes the place of the default look-at, which differs from it only by a shift of
    // FLT_EPSILON.
    mat4Identity(&m_lookupMatrix);
    m_isDirty = false;
}

// Passing false after a setter makes locate keep the old matrix until the next change.
void SGCamera::setDirty(bool isDirty)
{
    m_isDirty = isDirty;
}

bool SGCamera::isDirty() const
{
    return m_isDirty;
}

void SGCamera::locate()
{
    if (m_isDirty)
    {
        Vec3 eye;
        Vec3 centre;
        Vec3 up;
        vec3Fill(&eye, m_eyeX, m_eyeY, m_eyeZ);
        vec3Fill(&centre, m_centerX, m_centerY, m_centerZ);
        vec3Fill(&up, m_upX, m_upY, m_upZ);
        mat4LookAt(&m_lookupMatrix, &eye, &centre, &up);
        m_isDirty = false;
    }
    matrixStackMultiply(&m_lookupMatrix);
}

void SGCamera::setEyeXYZ(float x, float y, float z)
{
    m_eyeX = x;
    m_eyeY = y;
    m_eyeZ = z;
    m_isDirty = true;
}

void SGCamera::setCenterXYZ(float x, float y, float z)
{
    m_centerX = x;
    m_centerY = y;
    m_centerZ = z;
    m_isDirty = true;
}

void SGCamera::setUpXYZ(float x, float y, float z)
{
    m_upX = x;
    m_upY = y;
    m_upZ = z;
    m_isDirty = true;
}

void SGCamera::getEyeXYZ(float* x, float* y, float* z) const
{
    writeVector(m_eyeX, m_eyeY, m_eyeZ, x, y, z);
}

void SGCamera::getCenterXYZ(float* x, float* y, float* z) const
{
    writeVector(m_centerX, m_centerY, m_centerZ, x, y, z);
}

void SGCamera::getUpXYZ(float* x, float* y, float* z) const
{
    writeVector(m_upX, m_upY, m_upZ, x, y, z);
}

float SGCamera::getZEye()
{
    // Not zero: with eye and centre at the same point the look-at would have no viewing direction.
    return FLT_EPSILON;
}

} // namespace engine2d
