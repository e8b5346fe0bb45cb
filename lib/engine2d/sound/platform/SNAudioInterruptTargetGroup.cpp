/*
 * Keeps one mute and one enabled value for a list of audio objects and passes changes on to them.
 * Being such an object itself, a group can be a member of another group.
 */
#include "sound/platform/SNAudioInterruptTargetGroup.h"

#include <algorithm>

namespace sound::platform
{

SNAudioInterruptTargetGroup::SNAudioInterruptTargetGroup()
{
    m_children.reserve(32);
}

// Duplicates are not filtered: a target added twice is stored twice and needs two removals.
void SNAudioInterruptTargetGroup::addAudioInterruptTarget(SNAudioInterruptProtocol* target)
{
    if (target == nullptr)
    {
        return;
    }
    target->setMute(m_mute);
    target->setEnabled(m_enabled);
    m_children.push_back(target);
}

void SNAudioInterruptTargetGroup::removeAudioInterruptTarget(SNAudioInterruptProtocol* target)
{
    const auto found = std::find(m_children.begin(), m_children.end(), target);
    if (found != m_children.end())
    {
        m_children.erase(found);
    }
}

bool SNAudioInterruptTargetGroup::isMute() const
{
    return m_mute;
}

void SNAudioInterruptTargetGroup::setMute(bool mute)
{
    // An unchanged value is not passed on, so a member that was set on its own keeps its value.
    if (mute == m_mute)
    {
        return;
    }
    m_mute = mute;
    // Members must not join or leave during this loop, as that would invalidate its iterators.
    for (SNAudioInterruptProtocol* child : m_children)
    {
        child->setMute(mute);
    }
}

bool SNAudioInterruptTargetGroup::isEnabled() const
{
    return m_enabled;
}

void SNAudioInterruptTargetGroup::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
    {
        return;
    }
    m_enabled = enabled;
    for (SNAudioInterruptProtocol* child : m_children)
    {
        child->setEnabled(enabled);
    }
}

} // namespace sound::platform
