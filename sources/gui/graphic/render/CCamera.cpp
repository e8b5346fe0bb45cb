/*
 * Keeps projection times view ready: both setters recompute the product, so apply only hands it
 * over.
 */
#include "gui/graphic/render/CCamera.h"

#include "gui/graphic/render/matrix.h"
#include "gui/graphic/shader/IShader.h"

namespace gui
{

CCamera::CCamera()
{
    matrixIdentity(m_view);
}

void CCamera::setOrtho(float left, float right, float bottom, float top, float nearZ, float farZ)
{
    matrixOrthographic(m_projection, left, right, bottom, top, nearZ, farZ);
    updateCombined();
}

void CCamera::apply(IShader* shader)
{
    if (shader != nullptr)
    {
        shader->setProjection(m_combined);
    }
}

void CCamera::setView(const float* m)
{
    matrixCopy(m_view, m);
    updateCombined();
}

void CCamera::updateCombined()
{
    // With the view as right factor, a point passes through the view first and the projection
    // second.
    matrixMultiply(m_combined, m_projection, m_view);
}

} // namespace gui
