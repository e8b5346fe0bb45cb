/*
 * Holds the node's shader program, camera and grid by reference; only the camera is created here
 * on demand.
 */
#include "core/config/SGCamera.h"
#include "core/node/SGGridBase.h"
#include "core/node/SGNode.h"
#include "core/renderer/SGGLProgram.h"

namespace engine2d
{

SGGLProgram* SGNode::getShaderProgram() const
{
    return m_shaderProgram.get();
}

void SGNode::setShaderProgram(SGGLProgram* program)
{
    m_shaderProgram.reset(program);
}

SGCamera* SGNode::getCamera()
{
    if (!m_camera)
    {
        auto* camera = new SGCamera();
        m_camera.reset(camera);
        // The holder keeps its own reference, so the one from new is dropped to leave it sole
        // owner.
        camera->release();
    }
    return m_camera.get();
}

SGGridBase* SGNode::getGrid() const
{
    return m_grid.get();
}

void SGNode::setGrid(SGGridBase* grid)
{
    m_grid.reset(grid);
}

} // namespace engine2d
