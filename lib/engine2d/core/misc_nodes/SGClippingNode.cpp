/*
 * Draws its children through a shape given by another node, using the stencil buffer. The stencil
 * node is held separately and is not a child, so its lifecycle events and its drawing are
 * forwarded by hand. On each visit the shape is written first, the test is set to it, and then the
 * children are drawn as usual. Where stencil bits are lacking or used up by nesting, the children
 * are drawn unclipped.
 */
#include "core/misc_nodes/SGClippingNode.h"

#include "core/base/SGArray.h"
#include "core/layers/create_initialised.h"
#include "core/math/matrix_stacks.h"
#include "core/misc_nodes/stencil_clip.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_nodes/SGSprite.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

// Gives the program to the node's sprites and to those of its descendants; other nodes draw
// no textures and keep their own.
void setProgramRecursively(SGNode* node, SGGLProgram* program)
{
    if (auto* sprite = dynamic_cast<SGSprite*>(node))
    {
        sprite->setShaderProgram(program);
    }
    SGArray* children = node->getChildren();
    // The child array can be null for a node without children, hence the check in the loop
    // condition.
    for (unsigned int i = 0; children != nullptr && i < children->count(); ++i)
    {
        setProgramRecursively(static_cast<SGNode*>(children->objectAtIndex(i)), program);
    }
}

} // namespace

SGClippingNode* SGClippingNode::create()
{
    return create(nullptr);
}

SGClippingNode* SGClippingNode::create(SGNode* stencil)
{
    return createInitialised<SGClippingNode>([stencil](SGClippingNode* node)
                                             { return node->init(stencil); });
}

SGClippingNode::~SGClippingNode() = default;

bool SGClippingNode::init()
{
    return init(nullptr);
}

bool SGClippingNode::init(SGNode* stencil)
{
    if (!SGNode::init())
    {
        return false;
    }
    m_stencil.reset(stencil);
    // At 1.0 the alpha test is off and the stencil keeps its own shader programs; drawStencil
    // switches them for lower values.
    m_alphaThreshold = 1.0f;
    m_inverted = false;
    StencilClipLevel::stencilBits();
    return true;
}

int SGClippingNode::getStencilBits()
{
    return StencilClipLevel::stencilBits();
}

void SGClippingNode::onEnter()
{
    SGNode::onEnter();
    // SGNode::onEnter does not reach the stencil, as it is not among the children.
    if (m_stencil)
    {
        m_stencil->onEnter();
    }
}

void SGClippingNode::onEnterTransitionDidFinish()
{
    SGNode::onEnterTransitionDidFinish();
    if (m_stencil)
    {
        m_stencil->onEnterTransitionDidFinish();
    }
}

void SGClippingNode::onExitTransitionStart()
{
    // On the way out the stencil goes first, the reverse of the order used on entering.
    if (m_stencil)
    {
        m_stencil->onExitTransitionStart();
    }
    SGNode::onExitTransitionStart();
}

void SGClippingNode::onExit()
{
    if (m_stencil)
    {
        m_stencil->onExit();
    }
    SGNode::onExit();
}

void SGClippingNode::visit()
{
    const int stencilBits = StencilClipLevel::stencilBits();
    if (stencilBits < 1)
    {
        SGNode::visit();
        return;
    }
    if (!m_stencil || !m_stencil->isVisible())
    {
        // A missing or hidden stencil counts as an empty shape: nothing lies inside it, so a
        // normal node draws nothing and an inverted one draws everything.
        if (m_inverted)
        {
            SGNode::visit();
        }
        return;
    }
    // Nesting takes at most stencilBits − 1 levels; deeper nodes draw unclipped.
    if (StencilClipLevel::currentLevel() + 2 >= stencilBits)
    {
        // With 8 stencil bits, a current level of 5 still clips, since 5 + 2 is below 8, while at
        // level 6 this branch is taken.
        SGNode::visit();
        return;
    }

    // Lives until the end of the visit, so the children below are drawn while this level is in
    // force. A nested clipping node reads the level in its own visit.
    StencilClipLevel level;
    level.writeShape(m_inverted, [this] { drawStencil(); });
    // Children pass only where this bit and every outer clipping node's bit are set.
    level.clipContent();
    SGNode::visit();
}

void SGClippingNode::drawStencil()
{
    if (m_alphaThreshold < 1.0f)
    {
        SGGLProgram* program = SGShaderCache::sharedShaderCache()->programForKey(
            kSGShader_PositionTextureColorAlphaTest);
        if (program != nullptr)
        {
            const GLint location = program->getUniformLocation("SG_alpha_value");
            // OpenGL writes a uniform to the program in use, so this one must be current before
            // the threshold is set.
            program->makeCurrent();
            program->setUniformFloat(location, m_alphaThreshold);
            // Repeated on each draw, so sprites added below the stencil since the last frame get
            // the program too.
            setProgramRecursively(m_stencil.get(), program);
        }
    }
    // The stencil is placed in this node's space, as a child would be. The pop restores the
    // parent's matrix, from which SGNode::visit then starts for the children.
    matrixStackPush();
    applyTransform();
    m_stencil->visit();
    matrixStackPop();
}

SGNode* SGClippingNode::getStencil() const
{
    return m_stencil.get();
}

void SGClippingNode::setStencil(SGNode* stencil)
{
    m_stencil.reset(stencil);
}

float SGClippingNode::getAlphaThreshold() const
{
    return m_alphaThreshold;
}

void SGClippingNode::setAlphaThreshold(float alphaThreshold)
{
    m_alphaThreshold = alphaThreshold;
}

bool SGClippingNode::isInverted() const
{
    return m_inverted;
}

void SGClippingNode::setInverted(bool inverted)
{
    m_inverted = inverted;
}

} // namespace engine2d
