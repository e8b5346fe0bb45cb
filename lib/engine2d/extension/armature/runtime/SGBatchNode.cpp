/*
 * Draws armature children through shared atlases, so that neighbours using the same atlas can go
 * out in one draw. Adding an armature sets its batch node and points its skins at the atlases held
 * here; removing it undoes both. While drawing, m_atlas is the atlas currently being filled: it is
 * handed to each armature before its visit and read back afterwards. Its quads are drawn when the
 * next armature uses another atlas, before any child that is not an armature, and at the end of
 * the pass.
 */
#include "extension/armature/runtime/SGBatchNode.h"

#include "core/layers/create_initialised.h"
#include "core/math/matrix_stacks.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"
#include "extension/armature/armature_constants.h"
#include "extension/armature/display/SGDecorativeDisplay.h"
#include "extension/armature/display/SGDisplayManager.h"
#include "extension/armature/display/SGSkin.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"

namespace engine2d::extension
{

namespace
{
// Points every skin of the armature's bones at the atlas the armature now draws into.
void rewireSkins(SGArmature* armature)
{
    // The armature's batch node must be set or cleared before this runs, because it decides which
    // atlas the armature returns. Displays that are not skins, and skins without a texture, are
    // left alone.
    for (SGBone* bone : armature->getBones())
    {
        for (SGObject* object : *bone->getDisplayManager()->getDecorativeDisplayList())
        {
            auto* skin = dynamic_cast<SGSkin*>(static_cast<SGDecorativeDisplay*>(object)->getDisplay());
            if (skin != nullptr && skin->getTexture() != nullptr)
            {
                skin->setTextureAtlas(armature->getTexureAtlasWithTexture(skin->getTexture()));
            }
        }
    }
}
} // namespace

SGBatchNode* SGBatchNode::create()
{
    return createInitialised<SGBatchNode>([](SGBatchNode* node) { return node->init(); });
}

bool SGBatchNode::init()
{
    const bool ok = SGNode::init();
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    // A repeated init starts with an empty atlas map.
    m_atlases.clear();
    return ok;
}

void SGBatchNode::addChild(SGNode* child)
{
    if (child != nullptr)
    {
        // The z order and tag the child already has are kept. The overloads all end in the
        // three-argument one, the only place where armatures are wired up.
        addChild(child, child->getZOrder(), child->getTag());
    }
}

void SGBatchNode::addChild(SGNode* child, int zOrder)
{
    if (child != nullptr)
    {
        addChild(child, zOrder, child->getTag());
    }
}

void SGBatchNode::addChild(SGNode* child, int zOrder, int tag)
{
    SGNode::addChild(child, zOrder, tag);
    if (auto* armature = dynamic_cast<SGArmature*>(child))
    {
        armature->setBatchNode(this);
        rewireSkins(armature);
    }
}

void SGBatchNode::removeChild(SGNode* child, bool cleanup)
{
    if (auto* armature = dynamic_cast<SGArmature*>(child))
    {
        // Done before the base call, which may drop the last reference to the armature.
        armature->setBatchNode(nullptr);
        rewireSkins(armature);
    }
    SGNode::removeChild(child, cleanup);
}

SGTextureAtlas* SGBatchNode::getTexureAtlasWithTexture(SGTexture2D* texture)
{
    return m_atlases.atlasFor(texture);
}

void SGBatchNode::flushAtlas()
{
    if (m_atlas != nullptr && m_atlas->getQuadCount() > 0)
    {
        m_atlas->drawAllQuads();
        m_atlas->removeAllQuads();
    }
}

void SGBatchNode::applyDrawSetup()
{
    glStateEnableCapabilities(getGLStateFlags());
    if (SGGLProgram* program = getShaderProgram())
    {
        program->makeCurrent();
        program->applyBuiltinUniforms();
    }
    // This blend suits premultiplied alpha: the source colour is added as it is, and only the
    // destination is scaled by the source alpha.
    glStateBlendFunc(kBlendOne, kBlendOneMinusSrcAlpha);
}

void SGBatchNode::draw()
{
    applyDrawSetup();
    SGArray* children = getChildren();
    const unsigned int count = children != nullptr ? children->count() : 0;
    for (unsigned int i = 0; i < count; ++i)
    {
        auto* child = static_cast<SGNode*>(children->objectAtIndex(i));
        if (auto* armature = dynamic_cast<SGArmature*>(child))
        {
            // The armature's atlas is the one it used last. If it differs from the current one,
            // the pending quads are drawn now, so they stay behind this armature.
            if (armature->getTextureAtlas() != m_atlas)
            {
                flushAtlas();
            }
            armature->setTextureAtlas(m_atlas);
            armature->visit();
            // The visit may have moved on to another atlas; quads still waiting there are left for
            // a later flush.
            m_atlas = armature->getTextureAtlas();
        }
        else
        {
            // Draw what was collected first, and restore the set-up the child may change.
            flushAtlas();
            child->visit();
            applyDrawSetup();
        }
    }
    flushAtlas();
}

void SGBatchNode::visit()
{
    if (!isVisible())
    {
        return;
    }
    matrixStackPush();
    applyTransform();
    // Sorting has to come before draw, which walks the child array in its stored order.
    sortAllChildren();
    draw();
    setArrivalOrder(0);
    matrixStackPop();
}

} // namespace engine2d::extension
