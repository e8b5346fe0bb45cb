/*
 * Ties the generic property modifier to volume, gain, pan, pitch and master gain by overriding its
 * hooks for writing the property, reading it and stopping the target. Each hook fetches the target
 * again and casts it to the expected class. When the cast fails, writes and stops do nothing and
 * reads give 0.
 */
#include "sound/platform/faders.h"

namespace sound::platform
{

namespace
{

// A null target also comes out as null, so the callers need just one check for both a missing
// target and one of another class.
template <typename T> T* targetAs(engine2d::SGObject* target)
{
    return dynamic_cast<T*>(target);
}

} // namespace

SNLongAudioSourceFader::SNLongAudioSourceFader(SNLongAudioSource* target, int type, float start,
                                               float end)
    : SNPropertyModifier(target, type, start, end)
{
}

void SNLongAudioSourceFader::setTargetProperty(float value)
{
    if (auto* source = targetAs<SNLongAudioSource>(getTarget()))
    {
        source->setVolume(value);
    }
}

float SNLongAudioSourceFader::getTargetProperty()
{
    auto* source = targetAs<SNLongAudioSource>(getTarget());
    return source != nullptr ? source->getVolume() : 0.0f;
}

void SNLongAudioSourceFader::stopTarget()
{
    if (auto* source = targetAs<SNLongAudioSource>(getTarget()))
    {
        // Music is paused here, whereas the sound source and engine modifiers stop what they
        // control.
        source->pause();
    }
}

SNSoundSourceFader::SNSoundSourceFader(SNSoundSource* target, int type, float start, float end)
    : SNPropertyModifier(target, type, start, end)
{
}

void SNSoundSourceFader::setTargetProperty(float value)
{
    if (auto* source = targetAs<SNSoundSource>(getTarget()))
    {
        // While the source is muted setGain only remembers the value, so a fade can run on without
        // being heard.
        source->setGain(value);
    }
}

float SNSoundSourceFader::getTargetProperty()
{
    auto* source = targetAs<SNSoundSource>(getTarget());
    // The 0 for an unusable target looks the same as a real gain of 0, so it cannot serve as an
    // error sign.
    return source != nullptr ? source->getGain() : 0.0f;
}

void SNSoundSourceFader::stopTarget()
{
    if (auto* source = targetAs<SNSoundSource>(getTarget()))
    {
        source->stop();
    }
}

// Only the write and read hooks change here; stopTarget is inherited from SNSoundSourceFader, so a
// panner or pitch bender that stops its target stops the whole source.
void SNSoundSourcePanner::setTargetProperty(float value)
{
    if (auto* source = targetAs<SNSoundSource>(getTarget()))
    {
        source->setPan(value);
    }
}

float SNSoundSourcePanner::getTargetProperty()
{
    auto* source = targetAs<SNSoundSource>(getTarget());
    return source != nullptr ? source->getPan() : 0.0f;
}

void SNSoundSourcePitchBender::setTargetProperty(float value)
{
    if (auto* source = targetAs<SNSoundSource>(getTarget()))
    {
        source->setPitch(value);
    }
}

float SNSoundSourcePitchBender::getTargetProperty()
{
    auto* source = targetAs<SNSoundSource>(getTarget());
    return source != nullptr ? source->getPitch() : 0.0f;
}

SNSoundEngineFader::SNSoundEngineFader(SNSoundEngine* target, int type, float start, float end)
    : SNPropertyModifier(target, type, start, end)
{
}

void SNSoundEngineFader::setTargetProperty(float value)
{
    if (auto* engine = targetAs<SNSoundEngine>(getTarget()))
    {
        engine->setMasterGain(value);
    }
}

float SNSoundEngineFader::getTargetProperty()
{
    auto* engine = targetAs<SNSoundEngine>(getTarget());
    return engine != nullptr ? engine->getMasterGain() : 0.0f;
}

void SNSoundEngineFader::stopTarget()
{
    if (auto* engine = targetAs<SNSoundEngine>(getTarget()))
    {
        // This reaches beyond the fade itself: sounds started while it was running are stopped as
        // well.
        engine->stopAllSounds();
    }
}

} // namespace sound::platform
