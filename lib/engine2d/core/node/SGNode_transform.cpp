/*
 * Builds the node's affine transform from position, rotation, scale, skew and anchor, caches it,
 * and derives the inverse, world and matrix stack forms from it. The transform and its inverse
 * each have a dirty flag and are recomputed on the next read. World transforms are not cached:
 * each request walks the parent chain again. Drawing takes another route, multiplying the same
 * local transform onto the matrix stack along with any camera.
 */
#include "core/node/SGNode.h"

#include "core/config/SGCamera.h"
#include "core/node/SGGridBase.h"
#include "core/math/Mat4.h"
#include "core/math/matrix_stacks.h"
#include "core/touch/SGTouch.h"

#include <cmath>
#include <vector>

// The node's transforms and the coordinate conversions built on them.
namespace engine2d
{

namespace
{
// The node transform's own degrees-to-radians factor.
constexpr float kRadiansPerDegree = 0.017453292f;

// The comparison is exact, so a matrix that is off by a rounding error still counts as a real
// transform.
bool isIdentity(const SGAffineTransform& t)
{
    return t.a == 1.0f && t.b == 0.0f && t.c == 0.0f && t.d == 1.0f && t.tx == 0.0f && t.ty == 0.0f;
}
} // namespace

// Gives the point in the parent where the anchor lands. With position (100, 50) and anchor (10,
// 20), a node that ignores its anchor gets (110, 70); the anchor is subtracted again later, which
// puts an unscaled, unrotated node's own origin at (100, 50).
SGPoint SGNode::transformOrigin() const
{
    if (!m_isIgnoreAnchorPointForPosition)
    {
        return m_position;
    }
    return SGPoint(m_position.x + m_anchorPointInPoints.x, m_position.y + m_anchorPointInPoints.y);
}

const SGAffineTransform& SGNode::nodeToParentTransform()
{
    if (!m_isTransformDirty)
    {
        return m_transform;
    }
    const SGPoint origin = transformOrigin();
    float x = origin.x;
    float y = origin.y;

    float cx = 1.0f;
    float sx = 0.0f;
    float cy = 1.0f;
    float sy = 0.0f;
    if (m_rotationX != 0.0f || m_rotationY != 0.0f)
    {
        const float radiansX = m_rotationX * kRadiansPerDegree;
        const float radiansY = m_rotationY * kRadiansPerDegree;
        cx = std::cos(radiansX);
        // The negated angle makes positive rotation clockwise with y pointing up: at 90 degrees on
        // both axes, the node's x axis (1, 0) maps to (0, -1).
        sx = std::sin(-radiansX);
        cy = std::cos(radiansY);
        sy = std::sin(-radiansY);
    }

    const bool needsSkew = m_skewX != 0.0f || m_skewY != 0.0f;
    const float ax = m_anchorPointInPoints.x;
    const float ay = m_anchorPointInPoints.y;
    const bool hasAnchor = !m_anchorPointInPoints.equals(kSGPointZero);

    // Without skew the anchor offset folds into the translation directly.
    if (!needsSkew && hasAnchor)
    {
        // Moves the translation so that the anchor lands on the origin computed above. With origin
        // (100, 50), anchor (10, 20), scale 2 and no rotation, x becomes 100 - 20 = 80 and y
        // becomes 50 - 40 = 10; the anchor then maps to 2 * 10 + 80 = 100 and 2 * 20 + 10 = 50.
        x += -cy * ax * m_scaleX + sx * ay * m_scaleY;
        y += -sy * ax * m_scaleX - cx * ay * m_scaleY;
    }

    m_transform =
        makeAffineTransform(cy * m_scaleX, sy * m_scaleX, -sx * m_scaleY, cx * m_scaleY, x, y);

    if (needsSkew)
    {
        const SGAffineTransform skew =
            makeAffineTransform(1.0f, std::tan(m_skewY * kRadiansPerDegree),
                                std::tan(m_skewX * kRadiansPerDegree), 1.0f, 0.0f, 0.0f);
        // Skew acts on the node's points before scale and rotation, so it changes where the anchor
        // ends up. That is why the anchor shift waits until the skew is in the matrix.
        m_transform = concatAffineTransforms(skew, m_transform);
        if (hasAnchor)
        {
            m_transform = translateAffineTransform(m_transform, -ax, -ay);
        }
    }

    // Applied on every recomputation, so a later geometry change keeps it.
    if (m_hasAdditionalTransform)
    {
        m_transform = concatAffineTransforms(m_transform, m_additionalTransform);
    }
    m_isTransformDirty = false;
    return m_transform;
}

// A shortcut for nodes that are only moved: it gives the translation nodeToParentTransform would,
// without touching the cache. Position (100, 50) with anchor (10, 20) gives (90, 30). On false, tx
// and ty are left as they were.
bool SGNode::translationToParent(float& tx, float& ty) const
{
    if (m_rotationX != 0.0f || m_rotationY != 0.0f || m_scaleX != 1.0f || m_scaleY != 1.0f ||
        m_skewX != 0.0f || m_skewY != 0.0f || m_hasAdditionalTransform)
    {
        return false;
    }
    const SGPoint origin = transformOrigin();
    float x = origin.x;
    float y = origin.y;
    if (!m_anchorPointInPoints.equals(kSGPointZero))
    {
        // nodeToParentTransform's anchor terms with cosines 1, sines 0 and scales 1, kept term
        // by term: the zero terms decide the sign of a zero result.
        const float ax = m_anchorPointInPoints.x;
        const float ay = m_anchorPointInPoints.y;
        // With x at -0.0, ax 0 and ay 20, the sum -0.0 + 0.0 is +0.0 and x ends as +0.0; without
        // the second term it would stay -0.0.
        x += -ax + 0.0f * ay;
        y += -0.0f * ax - ay;
    }
    tx = x;
    ty = y;
    return true;
}

const SGAffineTransform& SGNode::parentToNodeTransform()
{
    if (m_isInverseDirty)
    {
        m_inverse = invertAffineTransform(nodeToParentTransform());
        m_isInverseDirty = false;
    }
    return m_inverse;
}

SGAffineTransform SGNode::nodeToWorldTransform()
{
    SGAffineTransform t = nodeToParentTransform();
    for (SGNode* p = m_parent; p != nullptr; p = p->m_parent)
    {
        // The child's transform goes first and the parent's second, from the nearest ancestor up
        // to the root. Swapping the arguments would apply the outer transforms first.
        t = concatAffineTransforms(t, p->nodeToParentTransform());
    }
    return t;
}

SGAffineTransform SGNode::worldToNodeTransform()
{
    return invertAffineTransform(nodeToWorldTransform());
}

void SGNode::setAdditionalTransform(const SGAffineTransform& transform)
{
    m_additionalTransform = transform;
    // An identity clears the flag, which spares the extra multiplication and lets
    // translationToParent succeed again.
    m_hasAdditionalTransform = !isIdentity(transform);
    // The inverse depends on the transform, so it goes stale too.
    markTransformDirty();
}

SGPoint SGNode::convertToNodeSpace(const SGPoint& worldPoint)
{
    return applyAffineTransformToPoint(worldPoint, worldToNodeTransform());
}

SGPoint SGNode::convertToWorldSpace(const SGPoint& nodePoint)
{
    return applyAffineTransformToPoint(nodePoint, nodeToWorldTransform());
}

SGPoint SGNode::convertToNodeSpaceAR(const SGPoint& worldPoint)
{
    // The result is relative to the anchor, so a world point lying exactly on the anchor gives (0,
    // 0).
    return convertToNodeSpace(worldPoint) - m_anchorPointInPoints;
}

SGPoint SGNode::convertToWorldSpaceAR(const SGPoint& nodePoint)
{
    return convertToWorldSpace(nodePoint + m_anchorPointInPoints);
}

SGPoint SGNode::convertTouchToNodeSpace(SGTouch* touch)
{
    return convertToNodeSpace(touch->getLocation());
}

SGPoint SGNode::convertTouchToNodeSpaceAR(SGTouch* touch)
{
    return convertToNodeSpaceAR(touch->getLocation());
}

void SGNode::applyTransform()
{
    Mat4 matrix;
    affineTransformToGL(nodeToParentTransform(), &matrix);
    // Element 14 is the z translation of a column-major matrix, which the 2D transform cannot
    // supply.
    matrix.m[14] = m_vertexZ;
    matrixStackMultiply(&matrix);
    // An active grid captures the node and draws it through its own projection instead.
    if (m_camera && !(m_grid && m_grid->isActive()))
    {
        applyCamera();
    }
}

void SGNode::applyCamera()
{
    // The camera looks at the node around its anchor point.
    const float ax = m_anchorPointInPoints.x;
    const float ay = m_anchorPointInPoints.y;
    const bool hasAnchor = ax != 0.0f || ay != 0.0f;
    if (hasAnchor)
    {
        matrixStackTranslate(ax, ay, 0.0f);
    }
    // The camera's matrix lands between the two shifts, so it turns about the anchor instead of
    // the node's origin.
    m_camera->locate();
    if (hasAnchor)
    {
        matrixStackTranslate(-ax, -ay, 0.0f);
    }
}

void SGNode::applyAncestorTransforms()
{
    std::vector<SGNode*> ancestors;
    for (SGNode* p = m_parent; p != nullptr; p = p->m_parent)
    {
        ancestors.push_back(p);
    }
    // The list runs from the nearest parent to the root, and the stack needs the root multiplied
    // first, hence the reverse walk. The node's own transform is left to the caller.
    for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    {
        (*it)->applyTransform();
    }
}

} // namespace engine2d
