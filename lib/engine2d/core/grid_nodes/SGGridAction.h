#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/grid_nodes/SGTiledGrid3D.h"
#include "core/math/SGSize.h"

#include <functional>

namespace engine2d
{

class SGGrid3D;
class SGGridBase;

// An action that deforms its target's picture through a grid instead of moving the node.
// Starting one gives the target a new active grid of the action's size, unless the target's
// grid is marked for reuse: then that grid stays and, when it is active and of the same size,
// its current mesh becomes the rest mesh the effect starts from.
class SGGridAction : public SGActionInterval
{
public:
    using SGActionInterval::initWithDuration;
    virtual bool initWithDuration(float duration, const SGSize& gridSize);
    // A new autoreleased grid of the action's size; null in the base.
    virtual SGGridBase* createGrid();

    void startWithTarget(SGNode* target) override;
    // A plain grid action of the same duration and grid size.
    SGObject* copyInto(SGCopyTarget* target) override;
    // The action played backwards in time.
    SGActionInterval* reverse() override;

    const SGSize& getGridSize() const;

protected:
    // Made and initialised with the arguments; autoreleased, or null after release.
    template <typename T, typename... Args> static T* createInitialised(Args... args)
    {
        auto* action = new T();
        if (!action->initWithDuration(args...))
        {
            action->release();
            return nullptr;
        }
        action->autorelease();
        return action;
    }

    // The copy of an effect: the same class made again from its creation arguments.
    template <typename T, typename... Args>
    static T* copyInitialised(SGCopyTarget* target, const SGAction* source, Args... args)
    {
        T* copy = copyObjectFor<T>(target);
        copy->setTag(source->getTag());
        copy->initWithDuration(args...);
        return copy;
    }

private:
    SGSize m_gridSize;
};

// Effects on a mesh of shared vertices (SGGrid3D).
class SGGrid3DAction : public SGGridAction
{
public:
    SGGridBase* createGrid() override;

    // Through the target's grid; (0, 0, 0) and no write without a grid of the action's size.
    sgVertex3F restVertexAt(const SGPoint& position) const;
    sgVertex3F vertexAt(const SGPoint& position) const;
    void setVertexAt(const SGPoint& position, const sgVertex3F& vertex);

protected:
    // The target's grid when it is a shared-vertex grid of the action's size, else null: an
    // effect never works on a grid it was not made for.
    SGGrid3D* grid() const;
    // For every point of the grid, borders included: the rest vertex, changed, written back.
    void forEachVertex(const std::function<void(int i, int j, sgVertex3F& vertex)>& change);
};

// Effects on a mesh of independent tiles (SGTiledGrid3D).
class SGTiledGrid3DAction : public SGGridAction
{
public:
    // Autoreleased.
    static SGTiledGrid3DAction* create(float duration, const SGSize& gridSize);

    SGGridBase* createGrid() override;

    // Through the target's grid; all zero and no write without a grid of the action's size.
    sgQuad3 restTileAt(const SGPoint& position) const;
    sgQuad3 tileAt(const SGPoint& position) const;
    void setTileAt(const SGPoint& position, const sgQuad3& quad);
    // All twelve coordinates 0: the tile disappears.
    void turnOffTile(const SGPoint& position);
    // Its rest quad again.
    void turnOnTile(const SGPoint& position);

protected:
    SGTiledGrid3D* grid() const;
    // The size of one tile in the grid texture's points.
    SGPoint tileStep() const;
    // For every tile, columns outer and rows inner: the rest quad, changed, written back.
    void forEachTile(const std::function<void(int i, int j, sgQuad3& quad)>& change);
};

} // namespace engine2d
