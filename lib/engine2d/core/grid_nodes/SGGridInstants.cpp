/*
 * Instant actions that act on the grid a node already carries. One switches it off but leaves it
 * attached; the other raises its reuse count, which SGGridAction::startWithTarget checks later and
 * reuseVertices counts down. Without an active grid both do nothing.
 */
#include "core/grid_nodes/SGGridInstants.h"

#include "core/node/SGGridBase.h"
#include "core/node/SGNode.h"

namespace engine2d
{

namespace
{

SGGridBase* activeGridOf(SGNode* target)
{
    SGGridBase* grid = target != nullptr ? target->getGrid() : nullptr;
    return grid != nullptr && grid->isActive() ? grid : nullptr;
}

} // namespace

SGStopGrid* SGStopGrid::create()
{
    auto* action = new SGStopGrid();
    action->autorelease();
    return action;
}

void SGStopGrid::startWithTarget(SGNode* target)
{
    SGActionInstant::startWithTarget(target);
    if (SGGridBase* grid = activeGridOf(target))
    {
        grid->setGridActive(false);
    }
}

SGReuseGrid* SGReuseGrid::create(int times)
{
    auto* action = new SGReuseGrid();
    action->initWithTimes(times);
    action->autorelease();
    return action;
}

bool SGReuseGrid::initWithTimes(int times)
{
    m_times = times;
    return true;
}

void SGReuseGrid::startWithTarget(SGNode* target)
{
    SGActionInstant::startWithTarget(target);
    if (SGGridBase* grid = activeGridOf(target))
    {
        // The count is added to, not replaced: 1 reuse left plus 2 times makes 3.
        grid->setReuseCount(grid->getReuseCount() + m_times);
    }
}

} // namespace engine2d
