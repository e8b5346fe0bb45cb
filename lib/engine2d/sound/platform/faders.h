#pragma once

#include "sound/platform/SNLongAudioSource.h"
#include "sound/platform/SNPropertyModifier.h"
#include "sound/platform/SNSoundEngine.h"
#include "sound/platform/SNSoundSource.h"

namespace sound::platform
{

// The modifiers of the audio objects' properties. Each takes its own kind of target; a target
// of another kind is left alone.

// Music channel volume; stopping pauses the channel.
class SNLongAudioSourceFader : public SNPropertyModifier
{
public:
    SNLongAudioSourceFader(SNLongAudioSource* target, int type, float start, float end);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};

// Sound source gain; stopping stops the source.
class SNSoundSourceFader : public SNPropertyModifier
{
public:
    SNSoundSourceFader(SNSoundSource* target, int type, float start, float end);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};

// Sound source pan; stopping stops the source.
class SNSoundSourcePanner : public SNSoundSourceFader
{
public:
    using SNSoundSourceFader::SNSoundSourceFader;

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
};

// Sound source pitch; stopping stops the source.
class SNSoundSourcePitchBender : public SNSoundSourceFader
{
public:
    using SNSoundSourceFader::SNSoundSourceFader;

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
};

// Sound engine master gain; stopping stops every sound.
class SNSoundEngineFader : public SNPropertyModifier
{
public:
    SNSoundEngineFader(SNSoundEngine* target, int type, float start, float end);

protected:
    void setTargetProperty(float value) override;
    float getTargetProperty() override;
    void stopTarget() override;
};

} // namespace sound::platform
