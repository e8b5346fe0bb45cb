#pragma once

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/node/SGNode.h"
#include "extension/armature/runtime/TextureAtlasMap.h"

#include <string>
#include <vector>

namespace engine2d
{
class SGTexture2D;
class SGTextureAtlas;
} // namespace engine2d

namespace engine2d::extension
{

class SGArmatureAnimation;
class SGArmatureData;
class SGBatchNode;
class SGBone;

// The node that shows one skeletal animation: owns its bones (child nodes, never visited), the
// animation that plays its movements, and draws the bones' displays itself, batching skins
// that share a texture into one atlas draw.
class SGArmature : public SGNode, public SGBlendProtocol
{
public:
    SGArmature();
    ~SGArmature() override;

    // Autoreleased; null when init fails (no armature or animation data under the name).
    static SGArmature* create();
    static SGArmature* create(const char* name);
    static SGArmature* create(const char* name, SGBone* parentBone);

    bool init() override;
    // False, with a log line, when the data manager has no armature or animation data of the
    // name; an empty or null name makes an empty armature named "new_armature".
    virtual bool init(const char* name);
    virtual bool init(const char* name, SGBone* parentBone);

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void draw() override;
    void visit() override;
    SGRect boundingBox() override;
    const SGAffineTransform& nodeToParentTransform() override;

    virtual void addBone(SGBone* bone, const char* parentName);
    virtual SGBone* getBone(const char* name) const;
    virtual void changeBoneParent(SGBone* bone, const char* parentName);
    virtual void removeBone(SGBone* bone, bool recursion);
    SGDictionary* getBoneDic() const { return m_boneDic.get(); }
    // The bones in the order they were added.
    const std::vector<SGBone*>& getBones() const { return m_bones; }
    const std::vector<SGBone*>& getTopBones() const { return m_topBones; }
    // The topmost bone whose sprite display contains the point (world space), or null.
    SGBone* getBoneAtPoint(float x, float y);
    virtual void updateOffsetPoint();

    void setBlendFunc(sgBlendFunc blendFunc) override { m_blendFunc = blendFunc; }
    sgBlendFunc getBlendFunc() override { return m_blendFunc; }

    // Held; the tweens of its bones that reported to the old animation report to this one.
    virtual void setAnimation(SGArmatureAnimation* animation);
    virtual SGArmatureAnimation* getAnimation() const { return m_animation.get(); }
    // The atlas this armature's skins of that texture write to: the parent armature's for a
    // child armature, the batch node's inside one, else its own (made with room for 4 quads).
    virtual SGTextureAtlas* getTexureAtlasWithTexture(SGTexture2D* texture);
    // Outlines of the collider bodies in the current draw colour; a debugging aid.
    virtual void drawColliderContours();

    virtual SGArmatureData* getArmatureData() const
    {
        return m_armatureData.get();
    }
    virtual void setArmatureData(SGArmatureData* data);
    virtual SGBatchNode* getBatchNode() const { return m_batchNode; }
    // The skins bake the placement in or out at the next update.
    virtual void setBatchNode(SGBatchNode* batchNode)
    {
        m_batchNode = batchNode;
        m_isOffsetDirty = true;
    }
    virtual const std::string& getName() const { return m_name; }
    virtual void setName(const std::string& name) { m_name = name; }
    virtual SGTextureAtlas* getTextureAtlas() const { return m_atlas; }
    virtual void setTextureAtlas(SGTextureAtlas* atlas) { m_atlas = atlas; }
    virtual SGBone* getParentBone() const { return m_parentBone; }
    // Stores the pointer only; it is cleared when the bone dies first. Refused, with a log line,
    // when the bone hangs below this armature (it is one of its bones, or of an armature below
    // it): the chain of parent bones would loop.
    virtual void setParentBone(SGBone* parentBone);
    virtual float getVersion() const { return m_version; }
    virtual void setVersion(float version) { m_version = version; }
    virtual bool getArmatureTransformDirty() const { return m_isArmatureTransformDirty; }
    const SGPoint& getOffsetPoint() const { return m_offsetPoint; }

    // Draws the collected quads of the current atlas and empties it.
    void flushAtlas();

private:
    // The bones and animations keep the lists of objects that point at each other in step.
    friend class SGBone;
    friend class SGArmatureAnimation;

    // An empty dictionary of bones by name, which holds SGBone objects only.
    static Retained<SGDictionary> newBoneDictionary();
    // Whether the bone was added to this armature and not removed since.
    bool holds(const SGBone* bone) const;
    SGBone* createBone(const std::string& boneName);
    // Walks up from this armature through parent bones and their armatures; true when the walk
    // meets the bone or the armature (this one included). Null matches nothing.
    bool chainUpwardMeets(const SGBone* bone, const SGArmature* armature) const;
    // Stores the parent bone and tells it, unless it would close a loop: false, logged, then.
    bool linkParentBone(SGBone* parentBone);
    void applyDrawSetup();

    // Held: the data manager may drop its own reference while the armature lives.
    Retained<SGArmatureData> m_armatureData;
    SGBatchNode* m_batchNode = nullptr;
    std::string m_name;
    SGTextureAtlas* m_atlas = nullptr;
    SGBone* m_parentBone = nullptr;
    // The bones whose armature pointer is this armature, held by it or not; each forgets it
    // when it dies.
    std::vector<SGBone*> m_bonesNamingThisArmature;
    // The animations whose armature pointer is this armature, its own or not; each forgets it
    // when it dies.
    std::vector<SGArmatureAnimation*> m_animationsNamingThisArmature;
    float m_version = 0.0f;
    bool m_isArmatureTransformDirty = true;
    Retained<SGDictionary> m_boneDic = newBoneDictionary();
    std::vector<SGBone*> m_bones;
    std::vector<SGBone*> m_topBones;
    sgBlendFunc m_blendFunc{1, 771};
    SGPoint m_offsetPoint;
    Retained<SGArmatureAnimation> m_animation;
    TextureAtlasMap m_atlases;
    SGAffineTransform m_baseTransform = identityAffineTransform;
    SGAffineTransform m_transform = identityAffineTransform;
    bool m_isOffsetDirty = true;
};

} // namespace engine2d::extension
