/*
 * Supplies the neutral base for node behaviours: its hooks do nothing, those with a result report
 * success, and name, owner and enabled flag are merely stored.
 */
#include "core/node/SGComponent.h"

namespace engine2d
{

SGComponent::SGComponent() = default;

SGComponent::~SGComponent() = default;

SGComponent* SGComponent::create()
{
    auto* component = new SGComponent();
    // The caller must retain the component to keep it beyond the autorelease pool's next drain.
    component->autorelease();
    return component;
}

void SGComponent::update(float seconds)
{
}

bool SGComponent::init()
{
    return true;
}

void SGComponent::onEnter()
{
}

void SGComponent::onExit()
{
}

bool SGComponent::loadFromSceneData(extension::SceneComponentData* data)
{
    return true;
}

bool SGComponent::isEnabled() const
{
    return m_isEnabled;
}

void SGComponent::setEnabled(bool enabled)
{
    m_isEnabled = enabled;
}

const std::string& SGComponent::getName() const
{
    return m_name;
}

// Set the name before adding: the container files the component under the name it has then.
void SGComponent::setName(const std::string& name)
{
    m_name = name;
}

SGNode* SGComponent::getOwner() const
{
    return m_owner;
}

void SGComponent::setOwner(SGNode* owner)
{
    m_owner = owner;
}

} // namespace engine2d
