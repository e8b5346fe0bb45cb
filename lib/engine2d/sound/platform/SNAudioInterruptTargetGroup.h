#pragma once

#include "core/base/SGObject.h"
#include "sound/platform/SNAudioInterruptProtocol.h"

#include <vector>

namespace sound::platform
{

// Mutes or switches off several audio objects together. A member gets the group's values when
// it joins. Members are not retained: each must leave before it goes. Main thread.
class SNAudioInterruptTargetGroup : public engine2d::SGObject, public SNAudioInterruptProtocol
{
public:
    SNAudioInterruptTargetGroup();

    void addAudioInterruptTarget(SNAudioInterruptProtocol* target);
    // Removes that very object.
    void removeAudioInterruptTarget(SNAudioInterruptProtocol* target);

    bool isMute() const override;
    void setMute(bool mute) override;
    bool isEnabled() const override;
    void setEnabled(bool enabled) override;

private:
    std::vector<SNAudioInterruptProtocol*> m_children;
    bool m_enabled = true;
    bool m_mute = false;
};

} // namespace sound::platform
