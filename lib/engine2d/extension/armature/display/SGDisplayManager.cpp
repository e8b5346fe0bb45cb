/*
 * Decides which slot of a bone is shown and swaps the node when that changes. Slots come from the
 * bone data at init or later through addDisplay; changeDisplayWithIndex selects one by number and
 * setCurrentDecorativeDisplay does the actual swap. The index, the current slot and the render
 * node describe one choice, so they have to be changed together through these methods. The current
 * slot is a plain pointer into the list, which is why it must be cleared before its slot is
 * removed.
 */
#include "extension/armature/display/SGDisplayManager.h"

#include "core/log/SGLog.h"
#include "core/particle_nodes/SGParticleSystemQuad.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/display/SGBoneDisplayFactory.h"
#include "extension/armature/display/SGDecorativeDisplay.h"
#include "extension/armature/display/SGSkin.h"
#include "extension/armature/runtime/SGArmature.h"
#include "extension/armature/runtime/SGBone.h"

namespace engine2d::extension
{

namespace
{
constexpr SGElementClass kDisplayClass = elementClassOf<SGDecorativeDisplay>("SGDecorativeDisplay");
// The manager keeps the current display and its index beside the array.
constexpr SGContainerOwner kDisplaysOwner{"SGDisplayManager", "addDisplay or removeDisplay"};
} // namespace

// The node's parent can hold a reference of its own, so dropping the manager's alone could leave
// the node in the scene.
SGDisplayManager::~SGDisplayManager()
{
    if (m_renderNode)
    {
        m_renderNode->removeFromParentAndCleanup(true);
    }
}

SGDisplayManager* SGDisplayManager::create(SGBone* bone)
{
    auto* manager = new SGDisplayManager();
    if (!manager->init(bone))
    {
        // Not yet autoreleased, so the refused manager is deleted directly.
        delete manager;
        return nullptr;
    }
    manager->autorelease();
    return manager;
}

bool SGDisplayManager::init(SGBone* bone)
{
    if (bone == nullptr)
    {
        // The list is still made, so a refused manager answers like an empty one.
        SGLogError("SGDisplayManager: init refused a null bone");
        initDisplayList(nullptr);
        return false;
    }
    // Set before the list is built, because createDisplay is given m_bone for each node.
    m_bone = bone;
    initDisplayList(bone->getBoneData());
    return true;
}

// Makes the slots and their nodes but shows none: the index stays as it was, -1 on a new manager,
// until changeDisplayWithIndex is called.
void SGDisplayManager::initDisplayList(SGBoneData* boneData)
{
    m_displays = Retained<SGArray>::adopt(new SGArray());
    m_displays->setElementClass(&kDisplayClass);
    m_displays->setOwner(&kDisplaysOwner);
    if (boneData == nullptr)
    {
        return;
    }
    for (SGObject* object : boneData->displayDataList)
    {
        SGDecorativeDisplay* slot = SGDecorativeDisplay::create();
        // The slot shares the bone data's own object here, whereas
        // SGBoneDisplayFactory::addDisplay stores a copy.
        slot->setDisplayData(static_cast<SGDisplayData*>(object));
        SGBoneDisplayFactory::createDisplay(m_bone, slot);
        m_displays->addObject(slot);
    }
}

SGDecorativeDisplay* SGDisplayManager::getDecorativeDisplayByIndex(int index) const
{
    // The negative test comes first, since -1 cast to unsigned would be a huge index.
    if (index < 0 || static_cast<unsigned int>(index) >= m_displays->count())
    {
        return nullptr;
    }
    return static_cast<SGDecorativeDisplay*>(m_displays->objectAtIndex(index));
}

// An index outside the list is not kept: with 2 slots, index 7 appends the new one at 2.
SGDecorativeDisplay* SGDisplayManager::slotForIndex(int index)
{
    if (SGDecorativeDisplay* slot = getDecorativeDisplayByIndex(index))
    {
        return slot;
    }
    SGDecorativeDisplay* slot = SGDecorativeDisplay::create();
    m_displays->addObject(slot);
    return slot;
}

// Puts the new node of the shown slot on display. The index is set to -1 first because
// changeDisplayWithIndex returns early when it is unchanged; the force flag ends up false.
void SGDisplayManager::showRebuiltSlot(int index)
{
    if (index == m_displayIndex)
    {
        m_displayIndex = -1;
        changeDisplayWithIndex(index, false);
    }
}

void SGDisplayManager::addDisplay(SGDisplayData* displayData, int index)
{
    SGDecorativeDisplay* slot = slotForIndex(index);
    SGBoneDisplayFactory::addDisplay(m_bone, slot, displayData);
    showRebuiltSlot(index);
}

// Takes a ready-made node and derives display data from its class, so that updateDisplay and
// containPoint can later go by the data's type. A null node fails each cast and gets plain data.
void SGDisplayManager::addDisplay(SGNode* display, int index)
{
    SGDecorativeDisplay* slot = slotForIndex(index);
    SGDisplayData* data = nullptr;
    if (auto* skin = dynamic_cast<SGSkin*>(display))
    {
        skin->setBone(m_bone);
        auto* spriteData = new SGSpriteDisplayData();
        spriteData->autorelease();
        spriteData->displayName = skin->getDisplayName();
        // Sets the anchor and any collider from the texture data, while the slot still holds its
        // former display data for the lookup that follows.
        SGBoneDisplayFactory::initSpriteDisplay(m_bone, slot, skin->getDisplayName().c_str(), skin);
        // The skin takes the skin data of this slot, else of the nearest earlier sprite slot.
        const SGSpriteDisplayData* source = dynamic_cast<SGSpriteDisplayData*>(slot->getDisplayData());
        // Starts at count - 2 because a slot just appended sits at count - 1 and has no data yet;
        // with 3 slots it tries 1, then 0.
        for (int i = static_cast<int>(m_displays->count()) - 2; source == nullptr && i >= 0; --i)
        {
            source = dynamic_cast<SGSpriteDisplayData*>(getDecorativeDisplayByIndex(i)->getDisplayData());
        }
        if (source != nullptr)
        {
            skin->setSkinData(source->skinData);
            spriteData->copy(source);
            // copy has overwritten the name with that of the source slot, so the skin's own is set
            // again.
            spriteData->displayName = skin->getDisplayName();
        }
        else
        {
            skin->setSkinData(SGBaseData());
        }
        data = spriteData;
    }
    else if (dynamic_cast<SGParticleSystemQuad*>(display) != nullptr)
    {
        data = new SGParticleDisplayData();
        data->autorelease();
        // The same steps as in createParticleDisplay: the system leaves its old parent and points
        // to the armature without becoming its child.
        display->removeFromParentAndCleanup(true);
        if (m_bone->getArmature() != nullptr)
        {
            display->setParent(m_bone->getArmature());
        }
    }
    else if (auto* armature = dynamic_cast<SGArmature*>(display))
    {
        data = new SGArmatureDisplayData();
        data->autorelease();
        data->displayName = armature->getName();
        armature->setParentBone(m_bone);
    }
    else
    {
        data = new SGDisplayData();
        data->autorelease();
    }
    // The slot is changed only now, since the skin branch reads its old data; showRebuiltSlot must
    // follow, as it shows what the slot holds.
    slot->setDisplay(display);
    slot->setDisplayData(data);
    showRebuiltSlot(index);
}

// An index outside the list does nothing. Removing slot 1 while 3 is shown lowers the index to 2,
// which is the same slot after the shift.
void SGDisplayManager::removeDisplay(int index)
{
    SGDecorativeDisplay* slot = getDecorativeDisplayByIndex(index);
    if (slot == nullptr)
    {
        return;
    }
    if (index == m_displayIndex)
    {
        // Done before the removal, which may free the slot that m_current points to; it also
        // detaches the node.
        setCurrentDecorativeDisplay(nullptr);
        m_displayIndex = -1;
    }
    else if (index < m_displayIndex)
    {
        // Keep the index on the slot that is shown.
        --m_displayIndex;
    }
    m_displays->removeObjectAtIndex(index);
}

// The force flag is stored even when the index stays the same and nothing is swapped.
void SGDisplayManager::changeDisplayWithIndex(int index, bool force)
{
    m_isForceChangeDisplay = force;
    if (index >= static_cast<int>(m_displays->count()))
    {
        // Data may name a display the bone does not have: nothing is shown then.
        index = -1;
    }
    if (index == m_displayIndex)
    {
        return;
    }
    m_displayIndex = index;
    if (index < 0)
    {
        if (m_renderNode)
        {
            m_renderNode->removeFromParentAndCleanup(true);
            setCurrentDecorativeDisplay(nullptr);
        }
        return;
    }
    setCurrentDecorativeDisplay(getDecorativeDisplayByIndex(index));
}

// Leaves the old display completely before taking up the new one. This also works when display is
// already the current slot, as after a rebuild: the collider goes off and on again, and the slot's
// present node replaces the old one.
void SGDisplayManager::setCurrentDecorativeDisplay(SGDecorativeDisplay* display)
{
    if (m_current != nullptr && m_current->getColliderDetector() != nullptr)
    {
        m_current->getColliderDetector()->setActive(false);
    }
    m_current = display;
    if (m_current != nullptr && m_current->getColliderDetector() != nullptr)
    {
        m_current->getColliderDetector()->setActive(true);
    }

    SGNode* node = display != nullptr ? display->getDisplay() : nullptr;
    if (m_renderNode)
    {
        if (dynamic_cast<SGArmature*>(m_renderNode.get()) != nullptr)
        {
            // The bone must not go on naming an armature that is no longer shown.
            m_bone->setChildArmature(nullptr);
        }
        m_renderNode->removeFromParentAndCleanup(true);
    }
    m_renderNode.reset(node);
    if (node == nullptr)
    {
        m_renderNodeType = DISPLAY_NONE;
        return;
    }
    if (auto* armature = dynamic_cast<SGArmature*>(node))
    {
        m_bone->setChildArmature(armature);
        armature->setParentBone(m_bone);
    }
    else if (auto* particles = dynamic_cast<SGParticleSystemQuad*>(node))
    {
        // Restarts the effect each time its slot is shown, instead of resuming where it stopped.
        particles->resetSystem();
    }
    // A node that was not shown has missed changes to the bone, so it takes over the present
    // colour, opacity and visibility.
    node->setColor(m_bone->getDisplayedColor());
    node->setOpacity(m_bone->getDisplayedOpacity());
    node->setVisible(m_isVisible);
    // The type comes from the slot's data, not the node's class, and selects the branch in
    // SGBoneDisplayFactory::updateDisplay.
    m_renderNodeType = display->getDisplayData() ? display->getDisplayData()->displayType
                                                 : static_cast<int>(DISPLAY_NONE);
    m_bone->updateColor();
}

void SGDisplayManager::moveArmatureParent(SGNode* from, SGNode* to)
{
    if (from == nullptr || from == to || !m_displays)
    {
        return;
    }
    // Goes through all slots, not just the current one, because hidden particle systems hold the
    // parent pointer too.
    for (SGObject* object : *m_displays)
    {
        SGNode* node = static_cast<SGDecorativeDisplay*>(object)->getDisplay();
        if (node != nullptr && node->getParent() == from)
        {
            node->setParent(to);
        }
    }
}

// The flag changes only while a node is shown; setCurrentDecorativeDisplay passes it on to later
// nodes.
void SGDisplayManager::setVisible(bool visible)
{
    if (!m_renderNode)
    {
        return;
    }
    m_isVisible = visible;
    m_renderNode->setVisible(visible);
}

// Like the three getters after it, answers with a default value when no node is shown.
SGSize SGDisplayManager::getContentSize() const
{
    return m_renderNode ? m_renderNode->getContentSize() : SGSize();
}

SGRect SGDisplayManager::getBoundingBox() const
{
    return m_renderNode ? m_renderNode->boundingBox() : SGRect();
}

SGPoint SGDisplayManager::getAnchorPoint() const
{
    return m_renderNode ? m_renderNode->getAnchorPoint() : SGPoint();
}

SGPoint SGDisplayManager::getAnchorPointInPoints() const
{
    return m_renderNode ? m_renderNode->getAnchorPointInPoints() : SGPoint();
}

bool SGDisplayManager::containPoint(SGPoint& point)
{
    // Rules out hidden bones and other kinds of display before the node is looked at. The data is
    // checked for null before its type is read.
    if (!m_isVisible || m_displayIndex < 0 || m_current == nullptr ||
        m_current->getDisplayData() == nullptr ||
        m_current->getDisplayData()->displayType != DISPLAY_SPRITE)
    {
        return false;
    }
    // The skin itself is tested: a plain skin has no children to hit.
    auto* sprite = dynamic_cast<SGSprite*>(m_current->getDisplay());
    SGPoint local;
    return sprite != nullptr && spriteContainsPoint(sprite, point, local);
}

bool SGDisplayManager::containPoint(float x, float y)
{
    // The other overload takes a non-const reference, so the coordinates need a named point.
    SGPoint point(x, y);
    return containPoint(point);
}

} // namespace engine2d::extension
