#pragma once

#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/math/SGAffineTransform.h"
#include "core/node/SGNode.h"

#include <string>
#include <vector>

namespace engine2d::extension
{

class SGArmature;
class SGBaseData;
class SGBoneData;
class SGDisplayData;
class SGDisplayManager;
class SGFrameData;
class SGTween;

// One joint of an armature: its rest data, the values its tween writes, the world transform
// composed from both and its parents, and the display manager that owns its displays. Bones
// are child nodes of their armature but are never visited: the armature draws their displays.
class SGBone : public SGNode
{
public:
    SGBone();
    ~SGBone() override;

    // Autoreleased.
    static SGBone* create();
    static SGBone* create(const char* name);

    bool init() override;
    virtual bool init(const char* name);
    // Whether an init has made the tween and the display manager; a bone made by the default
    // constructor has neither.
    bool isInitialised() const
    {
        return m_displayManager.get() != nullptr;
    }

    void update(float dt) override;
    void setZOrder(int zOrder) override;
    SGAffineTransform nodeToWorldTransform() override;
    void setColor(const sgColor3B& color) override;
    void setOpacity(uint8_t opacity) override;
    void updateDisplayedColor(const sgColor3B& parentColor) override;
    void updateDisplayedOpacity(uint8_t parentOpacity) override;

    virtual void setBoneData(SGBoneData* data);
    virtual SGBoneData* getBoneData() const { return m_boneData.get(); }

    // False, with a log line, when the child is this bone or holds it among its descendants.
    bool addChildBone(SGBone* child);
    void removeChildBone(SGBone* bone, bool recursion);
    // Asks the parent bone to remove this bone; nothing without one.
    void removeFromParent(bool recursion);
    using SGNode::removeFromParent;
    // Stores the pointer only; the parent need not list this bone. It is cleared when the
    // parent dies first.
    void setParentBone(SGBone* parent);
    SGBone* getParentBone() const { return m_parentBone; }
    // The child bones, in the order they were added.
    const std::vector<Retained<SGBone>>& getChildBones() const { return m_childBones; }

    // Stores the pointer only; it is cleared when the armature dies first. Refused, with a log
    // line, when the armature hangs below this bone (its chain of parent bones and their
    // armatures reaches this bone): the chain would loop.
    virtual void setArmature(SGArmature* armature);
    virtual SGArmature* getArmature() const { return m_armature; }
    virtual void setChildArmature(SGArmature* armature);
    virtual SGArmature* getChildArmature() const { return m_childArmature.get(); }

    void addDisplay(SGDisplayData* data, int index);
    void addDisplay(SGNode* display, int index);
    void removeDisplay(int index);
    void changeDisplayWithIndex(int index, bool force);
    SGNode* getDisplayRenderNode() const;
    int getDisplayRenderNodeType() const;
    virtual SGDisplayManager* getDisplayManager() const { return m_displayManager.get(); }
    // Stores the pointer (retained).
    virtual void setDisplayManager(SGDisplayManager* manager);

    virtual void setTransformDirty(bool dirty) { m_isBoneTransformDirty = dirty; }
    virtual bool isTransformDirty() const { return m_isBoneTransformDirty; }
    // Bone space to armature space.
    virtual SGAffineTransform nodeToArmatureTransform() const { return m_worldTransform; }
    virtual void applyParentTransform(SGBone* parent);
    virtual SGBaseData* getWorldInfo() const { return m_worldInfo.get(); }

    SGTween* getTween() const { return m_tween.get(); }
    virtual SGFrameData* getTweenData() const { return m_tweenData.get(); }

    void updateColor();
    void updateZOrder();
    virtual void setBlendFunc(const sgBlendFunc& blendFunc);
    virtual sgBlendFunc getBlendFunc() const { return m_blendFunc; }
    virtual void setBlendDirty(bool dirty) { m_isBlendDirty = dirty; }
    virtual bool isBlendDirty() const { return m_isBlendDirty; }

    // The bodies of the current display's collider detector, or null.
    virtual SGArray* getColliderBodies() const;

    virtual bool getIgnoreMovementBoneData() const { return m_isIgnoreMovementBoneData; }
    virtual void setIgnoreMovementBoneData(bool ignore) { m_isIgnoreMovementBoneData = ignore; }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }

private:
    // The armature keeps the lists of bones and armatures that point at each other in step.
    friend class SGArmature;

    // Whether the bone is in the child lists below this bone, at any depth.
    bool hasDescendant(const SGBone* bone) const;
    // The parent bone of this bone's armature, read when used: that bone may die first.
    SGBone* getArmatureParentBone() const;

    Retained<SGBoneData> m_boneData;
    SGArmature* m_armature = nullptr;
    Retained<SGArmature> m_childArmature;
    Retained<SGDisplayManager> m_displayManager;
    bool m_isIgnoreMovementBoneData = false;
    Retained<SGTween> m_tween;
    Retained<SGFrameData> m_tweenData;
    std::string m_name;
    SGBone* m_parentBone = nullptr;
    std::vector<Retained<SGBone>> m_childBones;
    // The bones whose parent pointer is this bone, listed as children or not; each forgets
    // this bone when it dies.
    std::vector<SGBone*> m_bonesNamingThisParent;
    // The armatures whose parent bone is this bone; each forgets it when it dies.
    std::vector<SGArmature*> m_armaturesNamingThisParent;
    bool m_isBoneTransformDirty = true;
    SGAffineTransform m_worldTransform = identityAffineTransform;
    Retained<SGBaseData> m_worldInfo;
    float m_dataVersion = 0.0f;
    sgBlendFunc m_blendFunc{1, 771};
    bool m_isBlendDirty = false;
};

} // namespace engine2d::extension
