#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "extension/sgb/values/SGBSequenceProperty.h"

#include <string>

namespace engine2d::extension
{

// One timeline of a StageBuilder document: its length, name and id, the sequence chained after
// it, and its callback and sound channels (retained; null when the document has none).
class SGBSequence : public SGObject
{
public:
    // A new autoreleased sequence: duration 0, empty name, id 0, chained id 0, no channels.
    static SGBSequence* create();

    float getDuration() const;
    void setDuration(float seconds);

    const char* getName() const;
    void setName(const std::string& name);

    int getSequenceId() const;
    void setSequenceId(int sequenceId);

    // -1 when no sequence follows.
    int getChainedSequenceId() const;
    void setChainedSequenceId(int sequenceId);

    // The setters retain the new channel before releasing the old one; null allowed.
    SGBSequenceProperty* getCallbackChannel() const;
    void setCallbackChannel(SGBSequenceProperty* channel);
    SGBSequenceProperty* getSoundChannel() const;
    void setSoundChannel(SGBSequenceProperty* channel);

private:
    SGBSequence() = default;

    float m_duration = 0.0f;
    std::string m_name;
    int m_sequenceId = 0;
    int m_chainedSequenceId = 0;
    Retained<SGBSequenceProperty> m_callbackChannel;
    Retained<SGBSequenceProperty> m_soundChannel;
};

} // namespace engine2d::extension
