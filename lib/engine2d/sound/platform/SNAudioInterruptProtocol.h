#pragma once

namespace sound::platform
{

// An audio object that can be muted and switched off as a whole: what interrupt target groups
// forward to their members.
class SNAudioInterruptProtocol
{
public:
    virtual bool isMute() const = 0;
    virtual void setMute(bool mute) = 0;
    virtual bool isEnabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~SNAudioInterruptProtocol() = default;
};

} // namespace sound::platform
