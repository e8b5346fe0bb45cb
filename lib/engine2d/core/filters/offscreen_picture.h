#pragma once

#include "core/math/SGSize.h"

#include <initializer_list>

namespace engine2d
{
class SGNode;
class SGTexture2D;
} // namespace engine2d

namespace engine2d::extension
{

// Visits the nodes, in order, into a new render texture of the size (in points) cleared to
// transparent, and reads the result back into a new texture with premultiplied alpha, as the
// render texture holds it. Autoreleased; null, after logging, when the size is empty or the
// render texture or the read-back fails.
SGTexture2D* renderOffscreen(const SGSize& size, std::initializer_list<SGNode*> nodes);

} // namespace engine2d::extension
