/*
 * Draws several particle systems with one draw call by giving each a range of quads in a shared
 * texture atlas. The child array and the atlas must stay in step: addChild, removeChild and
 * reorderChild change the array first, then the quads, and renumberChildren recomputes the start
 * of each range from the array order. The systems hold a pointer back to this node and hide dead
 * particles through disableParticle, so that pointer is cleared whenever a child leaves. Drawing
 * goes through visit and draw alone, with a single texture, shader and blend function for the
 * whole atlas.
 */
#include "core/particle_nodes/SGParticleBatchNode.h"

#include "core/base/SGArray.h"
#include "core/node/SGGridBase.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"
#include "core/math/matrix_stacks.h"
#include "core/particle_nodes/SGParticleSystem.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/SGShaderCache.h"
#include "core/shaders/builtin_shaders.h"
#include "core/renderer/gl_state_cache.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"
#include "core/textures/SGTextureCache.h"

#include <GLES2/gl2.h>

namespace engine2d
{

SGParticleBatchNode::SGParticleBatchNode() = default;

SGParticleBatchNode::~SGParticleBatchNode()
{
    // A system that outlives the node (a script may hold it) must not keep a pointer to it.
    for (unsigned int i = 0; i < getChildrenCount(); ++i)
    {
        childAt(i)->setBatchNode(nullptr);
    }
}

SGParticleBatchNode* SGParticleBatchNode::createWithTexture(SGTexture2D* texture,
                                                            unsigned int capacity)
{
    return createInitialised<SGParticleBatchNode>(
        [texture, capacity](SGParticleBatchNode* node)
        { return node->initWithTexture(texture, capacity); });
}

SGParticleBatchNode* SGParticleBatchNode::create(const char* imageFile, unsigned int capacity)
{
    // A null file name skips the texture cache and goes on with a null texture, just as a failed
    // load does.
    SGTexture2D* texture =
        imageFile != nullptr ? SGTextureCache::sharedTextureCache()->addImage(imageFile) : nullptr;
    return createWithTexture(texture, capacity);
}

bool SGParticleBatchNode::initWithTexture(SGTexture2D* texture, unsigned int capacity)
{
    SGTextureAtlas* atlas = SGTextureAtlas::createWithTexture(texture, capacity);
    if (atlas == nullptr)
    {
        SGLogError("SGParticleBatchNode: no atlas of %u quads", capacity);
        return false;
    }
    m_textureAtlas.reset(atlas);
    // This pair suits colours already multiplied by alpha. It is only a starting value: the first
    // child added replaces it, and setTexture may change it.
    m_blendFunc = {GL_ONE, GL_ONE_MINUS_SRC_ALPHA};
    setShaderProgram(
        SGShaderCache::sharedShaderCache()->programForKey(kSGShader_PositionTextureColor));
    return true;
}

SGParticleSystem* SGParticleBatchNode::childAt(unsigned int index) const
{
    // The unchecked cast relies on canTake having admitted only particle systems. The step through
    // SGNode takes the array's base object down the class hierarchy.
    return static_cast<SGParticleSystem*>(
        static_cast<SGNode*>(getChildren()->objectAtIndex(index)));
}

// ----- Children

bool SGParticleBatchNode::canTake(SGNode* child) const
{
    if (child == nullptr)
    {
        SGLogError("SGParticleBatchNode: addChild refused a null child");
        return false;
    }
    auto* system = dynamic_cast<SGParticleSystem*>(child);
    if (system == nullptr)
    {
        SGLogError("SGParticleBatchNode: addChild refused a node (tag %d) that is not a "
                    "particle system",
                    child->getTag());
        return false;
    }
    // Its quads would be drawn with the batch node's texture, another picture.
    SGTexture2D* texture = system->getTexture();
    // A system without a texture passes, since it has no picture that could conflict with the
    // atlas.
    if (texture != nullptr && texture != m_textureAtlas->getTexture())
    {
        SGLogError("SGParticleBatchNode: addChild refused a particle system (tag %d) with "
                    "another texture than the batch node's",
                    child->getTag());
        return false;
    }
    return true;
}

void SGParticleBatchNode::addChild(SGNode* child, int zOrder, int tag)
{
    if (!canTake(child))
    {
        return;
    }
    auto* system = static_cast<SGParticleSystem*>(child);
    const unsigned int count = getChildrenCount();
    if (count == 0)
    {
        // One draw call can have only one blend function, so the first system to enter an empty
        // node decides it; systems added later are drawn with that one, whatever their own is.
        setBlendFunc(system->getBlendFunc());
    }
    unsigned int pos = 0;
    // Stops at the first child with a greater z-order, so a newcomer goes behind its equals in the
    // array. With z-orders 0, 1, 1, 3 a child of z-order 1 gets position 3.
    while (pos < count && childAt(pos)->getZOrder() <= zOrder)
    {
        ++pos;
    }
    SGNode::addChild(child, zOrder, tag);
    // The base class may have declined the child; without this check atlas quads would be reserved
    // for a system that is not in the array.
    if (child->getParent() != this)
    {
        return;
    }
    // The node appended the child: move it to its place in z-order.
    if (pos != count)
    {
        SGArray* children = getChildren();
        children->insertObject(child, pos);
        // Inserting at pos pushes the appended entry one slot further. With 4 children before the
        // call it was appended at index 4, and after the insertion it stands at 5, which is count
        // + 1.
        children->removeObjectAtIndex(count + 1);
    }
    unsigned int atlasIndex = 0;
    if (pos > 0)
    {
        SGParticleSystem* previous = childAt(pos - 1);
        // The range begins where the previous child's ends: a neighbour at 100 with 50 particles
        // gives 150. The first child starts at 0.
        atlasIndex = previous->getAtlasIndex() + previous->getTotalParticles();
    }
    insertChild(system, atlasIndex);
    system->setBatchNode(this);
}

void SGParticleBatchNode::insertChild(SGParticleSystem* system, unsigned int index)
{
    if (system == nullptr)
    {
        return;
    }
    SGTextureAtlas* atlas = m_textureAtlas.get();
    const unsigned int quadCount = atlas->getQuadCount();
    // An index equal to the quad count is allowed and means appending; a larger one would leave a
    // gap that belongs to no system.
    if (index > quadCount)
    {
        SGLogError("SGParticleBatchNode: insertChild index %u is past the %u quads in use", index,
                    quadCount);
        return;
    }
    const unsigned int total = system->getTotalParticles();
    system->setAtlasIndex(index);
    if (quadCount + total > atlas->getQuadCapacity())
    {
        // Grows to exactly what is needed: 450 quads in use plus 100 new ones turn a capacity of
        // 500 into 550.
        const unsigned int capacity = quadCount + total;
        if (!atlas->changeCapacity(capacity))
        {
            SGLogError("SGParticleBatchNode: the atlas cannot grow to %u quads", capacity);
            return;
        }
        // Clears the 100 quads past those in use, from 450 to 549 in that example, so that no
        // leftover contents are drawn before particles are written there.
        atlas->clearQuads(capacity - total, total);
    }
    // Make room unless the range is appended.
    if (index < quadCount)
    {
        // Quads from index onwards move up by total. Inserting 50 at index 100 sends the old quad
        // 100 to 150, and the later children's atlas indices are put right by the renumbering
        // below.
        atlas->shiftQuadsTo(index, index + total);
    }
    atlas->addToTotalQuads(total);
    renumberChildren();
}

// Walks the array with a running sum, so systems of 100, 50 and 200 particles start at 0, 100 and
// 150. The array must already be in its final order.
void SGParticleBatchNode::renumberChildren()
{
    unsigned int index = 0;
    for (unsigned int i = 0; i < getChildrenCount(); ++i)
    {
        SGParticleSystem* system = childAt(i);
        system->setAtlasIndex(index);
        index += system->getTotalParticles();
    }
}

void SGParticleBatchNode::removeChild(SGNode* child, bool cleanup)
{
    if (child == nullptr || child->getParent() != this)
    {
        return;
    }
    auto* system = static_cast<SGParticleSystem*>(child);
    // Leaving the array may give up the last reference, yet the system is still needed below to
    // clear its batch node.
    const Retained<SGParticleSystem> held(system);
    // The range is read before anything changes, because these two numbers are what locates the
    // quads to take out.
    const unsigned int atlasIndex = system->getAtlasIndex();
    const unsigned int total = system->getTotalParticles();
    SGNode::removeChild(child, cleanup);
    m_textureAtlas->removeQuadsAt(atlasIndex, total);
    // The quads behind the gap have moved down, so the slots past the new count still hold old
    // copies. Taking 50 out of 200 leaves slots 150 to 199 to be cleared.
    m_textureAtlas->clearQuads(m_textureAtlas->getQuadCount(), total);
    system->setBatchNode(nullptr);
    renumberChildren();
}

void SGParticleBatchNode::removeAllChildrenWithCleanup(bool cleanup)
{
    for (unsigned int i = 0; i < getChildrenCount(); ++i)
    {
        // Has to happen before the base class empties the array, as the systems could no longer be
        // reached through it.
        childAt(i)->setBatchNode(nullptr);
    }
    SGNode::removeAllChildrenWithCleanup(cleanup);
    m_textureAtlas->removeAllQuads();
}

void SGParticleBatchNode::reorderChild(SGNode* child, int zOrder)
{
    if (child == nullptr || child->getParent() != this || zOrder == child->getZOrder())
    {
        return;
    }
    const unsigned int count = getChildrenCount();
    if (count > 1)
    {
        // The child goes before the first child of a greater z-order; its own slot counts
        // when it comes first.
        unsigned int newIndex = count;
        unsigned int oldIndex = 0;
        bool foundNew = false;
        bool foundOld = false;
        int minusOne = 0;
        for (unsigned int i = 0; i < count && !(foundNew && foundOld); ++i)
        {
            SGNode* node = childAt(i);
            if (!foundNew && node->getZOrder() > zOrder)
            {
                newIndex = i;
                foundNew = true;
            }
            if (node == child)
            {
                oldIndex = i;
                foundOld = true;
                if (!foundNew)
                {
                    // Taking the child out of a slot before the target shifts the target down by
                    // one. Raising the first of z-orders 0, 1, 2 to 1 finds newIndex 2 and
                    // corrects it to 1, between the other two.
                    minusOne = -1;
                }
            }
        }
        newIndex = static_cast<unsigned int>(static_cast<int>(newIndex) + minusOne);
        if (oldIndex != newIndex)
        {
            auto* system = static_cast<SGParticleSystem*>(child);
            const Retained<SGParticleSystem> held(system);
            SGArray* children = getChildren();
            children->removeObjectAtIndex(oldIndex);
            children->insertObject(system, newIndex);
            // Saved before renumbering overwrites it, since the block move needs both the old and
            // the new start.
            const unsigned int oldAtlasIndex = system->getAtlasIndex();
            renumberChildren();
            m_textureAtlas->moveQuadBlock(oldAtlasIndex, system->getTotalParticles(),
                                          system->getAtlasIndex());
            // A step of zero length lets the system write its quads at the new place without
            // moving its particles.
            system->updateWithNoTime();
        }
    }
    // Set last, because the search above compares against the order the array had before the move.
    // It also applies when the position does not change.
    child->setZOrderValue(zOrder);
}

void SGParticleBatchNode::disableParticle(unsigned int particleIndex)
{
    // Checked against the capacity rather than the quads in use, because the limit that matters
    // here is the size of the array written to.
    if (particleIndex >= m_textureAtlas->getQuadCapacity())
    {
        return;
    }
    sgQuad& quad = m_textureAtlas->getQuadArray()[particleIndex];
    for (sgQuadVertex* corner : {&quad.tl, &quad.bl, &quad.tr, &quad.br})
    {
        corner->vertices.x = 0.0f;
        corner->vertices.y = 0.0f;
    }
}

// ----- Drawing

void SGParticleBatchNode::draw()
{
    SGGLProgram* program = getShaderProgram();
    if (m_textureAtlas->getQuadCount() == 0 || program == nullptr)
    {
        return;
    }
    glStateEnableCapabilities(getGLStateFlags());
    program->makeCurrent();
    program->applyBuiltinUniforms();
    glStateBlendFunc(m_blendFunc.src, m_blendFunc.dst);
    m_textureAtlas->drawAllQuads();
}

void SGParticleBatchNode::visit()
{
    // Takes this node's visit number (and numbers the systems, which draw within it).
    SGNode::updateTransform();
    if (!isVisible())
    {
        return;
    }
    matrixStackPush();
    // The systems are drawn only through the atlas, so the grid captures this draw alone.
    const Retained<SGGridBase> grid = beginGridCapture();
    if (grid)
    {
        applyAncestorTransforms();
    }
    applyTransform();
    draw();
    endGridCapture(grid.get());
    matrixStackPop();
}

// ----- Texture and blending

SGTexture2D* SGParticleBatchNode::getTexture()
{
    return m_textureAtlas->getTexture();
}

void SGParticleBatchNode::setTexture(SGTexture2D* texture)
{
    m_textureAtlas->setTexture(texture);
    // Switches only when the blend function is still the premultiplied pair; a function chosen by
    // the caller is kept. Setting a premultiplied texture later does not switch it back.
    if (texture != nullptr && !texture->hasPremultipliedAlpha() && m_blendFunc.src == GL_ONE &&
        m_blendFunc.dst == GL_ONE_MINUS_SRC_ALPHA)
    {
        m_blendFunc = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    }
}

void SGParticleBatchNode::setBlendFunc(sgBlendFunc blendFunc)
{
    m_blendFunc = blendFunc;
}

sgBlendFunc SGParticleBatchNode::getBlendFunc()
{
    return m_blendFunc;
}

SGTextureAtlas* SGParticleBatchNode::getTextureAtlas() const
{
    return m_textureAtlas.get();
}

void SGParticleBatchNode::setTextureAtlas(SGTextureAtlas* atlas)
{
    if (atlas == nullptr)
    {
        SGLogError("SGParticleBatchNode: setTextureAtlas refused a null atlas");
        return;
    }
    m_textureAtlas.reset(atlas);
}

} // namespace engine2d
