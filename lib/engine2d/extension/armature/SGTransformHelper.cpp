/*
 * Converts between the position, skews and scales of armature nodes and affine matrices. toMatrix
 * and fromMatrix are the two directions; makeRelativeToParent chains them, multiplying by the
 * parent's inverse in between. addNode and subtractNode work on the raw values without a matrix.
 */
#include "extension/armature/SGTransformHelper.h"

#include "extension/armature/SGBaseData.h"
#include "extension/armature/armature_constants.h"

#include <cmath>

namespace engine2d::extension
{

namespace
{

// Below this the parent's matrix counts as singular: its inverse would scale by 1e6 or more.
constexpr float kSingularDeterminant = 1e-6f;

} // namespace

void SGTransformHelper::toMatrix(const SGBaseData& node, SGAffineTransform& matrix)
{
    if (node.skewX == -node.skewY)
    {
        // A plain rotation: one sine and cosine serve both axes.
        const double sine = std::sin(static_cast<double>(node.skewX));
        const double cosine = std::cos(static_cast<double>(node.skewX));
        matrix.a = static_cast<float>(node.scaleX * cosine);
        // skewY is -skewX here, so sin(skewY) of the general branch equals -sine.
        matrix.b = static_cast<float>(node.scaleX * -sine);
        matrix.c = static_cast<float>(node.scaleY * sine);
        matrix.d = static_cast<float>(node.scaleY * cosine);
    }
    else
    {
        matrix.a = static_cast<float>(node.scaleX * std::cos(static_cast<double>(node.skewY)));
        matrix.b = static_cast<float>(node.scaleX * std::sin(static_cast<double>(node.skewY)));
        matrix.c = static_cast<float>(node.scaleY * std::sin(static_cast<double>(node.skewX)));
        matrix.d = static_cast<float>(node.scaleY * std::cos(static_cast<double>(node.skewX)));
    }
    matrix.tx = node.x;
    matrix.ty = node.y;
}

void SGTransformHelper::fromMatrix(const SGAffineTransform& matrix, SGBaseData& node)
{
    const SGPoint origin(matrix.tx, matrix.ty);
    SGPoint p1 = applyAffineTransformToPoint(SGPoint(0.0f, 1.0f), matrix);
    p1 = SGPoint(p1.x - origin.x, p1.y - origin.y);
    SGPoint p2 = applyAffineTransformToPoint(SGPoint(1.0f, 0.0f), matrix);
    p2 = SGPoint(p2.x - origin.x, p2.y - origin.y);

    // The y axis maps to (c, d) = scaleY * (sin skewX, cos skewX), whose angle from the x axis is
    // a quarter turn minus skewX, hence the subtraction.
    node.skewX = kArmatureHalfPi - std::atan2(p1.y, p1.x);
    node.skewY = std::atan2(p2.y, p2.x);
    // A length is never negative, so a mirrored node comes back in another form: scaleX -1 without
    // skew returns as scaleX 1 and a skewY of half a turn.
    node.scaleX = std::sqrt(matrix.a * matrix.a + matrix.b * matrix.b);
    node.scaleY = std::sqrt(matrix.c * matrix.c + matrix.d * matrix.d);
    node.x = matrix.tx;
    node.y = matrix.ty;
}

void SGTransformHelper::makeRelativeToParent(SGBaseData& node, const SGBaseData& parentNode)
{
    SGAffineTransform parent;
    toMatrix(parentNode, parent);
    const float determinant = parent.a * parent.d - parent.c * parent.b;
    // Written as a negated >= so that a NaN determinant also returns here.
    if (!(std::fabs(determinant) >= kSingularDeterminant))
    {
        return;
    }
    SGAffineTransform nodeMatrix;
    toMatrix(node, nodeMatrix);
    const SGAffineTransform inverse = {
        parent.d / determinant,
        -parent.b / determinant,
        -parent.c / determinant,
        parent.a / determinant,
        (parent.c * parent.ty - parent.d * parent.tx) / determinant,
        (parent.b * parent.tx - parent.a * parent.ty) / determinant,
    };
    // The node's matrix applies first, then the parent's inverse: under a parent merely moved to
    // (10, 0), a node at (15, 0) ends at (5, 0).
    fromMatrix(concatAffineTransforms(nodeMatrix, inverse), node);
}

void SGTransformHelper::addNode(SGBaseData& target, const SGBaseData& source)
{
    target.x += source.x;
    target.y += source.y;
    target.skewX += source.skewX;
    target.skewY += source.skewY;
    // Scales add like the rest: 1 plus a difference of 0.5 gives 1.5, but two full scales of 1
    // give 2.
    target.scaleX += source.scaleX;
    target.scaleY += source.scaleY;
}

void SGTransformHelper::subtractNode(SGBaseData& target, const SGBaseData& source)
{
    target.x -= source.x;
    target.y -= source.y;
    target.skewX -= source.skewX;
    target.skewY -= source.skewY;
    target.scaleX -= source.scaleX;
    target.scaleY -= source.scaleY;
}

} // namespace engine2d::extension
