/*
 * Builds the projection and model-view matrix stacks from the window size in points, and later
 * reads their product back to turn view points into GL points and the reverse. A conversion
 * therefore follows whatever the stacks hold at that moment, not the stored projection value. The
 * window size has to be set before the projection, since the matrices and the viewport are
 * computed from it. The matrix stacks are loaded even without a GL context, while the direct GL
 * calls are skipped.
 */
#include "core/director/SGDirector.h"

#include "core/director/SGDirectorDelegate.h"
#include "core/math/Mat4.h"
#include "core/math/Vec3.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/gl_state_cache.h"
#include "core/renderer/pending_draws.h"
#include "core/view/SGEGLViewProtocol.h"

#include <GLES2/gl2.h>

// The director's projection, its GL defaults and the conversions between view and GL
// coordinates.
namespace engine2d
{

namespace
{
// The eye distance at which a 60-degree field of view shows exactly the window's height.
constexpr float kZEyeDivisor = 1.1566f;
} // namespace

// Rebuilds the matrices even when the projection is unchanged, which is how setGLDefaultValues
// picks up a new window size.
void SGDirector::setProjection(SGDirectorProjection projection)
{
    const SGSize size = m_winSizeInPoints;
    setViewport();
    switch (projection)
    {
    case kSGDirectorProjection2D:
    {
        matrixStackSetMode(kMatrixModeProjection);
        matrixStackLoadIdentity();
        Mat4 orthographic;
        // One unit is one point with the origin at the bottom left; z from -1024 to 1024 stays
        // visible.
        mat4OrthographicProjection(&orthographic, 0.0f, size.width, 0.0f, size.height, -1024.0f,
                                   1024.0f);
        matrixStackMultiply(&orthographic);
        matrixStackSetMode(kMatrixModeModelView);
        matrixStackLoadIdentity();
        break;
    }
    case kSGDirectorProjection3D:
    {
        // For a height of 640 the eye stands at about 553.3, and 320 / 553.3 is close to tan 30,
        // so the plane z = 0 fills the view exactly.
        const float zEye = size.height / kZEyeDivisor;
        matrixStackSetMode(kMatrixModeProjection);
        matrixStackLoadIdentity();
        Mat4 perspective;
        mat4PerspectiveProjection(&perspective, 60.0f, size.width / size.height, 0.1f, zEye * 2.0f);
        matrixStackMultiply(&perspective);
        matrixStackSetMode(kMatrixModeModelView);
        matrixStackLoadIdentity();
        Vec3 eye;
        Vec3 centre;
        Vec3 up;
        vec3Fill(&eye, size.width / 2.0f, size.height / 2.0f, zEye);
        vec3Fill(&centre, size.width / 2.0f, size.height / 2.0f, 0.0f);
        vec3Fill(&up, 0.0f, 1.0f, 0.0f);
        Mat4 lookAt;
        mat4LookAt(&lookAt, &eye, &centre, &up);
        matrixStackMultiply(&lookAt);
        break;
    }
    case kSGDirectorProjectionCustom:
        // Without a delegate the stacks keep their previous matrices, yet the custom value is
        // still recorded below.
        if (m_projectionDelegate != nullptr)
        {
            m_projectionDelegate->updateProjection();
        }
        break;
    default:
        break;
    }
    m_projection = projection;
}

SGDirectorProjection SGDirector::getProjection() const
{
    return m_projection;
}

void SGDirector::setGLDefaultValues()
{
    setAlphaBlending(true);
    setDepthTest(false);
    setProjection(m_projection);
    if (hasGLContext())
    {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    }
}

void SGDirector::setAlphaBlending(bool isOn)
{
    if (!hasGLContext())
    {
        return;
    }
    if (isOn)
    {
        // The source factor of one expects colours already multiplied by their alpha.
        glStateBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    else
    {
        glStateBlendFunc(GL_ONE, GL_ZERO);
    }
}

void SGDirector::setDepthTest(bool isOn)
{
    // Queued draws go out first, so they are drawn under the depth state they were queued for.
    flushPendingDraws();
    if (!hasGLContext())
    {
        return;
    }
    if (isOn)
    {
        glClearDepthf(1.0f);
        glEnable(GL_DEPTH_TEST);
        // Equal depths pass, so of two nodes at the same z the later one drawn covers the earlier.
        glDepthFunc(GL_LEQUAL);
    }
    else
    {
        glDisable(GL_DEPTH_TEST);
    }
}

void SGDirector::setViewport()
{
    flushPendingDraws();
    if (m_openGLView != nullptr)
    {
        m_openGLView->setViewPortInPoints(0.0f, 0.0f, m_winSizeInPoints.width,
                                          m_winSizeInPoints.height);
    }
}

void SGDirector::setDelegate(SGDirectorDelegate* delegate)
{
    // Storing the delegate does not run it; it is called at the next setProjection with the custom
    // projection.
    m_projectionDelegate = delegate;
}

SGDirectorDelegate* SGDirector::getDelegate() const
{
    return m_projectionDelegate;
}

SGSize SGDirector::getWinSize()
{
    return m_winSizeInPoints;
}

SGSize SGDirector::getWinSizeInPixels()
{
    return m_winSizeInPoints * m_contentScaleFactor;
}

SGSize SGDirector::getVisibleSize()
{
    return m_openGLView != nullptr ? m_openGLView->getVisibleSize() : SGSize();
}

SGPoint SGDirector::getVisibleOrigin()
{
    return m_openGLView != nullptr ? m_openGLView->getVisibleOrigin() : SGPoint();
}

float SGDirector::getContentScaleFactor()
{
    return m_contentScaleFactor;
}

void SGDirector::setContentScaleFactor(float scale)
{
    // Setting the same scale again keeps the statistics labels.
    if (scale != m_contentScaleFactor)
    {
        m_contentScaleFactor = scale;
        forgetStatsLabels();
    }
}

SGPoint SGDirector::convertToGL(const SGPoint& point)
{
    if (m_openGLView == nullptr)
    {
        return point;
    }
    const Mat4 transform = matrixStackModelViewProjection();
    Mat4 inverse;
    // A matrix without an inverse leaves the point unconverted.
    if (mat4Inverse(&inverse, &transform) == nullptr)
    {
        return point;
    }
    // The clip-space depth of the plane z = 0.
    const float zClip = transform.m[14] / transform.m[15];
    const SGSize size = m_openGLView->getDesignResolutionSize();
    Vec3 clip;
    // Maps to the range -1 to 1 and flips y: in a 960 x 640 view, (240, 160) becomes (-0.5, 0.5),
    // which a 2D projection of that size turns into (240, 480).
    vec3Fill(&clip, 2.0f * point.x / size.width - 1.0f, 1.0f - 2.0f * point.y / size.height, zClip);
    Vec3 result;
    vec3TransformCoord(&result, &clip, &inverse);
    return SGPoint(result.x, result.y);
}

SGPoint SGDirector::convertToUI(const SGPoint& point)
{
    if (m_openGLView == nullptr)
    {
        return point;
    }
    const Mat4 transform = matrixStackModelViewProjection();
    Vec3 glPoint;
    // The point is taken to lie on the plane z = 0, matching convertToGL.
    vec3Fill(&glPoint, point.x, point.y, 0.0f);
    Vec3 clip;
    vec3TransformCoord(&clip, &glPoint, &transform);
    const SGSize size = m_openGLView->getDesignResolutionSize();
    return SGPoint(static_cast<float>(size.width * (clip.x * 0.5 + 0.5)),
                   static_cast<float>(size.height * (0.5 - clip.y * 0.5)));
}

} // namespace engine2d
