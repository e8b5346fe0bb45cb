#pragma once

#include "core/base/SGObject.h"
#include "core/math/Mat4.h"

namespace engine2d
{

// A node's camera: eye, centre and up vector, applied to the model-view matrix as a look-at
// transform. The matrix is rebuilt only after a setter changed the vectors.
class SGCamera : public SGObject
{
public:
    SGCamera();

    // Both set the defaults: eye (0, 0, FLT_EPSILON), centre (0, 0, 0), up (0, 1, 0), clean.
    bool init();
    void restore();

    void setDirty(bool isDirty);
    bool isDirty() const;

    // Rebuilds the look-at matrix when dirty, then multiplies the current matrix stack's top
    // by it.
    void locate();

    void setEyeXYZ(float x, float y, float z);
    void setCenterXYZ(float x, float y, float z);
    void setUpXYZ(float x, float y, float z);
    void getEyeXYZ(float* x, float* y, float* z) const;
    void getCenterXYZ(float* x, float* y, float* z) const;
    void getUpXYZ(float* x, float* y, float* z) const;

    // The default eye z, FLT_EPSILON.
    static float getZEye();

private:
    float m_eyeX;
    float m_eyeY;
    float m_eyeZ;
    float m_centerX;
    float m_centerY;
    float m_centerZ;
    float m_upX;
    float m_upY;
    float m_upZ;
    bool m_isDirty;
    Mat4 m_lookupMatrix;
};

} // namespace engine2d
