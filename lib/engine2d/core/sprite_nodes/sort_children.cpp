/*
 * Sorts in place by swapping neighbours: the nodes before i are already in order, and each new one
 * moves left until it meets a node that belongs before it.
 */
#include "core/sprite_nodes/sort_children.h"

#include "core/base/SGArray.h"
#include "core/node/SGNode.h"

namespace engine2d
{

void sortChildrenByZAndArrival(SGArray* children)
{
    const unsigned int count = children != nullptr ? children->count() : 0;
    for (unsigned int i = 1; i < count; ++i)
    {
        for (unsigned int j = i; j > 0; --j)
        {
            const auto* moving = static_cast<const SGNode*>(children->objectAtIndex(j));
            const auto* before = static_cast<const SGNode*>(children->objectAtIndex(j - 1));
            const bool isBefore = moving->getZOrder() < before->getZOrder() ||
                                  (moving->getZOrder() == before->getZOrder() &&
                                   moving->getArrivalOrder() < before->getArrivalOrder());
            // Everything further left is sorted already, so one comparison settles a node that is
            // in place.
            if (!isBefore)
            {
                break;
            }
            children->exchangeObjectAtIndex(j, j - 1);
        }
    }
}

} // namespace engine2d
