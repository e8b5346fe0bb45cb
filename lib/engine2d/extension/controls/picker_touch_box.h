#pragma once

#include "core/math/SGRect.h"
#include "core/node/SGNode.h"

namespace engine2d::extension
{

// The box in which the scene offers a picker its touches: the picker's own cascade box,
// widened by the picker's main part when that part lives in another node's tree.
inline SGRect pickerTouchBox(SGRect ownBox, SGNode* picker, SGNode* part)
{
    if (part == nullptr || part->getParent() == picker)
    {
        return ownBox;
    }
    const SGRect partBox = part->getCascadeBoundingBox();
    if (ownBox.size.width > 0 && ownBox.size.height > 0)
    {
        ownBox.encloseRect(partBox);
        return ownBox;
    }
    return partBox;
}

} // namespace engine2d::extension
