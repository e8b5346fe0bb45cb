#pragma once

#include "core/base/SGObject.h"

#include <string>

namespace engine2d
{

namespace extension
{
struct SceneComponentData;
} // namespace extension

class SGNode;

// A named behaviour attached to one node through the node's component container. The base
// does nothing; derived components override its hooks.
class SGComponent : public SGObject
{
public:
    SGComponent();
    ~SGComponent() override;

    // Autoreleased: no owner, empty name, enabled; init is not called.
    static SGComponent* create();

    // Called every frame by the owner's container while the owner's update is scheduled,
    // whether the component is enabled or not.
    void update(float seconds) override;

    virtual bool init();
    // Called when the component is added to a container, and removed from it.
    virtual void onEnter();
    virtual void onExit();

    // Reads the component's entry of a scene file (null when there is none); the base accepts
    // any entry without reading it.
    virtual bool loadFromSceneData(extension::SceneComponentData* data);

    virtual bool isEnabled() const;
    virtual void setEnabled(bool enabled);

    const std::string& getName() const;
    void setName(const std::string& name);

    // Not retained.
    SGNode* getOwner() const;
    void setOwner(SGNode* owner);

private:
    SGNode* m_owner = nullptr;
    std::string m_name;
    bool m_isEnabled = true;
};

} // namespace engine2d
