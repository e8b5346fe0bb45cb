#pragma once

#include "core/node/SGNode.h"

namespace engine2d
{

// The two-number forms of SGNode:setAnchorPoint and SGNode:setContentSize.
inline void setAnchorPointXY(SGNode* node, float x, float y)
{
    node->setAnchorPoint(SGPoint(x, y));
}

inline void setContentSizeWH(SGNode* node, float width, float height)
{
    node->setContentSize(SGSize(width, height));
}

} // namespace engine2d
