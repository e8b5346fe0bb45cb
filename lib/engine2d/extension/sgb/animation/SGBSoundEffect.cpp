/*
 * An instant action that carries a sound file name with its pitch, pan and gain, and starts the
 * sound through the shared audio engine when updated.
 */
#include "extension/sgb/animation/SGBSoundEffect.h"

#include "sound/SimpleAudioEngine.h"

namespace engine2d::extension
{

SGBSoundEffect* SGBSoundEffect::create(const std::string& soundFile, float pitch, float pan,
                                       float gain)
{
    auto* action = new SGBSoundEffect();
    action->m_soundFile = soundFile;
    action->m_pitch = pitch;
    action->m_pan = pan;
    action->m_gain = gain;
    action->autorelease();
    return action;
}

SGObject* SGBSoundEffect::copyInto(SGCopyTarget* target)
{
    auto* copy = copyObjectFor<SGBSoundEffect>(target);
    SGCopyTarget base(copy);
    // The base copies its own part into this object; the four fields added by this class must
    // follow by hand.
    SGActionInstant::copyInto(&base);
    copy->m_soundFile = m_soundFile;
    copy->m_pitch = m_pitch;
    copy->m_pan = m_pan;
    copy->m_gain = m_gain;
    return copy;
}

void SGBSoundEffect::update(float)
{
    // The file name and the no-loop flag are all the engine gets; the other three values serve the
    // getters and copies.
    sound::SimpleAudioEngine::sharedEngine()->playEffect(m_soundFile.c_str(), false);
}

const std::string& SGBSoundEffect::getSoundFile() const
{
    return m_soundFile;
}

float SGBSoundEffect::getPitch() const
{
    return m_pitch;
}

float SGBSoundEffect::getPan() const
{
    return m_pan;
}

float SGBSoundEffect::getGain() const
{
    return m_gain;
}

} // namespace engine2d::extension
