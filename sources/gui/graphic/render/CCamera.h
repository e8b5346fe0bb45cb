#pragma once

#include "gui/graphic/render/ICamera.h"

namespace gui
{

// An orthographic camera: projection, view (identity at first) and their product. Every user
// calls setOrtho before apply.
class CCamera : public ICamera
{
public:
    CCamera();

    void setOrtho(float left, float right, float bottom, float top, float nearZ,
                  float farZ) override;
    // Hands the combined matrix to the shader's setProjection.
    void apply(IShader* shader) override;
    void setView(const float* m) override;

    const float* getCombined() const
    {
        return m_combined;
    }

private:
    void updateCombined();

    float m_projection[16] = {};
    float m_view[16] = {};
    float m_combined[16] = {};
};

} // namespace gui
