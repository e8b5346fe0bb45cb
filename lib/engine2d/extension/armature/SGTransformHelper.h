#pragma once

#include "core/math/SGAffineTransform.h"

namespace engine2d::extension
{

class SGBaseData;

// Conversions between the transform values of armature data (position, skews in radians,
// scales) and affine matrices, and sums and differences of transform values. Only the six
// transform values are read or written. Stateless: any thread may call them.
class SGTransformHelper
{
public:
    static void toMatrix(const SGBaseData& node, SGAffineTransform& matrix);
    static void fromMatrix(const SGAffineTransform& matrix, SGBaseData& node);

    // Re-expresses a node given in armature space in its parent's space. A parent whose
    // matrix has no inverse leaves the node as it is.
    static void makeRelativeToParent(SGBaseData& node, const SGBaseData& parentNode);

    static void addNode(SGBaseData& target, const SGBaseData& source);
    static void subtractNode(SGBaseData& target, const SGBaseData& source);
};

} // namespace engine2d::extension
