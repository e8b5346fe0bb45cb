#pragma once

#include "core/base/Retained.h"
#include "core/node/SGComponent.h"
#include "core/node/SGNode.h"
#include "extension/scene/components/SceneComponentData.h"

#include <string>

namespace engine2d::extension
{

struct SceneEntry;

// The display of a game object: one node (sprite, tile map, particle system, armature or UI
// widget group), retained, shown as a child of the owner while the component is on it.
class SGComRender : public SGComponent
{
public:
    SGComRender();
    ~SGComRender() override;

    // Autoreleased, without node; named "SGComRender".
    static SGComRender* create();
    // Autoreleased, holding the node (may be null) and named by the string (empty for null).
    static SGComRender* create(SGNode* node, const char* name);

    // Adds the node as a child of the owner (keeping the node's own z-order and tag).
    void onEnter() override;
    // Removes the node from the owner, with cleanup.
    void onExit() override;
    // Makes the display node that the entry describes. False for a null record, a missing
    // datum, a class and file that do not go together, or a node that cannot be made; the
    // component then keeps no new node.
    bool loadFromSceneData(SceneComponentData* data) override;

    virtual SGNode* getNode() const;
    // Releases the current node and retains the new one (null lets go).
    virtual void setNode(SGNode* node);

private:
    SGNode* makeSheetSprite(const SceneEntry& entry, const std::string& path,
                            const std::string& sheet) const;
    SGNode* makeFileNode(const SceneEntry& entry, const std::string& path) const;
    SGNode* makeArmature(const SceneEntry& entry, const std::string& path) const;
    SGNode* makeWidgetGroup(const std::string& path) const;

    Retained<SGNode> m_node;
};

} // namespace engine2d::extension
