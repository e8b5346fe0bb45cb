/*
 * Stores the data of one timeline as the reader delivers it, without checking or linking anything.
 * The chained sequence is known by its id alone, so following it takes a lookup elsewhere, while
 * the two channels are owned through Retained handles.
 */
#include "extension/sgb/values/SGBSequence.h"

namespace engine2d::extension
{

SGBSequence* SGBSequence::create()
{
    auto* sequence = new SGBSequence();
    sequence->autorelease();
    return sequence;
}

float SGBSequence::getDuration() const
{
    return m_duration;
}

void SGBSequence::setDuration(float seconds)
{
    m_duration = seconds;
}

const char* SGBSequence::getName() const
{
    // Points into m_name, so it is valid only until the next setName or the end of the sequence.
    return m_name.c_str();
}

void SGBSequence::setName(const std::string& name)
{
    m_name = name;
}

int SGBSequence::getSequenceId() const
{
    return m_sequenceId;
}

void SGBSequence::setSequenceId(int sequenceId)
{
    m_sequenceId = sequenceId;
}

int SGBSequence::getChainedSequenceId() const
{
    return m_chainedSequenceId;
}

void SGBSequence::setChainedSequenceId(int sequenceId)
{
    m_chainedSequenceId = sequenceId;
}

SGBSequenceProperty* SGBSequence::getCallbackChannel() const
{
    // Null when the channel had no keyframes, so test it before use.
    return m_callbackChannel.get();
}

void SGBSequence::setCallbackChannel(SGBSequenceProperty* channel)
{
    m_callbackChannel.reset(channel);
}

SGBSequenceProperty* SGBSequence::getSoundChannel() const
{
    return m_soundChannel.get();
}

void SGBSequence::setSoundChannel(SGBSequenceProperty* channel)
{
    m_soundChannel.reset(channel);
}

} // namespace engine2d::extension
