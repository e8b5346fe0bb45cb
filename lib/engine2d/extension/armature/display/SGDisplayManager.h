#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/math/SGRect.h"
#include "core/node/SGNode.h"

namespace engine2d::extension
{

class SGBone;
class SGBoneData;
class SGDecorativeDisplay;
class SGDisplayData;

// The display slots of one bone, which one is current, the current display node (the render
// node, retained) and its kind, its visibility and the hit test.
class SGDisplayManager : public SGObject
{
public:
    SGDisplayManager() = default;
    ~SGDisplayManager() override;

    // Autoreleased.
    static SGDisplayManager* create(SGBone* bone);
    bool init(SGBone* bone);
    // Whether init has run; a manager made by the default constructor has no display list yet.
    bool isInitialised() const { return m_displays.get() != nullptr; }

    virtual void initDisplayList(SGBoneData* boneData);

    void addDisplay(SGDisplayData* displayData, int index);
    void addDisplay(SGNode* display, int index);
    // Slots after the removed one move down; the current display stays the same slot.
    void removeDisplay(int index);
    // An index past the list hides the bone, as -1 does.
    void changeDisplayWithIndex(int index, bool force);

    virtual void setCurrentDecorativeDisplay(SGDecorativeDisplay* display);
    virtual SGDecorativeDisplay* getCurrentDecorativeDisplay() const { return m_current; }
    // Null outside the list.
    virtual SGDecorativeDisplay* getDecorativeDisplayByIndex(int index) const;
    SGArray* getDecorativeDisplayList() const { return m_displays.get(); }

    SGNode* getDisplayRenderNode() const { return m_renderNode.get(); }
    int getDisplayRenderNodeType() const { return m_renderNodeType; }
    int getCurrentDisplayIndex() const { return m_displayIndex; }

    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return m_isVisible; }

    SGSize getContentSize() const;
    SGRect getBoundingBox() const;
    SGPoint getAnchorPoint() const;
    SGPoint getAnchorPointInPoints() const;

    // Only sprite displays are hit; the point is in the armature's space.
    virtual bool containPoint(SGPoint& point);
    virtual bool containPoint(float x, float y);

    // Particle displays draw in their armature's space: they take the armature as parent
    // without being its children. Those whose parent is `from` take `to` instead (null when
    // the bone leaves its armature or the armature goes), so none keeps a dangling parent.
    void moveArmatureParent(SGNode* from, SGNode* to);

    virtual bool isForceChangeDisplay() const { return m_isForceChangeDisplay; }
    virtual void setForceChangeDisplay(bool force) { m_isForceChangeDisplay = force; }

private:
    // The slot at index, or a new one appended when index is outside the list.
    SGDecorativeDisplay* slotForIndex(int index);
    void showRebuiltSlot(int index);

    Retained<SGArray> m_displays;
    Retained<SGNode> m_renderNode;
    int m_renderNodeType = 3;
    SGDecorativeDisplay* m_current = nullptr;
    int m_displayIndex = -1;
    bool m_isForceChangeDisplay = false;
    bool m_isVisible = true;
    SGBone* m_bone = nullptr;
};

} // namespace engine2d::extension
