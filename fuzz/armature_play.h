#pragma once

// Hands what an armature decoder produced to the data manager, builds every armature it holds
// and plays each of its movements a few steps, seeking and changing speed on the way: the
// decoded numbers reach the bones, tweens and frame clocks as a loaded file's do.
#include "core/base/SGAutoreleasePoolManager.h"
#include "extension/armature/DataInfo.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"
#include "extension/armature/animation/SGArmatureAnimation.h"
#include "extension/armature/runtime/SGArmature.h"
#include "headless_gl.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{

// Enough to cover blend-in, key frame search, loop ends and seeking, and to keep each input
// fast.
constexpr size_t kMaxMovementsPlayed = 8;

void playMovements(engine2d::extension::SGArmature& armature)
{
    engine2d::extension::SGArmatureAnimation* animation = armature.getAnimation();
    const engine2d::extension::SGAnimationData* data = animation->getAnimationData();
    if (data == nullptr)
    {
        return;
    }
    const std::vector<std::string> names = data->movementNames;
    for (size_t i = 0; i < std::min(names.size(), kMaxMovementsPlayed); ++i)
    {
        animation->play(names[i].c_str());
        for (const float step : {1.0f / 60.0f, 1.0f / 60.0f, 0.5f, 1.0f / 60.0f})
        {
            armature.update(step);
        }
        animation->gotoAndPlay(1);
        animation->setSpeedScale(3.0f);
        armature.update(0.25f);
        animation->setSpeedScale(1.0f);
    }
    animation->playWithIndex(0, 0, 0, 1, 0);
    armature.update(1.0f / 60.0f);
}

void playDecodedArmatures(engine2d::extension::_DataInfo& dataInfo)
{
    using namespace engine2d::extension;
    if (!makeHeadlessGLCurrent())
    {
        return;
    }
    SGArmatureDataManager* manager = SGArmatureDataManager::sharedArmatureDataManager();
    std::vector<std::string> armatureNames;
    for (const _DataInfo::Record& record : dataInfo.records)
    {
        switch (record.kind)
        {
        case _DataInfo::RecordKind::kArmature:
            manager->addArmatureData(record.name,
                                     static_cast<SGArmatureData*>(record.object.get()));
            armatureNames.push_back(record.name);
            break;
        case _DataInfo::RecordKind::kAnimation:
            manager->addAnimationData(record.name,
                                      static_cast<SGAnimationData*>(record.object.get()));
            break;
        case _DataInfo::RecordKind::kTexture:
            manager->addTextureData(record.name, static_cast<SGTextureData*>(record.object.get()));
            break;
        }
    }
    for (const std::string& name : armatureNames)
    {
        if (SGArmature* armature = SGArmature::create(name.c_str()))
        {
            playMovements(*armature);
        }
        engine2d::SGAutoreleasePoolManager::sharedManager()->pop();
    }
    SGArmatureDataManager::purge();
}

} // namespace
