/*
 * Starts a grid effect on a node and gives effects access to the mesh they bend. Starting asks the
 * virtual createGrid for a mesh, then either hangs it on the target or keeps the target's own grid
 * when that one is marked for reuse. The helpers look the mesh up through the target on each call
 * instead of storing a pointer, so they do nothing while the node carries a grid of another type
 * or size. The forEach helpers read the rest mesh and write the current one, which keeps one
 * frame's change from adding to the last.
 */
#include "core/grid_nodes/SGGridAction.h"

#include "core/actions/SGReverseTime.h"
#include "core/grid_nodes/SGGrid3D.h"
#include "core/node/SGNode.h"

namespace engine2d
{

// ----- SGGridAction

bool SGGridAction::initWithDuration(float duration, const SGSize& gridSize)
{
    if (!SGActionInterval::initWithDuration(duration))
    {
        return false;
    }
    m_gridSize = gridSize;
    return true;
}

SGGridBase* SGGridAction::createGrid()
{
    return nullptr;
}

void SGGridAction::startWithTarget(SGNode* target)
{
    SGActionInterval::startWithTarget(target);
    if (target == nullptr)
    {
        return;
    }
    // This runs on every start that has a target, even when the result is then dropped because the
    // current grid is kept.
    SGGridBase* fresh = createGrid();
    SGGridBase* current = target->getGrid();
    // A marked grid ends the start here in either case. When it is inactive or of another size,
    // its mesh and its reuse count stay as they are.
    if (current != nullptr && current->getReuseCount() > 0)
    {
        const SGSize& size = current->getGridSize();
        if (current->isActive() && size.width == m_gridSize.width &&
            size.height == m_gridSize.height)
        {
            current->reuseVertices();
        }
        return;
    }
    // The old grid is switched off before the swap, while the node still holds it. Switching off
    // also makes the director apply its projection again.
    if (current != nullptr && current->isActive())
    {
        current->setGridActive(false);
    }
    // The base createGrid returns null, and then this leaves the node without a grid.
    target->setGrid(fresh);
    if (fresh != nullptr)
    {
        fresh->setGridActive(true);
    }
}

// Builds a plain SGGridAction whatever the class of the source, so an effect with further creation
// arguments needs its own override.
SGObject* SGGridAction::copyInto(SGCopyTarget* target)
{
    return copyInitialised<SGGridAction>(target, this, getDuration(), m_gridSize);
}

SGActionInterval* SGGridAction::reverse()
{
    return SGReverseTime::create(this);
}

const SGSize& SGGridAction::getGridSize() const
{
    return m_gridSize;
}

// ----- SGGrid3DAction

SGGridBase* SGGrid3DAction::createGrid()
{
    return SGGrid3D::create(getGridSize());
}

// The dynamic_cast turns a missing grid and one of another type into the same null, so callers
// have a single case to test.
SGGrid3D* SGGrid3DAction::grid() const
{
    SGNode* target = getTarget();
    auto* grid = target != nullptr ? dynamic_cast<SGGrid3D*>(target->getGrid()) : nullptr;
    if (grid == nullptr || grid->getGridSize().width != getGridSize().width ||
        grid->getGridSize().height != getGridSize().height)
    {
        return nullptr;
    }
    return grid;
}

sgVertex3F SGGrid3DAction::restVertexAt(const SGPoint& position) const
{
    SGGrid3D* target = grid();
    return target != nullptr ? target->getBaseVertex(position) : sgVertex3F();
}

sgVertex3F SGGrid3DAction::vertexAt(const SGPoint& position) const
{
    SGGrid3D* target = grid();
    return target != nullptr ? target->getVertex(position) : sgVertex3F();
}

void SGGrid3DAction::setVertexAt(const SGPoint& position, const sgVertex3F& vertex)
{
    if (SGGrid3D* target = grid())
    {
        target->setVertexAt(position, vertex);
    }
}

void SGGrid3DAction::forEachVertex(
    const std::function<void(int i, int j, sgVertex3F& vertex)>& change)
{
    SGGrid3D* target = grid();
    if (target == nullptr)
    {
        return;
    }
    const auto width = static_cast<int>(getGridSize().width);
    const auto height = static_cast<int>(getGridSize().height);
    // Both ends are included because a mesh has one more line of points than tiles in each
    // direction: 4 by 3 tiles give 5 × 4 = 20 calls.
    for (int i = 0; i <= width; ++i)
    {
        for (int j = 0; j <= height; ++j)
        {
            const SGPoint position(static_cast<float>(i), static_cast<float>(j));
            // Reading the base vertex shows the callback the undeformed point, whatever an earlier
            // frame wrote.
            sgVertex3F vertex = target->getBaseVertex(position);
            change(i, j, vertex);
            target->setVertexAt(position, vertex);
        }
    }
}

// ----- SGTiledGrid3DAction

SGTiledGrid3DAction* SGTiledGrid3DAction::create(float duration, const SGSize& gridSize)
{
    return createInitialised<SGTiledGrid3DAction>(duration, gridSize);
}

SGGridBase* SGTiledGrid3DAction::createGrid()
{
    return SGTiledGrid3D::create(getGridSize());
}

SGTiledGrid3D* SGTiledGrid3DAction::grid() const
{
    SGNode* target = getTarget();
    auto* grid = target != nullptr ? dynamic_cast<SGTiledGrid3D*>(target->getGrid()) : nullptr;
    if (grid == nullptr || grid->getGridSize().width != getGridSize().width ||
        grid->getGridSize().height != getGridSize().height)
    {
        return nullptr;
    }
    return grid;
}

sgQuad3 SGTiledGrid3DAction::restTileAt(const SGPoint& position) const
{
    SGTiledGrid3D* target = grid();
    return target != nullptr ? target->getBaseTile(position) : sgQuad3();
}

sgQuad3 SGTiledGrid3DAction::tileAt(const SGPoint& position) const
{
    SGTiledGrid3D* target = grid();
    return target != nullptr ? target->getTile(position) : sgQuad3();
}

void SGTiledGrid3DAction::setTileAt(const SGPoint& position, const sgQuad3& quad)
{
    if (SGTiledGrid3D* target = grid())
    {
        target->setTileAt(position, quad);
    }
}

void SGTiledGrid3DAction::turnOffTile(const SGPoint& position)
{
    // All corners fall on one point, so the tile's two triangles have no area. The rest quad is
    // not touched, which lets turnOnTile bring the tile back.
    setTileAt(position, sgQuad3());
}

void SGTiledGrid3DAction::turnOnTile(const SGPoint& position)
{
    setTileAt(position, restTileAt(position));
}

SGPoint SGTiledGrid3DAction::tileStep() const
{
    SGTiledGrid3D* target = grid();
    return target != nullptr ? target->getStep() : SGPoint();
}

void SGTiledGrid3DAction::forEachTile(const std::function<void(int i, int j, sgQuad3& quad)>& change)
{
    SGTiledGrid3D* target = grid();
    if (target == nullptr)
    {
        return;
    }
    const auto width = static_cast<int>(getGridSize().width);
    const auto height = static_cast<int>(getGridSize().height);
    // Tiles, unlike points, end before the size: a 4 by 3 grid gives 12 calls, in the order (0,
    // 0), (0, 1), (0, 2), (1, 0) and so on.
    for (int i = 0; i < width; ++i)
    {
        for (int j = 0; j < height; ++j)
        {
            const SGPoint position(static_cast<float>(i), static_cast<float>(j));
            sgQuad3 quad = target->getBaseTile(position);
            change(i, j, quad);
            target->setTileAt(position, quad);
        }
    }
}

} // namespace engine2d
