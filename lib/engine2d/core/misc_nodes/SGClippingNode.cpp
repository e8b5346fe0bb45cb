#include "core/misc_nodes/SGClippingNode.h"

#include "core/base/SGArray.h"
#include "core/draw_nodes/draw_primitives.h"
#include "core/layers/create_initialised.h"
#include "core/math/matrix_stacks.h"
#include "core/node/DirectorServices.h"
#include "core/shaders/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/sprite_nodes/SGSprite.h"

#include <GLES2/gl2.h>

namespace engine2d
{

namespace
{

// Shared by all clipping nodes: the context's stencil bits (−1 until read) and the bit of
// the innermost clipping node being drawn (−1 when none is).
GLint stencilBits = -1;
GLint layer = -1;

// The stencil GL state a clipping node changes and puts back.
struct StencilState
{
    GLboolean testEnabled = GL_FALSE;
    GLint writeMask = ~0;
    GLint func = GL_ALWAYS;
    GLint ref = 0;
    GLint valueMask = ~0;
    GLint fail = GL_KEEP;
    GLint passDepthFail = GL_KEEP;
    GLint passDepthPass = GL_KEEP;

    static StencilState current()
    {
        StencilState state;
        state.testEnabled = glIsEnabled(GL_STENCIL_TEST);
        glGetIntegerv(GL_STENCIL_WRITEMASK, &state.writeMask);
        glGetIntegerv(GL_STENCIL_FUNC, &state.func);
        glGetIntegerv(GL_STENCIL_REF, &state.ref);
        glGetIntegerv(GL_STENCIL_VALUE_MASK, &state.valueMask);
        glGetIntegerv(GL_STENCIL_FAIL, &state.fail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &state.passDepthFail);
        glGetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &state.passDepthPass);
        return state;
    }

    void restore() const
    {
        glStencilFunc(static_cast<GLenum>(func), ref, static_cast<GLuint>(valueMask));
        glStencilOp(static_cast<GLenum>(fail), static_cast<GLenum>(passDepthFail),
                    static_cast<GLenum>(passDepthPass));
        glStencilMask(static_cast<GLuint>(writeMask));
        if (!testEnabled)
        {
            glDisable(GL_STENCIL_TEST);
        }
    }
};

// Gives the program to the node's sprites and to those of its descendants; other nodes draw
// no textures and keep their own.
void setProgramRecursively(SGNode* node, SGGLProgram* program)
{
    if (auto* sprite = dynamic_cast<SGSprite*>(node))
    {
        sprite->setShaderProgram(program);
    }
    SGArray* children = node->getChildren();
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
    m_alphaThreshold = 1.0f;
    m_inverted = false;
    if (stencilBits == -1)
    {
        glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
    }
    return true;
}

int SGClippingNode::getStencilBits()
{
    return stencilBits;
}

void SGClippingNode::onEnter()
{
    SGNode::onEnter();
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
    if (stencilBits < 1)
    {
        SGNode::visit();
        return;
    }
    if (!m_stencil || !m_stencil->isVisible())
    {
        if (m_inverted)
        {
            SGNode::visit();
        }
        return;
    }
    // Nesting takes at most stencilBits − 1 levels; deeper nodes draw unclipped.
    if (layer + 2 >= stencilBits)
    {
        SGNode::visit();
        return;
    }

    layer += 1;
    const GLuint mask = layer < 32 ? 1u << layer : 0u;
    const GLuint maskAndBelow = mask | (mask - 1);
    const StencilState saved = StencilState::current();

    glEnable(GL_STENCIL_TEST);
    glStencilMask(mask);
    glClear(GL_STENCIL_BUFFER_BIT);
    drawStencil(mask);

    // Children pass only where this bit and every outer clipping node's bit are set.
    glStencilFunc(GL_EQUAL, static_cast<GLint>(maskAndBelow), maskAndBelow);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    SGNode::visit();

    saved.restore();
    layer -= 1;
}

void SGClippingNode::drawStencil(unsigned int mask)
{
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    glDepthMask(GL_FALSE);

    // Every pixel of the window fails the test, setting the bit (inverted) or clearing it.
    glStencilFunc(GL_NEVER, static_cast<GLint>(mask), mask);
    glStencilOp(m_inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    DirectorServices* services = DirectorServices::current();
    const SGSize win = services != nullptr ? services->getWinSize() : SGSize();
    drawFilledRect(SGPoint(), SGPoint(win.width, win.height), sgColor4F{1, 1, 1, 1});

    // The stencil's pixels flip the bit the other way.
    glStencilFunc(GL_NEVER, static_cast<GLint>(mask), mask);
    glStencilOp(m_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    if (m_alphaThreshold < 1.0f)
    {
        SGGLProgram* program = SGShaderCache::sharedShaderCache()->programForKey(
            kSGShader_PositionTextureColorAlphaTest);
        if (program != nullptr)
        {
            const GLint location = program->getUniformLocation("SG_alpha_value");
            program->makeCurrent();
            program->setUniformFloat(location, m_alphaThreshold);
            setProgramRecursively(m_stencil.get(), program);
        }
    }
    matrixStackPush();
    applyTransform();
    m_stencil->visit();
    matrixStackPop();

    glDepthMask(depthWrite);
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
