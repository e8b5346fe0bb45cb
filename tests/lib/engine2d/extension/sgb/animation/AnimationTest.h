#pragma once

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "extension/sgb/animation/SGBAnimationManager.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBSequence.h"
#include "extension/sgb/values/SGBSequenceProperty.h"
#include "extension/sgb/values/SGBValue.h"
#include "support/RuntimeTest.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace engine2d::extension::test
{

// Timelines built by code on a headless runtime: a running root node, one animation manager
// for it, and builders for the value forms, keyframes, tracks and sequences a document gives
// the manager. Time moves by whole frames: `start` runs the frame on which new actions report
// their start, `advance` one frame of the given length.
class AnimationTest : public engine2d::test::RuntimeTest
{
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        root = makeNode("root");
        root->onEnter();
        manager.reset(new SGBAnimationManager());
        manager->release();
        manager->setRootNode(root);
        manager->setRootContainerSize(SGSize(400.0f, 300.0f));
    }

    void TearDown() override
    {
        manager.reset();
        RuntimeTest::TearDown();
    }

    void start()
    {
        runFrames(1, 0.0f);
    }

    void advance(float seconds)
    {
        runFrames(1, seconds);
    }

    // A child of the root, held by the test.
    template <typename T = SGNode> T* makeChild(const std::string& name)
    {
        T* node = makeNode<T>(name);
        root->addChild(node);
        return node;
    }

    static SGArray* pair(float x, float y)
    {
        SGArray* values = SGArray::create();
        values->addObject(SGBValue::create(x));
        values->addObject(SGBValue::create(y));
        return values;
    }

    // A position or scale base value: the pair and its type.
    static SGArray* placed(float x, float y, int type)
    {
        SGArray* values = pair(x, y);
        values->addObject(SGBValue::create(type));
        return values;
    }

    static SGBKeyframe* keyframe(float time, SGObject* value, int easingType = 1,
                                 float easingParameter = 0.0f)
    {
        SGBKeyframe* made = SGBKeyframe::create();
        made->setTime(time);
        made->setValue(value);
        made->setEasingType(easingType);
        made->setEasingParameter(easingParameter);
        return made;
    }

    static SGBSequenceProperty* track(const std::string& name,
                                      std::initializer_list<SGBKeyframe*> keyframes)
    {
        SGBSequenceProperty* property = SGBSequenceProperty::create();
        property->setName(name);
        for (SGBKeyframe* made : keyframes)
        {
            property->getKeyframes()->addObject(made);
        }
        return property;
    }

    // A callback or sound channel keyframe: its value is an array of texts.
    static SGBKeyframe* channelKeyframe(float time, std::initializer_list<const char*> fields)
    {
        SGArray* texts = SGArray::create();
        for (const char* field : fields)
        {
            texts->addObject(SGString::create(field));
        }
        return keyframe(time, texts);
    }

    SGBSequence* addSequence(int id, const std::string& name, float duration, int chainedId = -1)
    {
        SGBSequence* sequence = SGBSequence::create();
        sequence->setSequenceId(id);
        sequence->setName(name);
        sequence->setDuration(duration);
        sequence->setChainedSequenceId(chainedId);
        manager->getSequences()->addObject(sequence);
        return sequence;
    }

    // Registers the node's tracks: for each sequence id, its properties.
    void animate(SGNode* node,
                 std::initializer_list<std::pair<int, std::vector<SGBSequenceProperty*>>> bySequence)
    {
        SGDictionary* sequences = SGDictionary::create();
        for (const auto& [id, properties] : bySequence)
        {
            SGDictionary* byName = SGDictionary::create();
            for (SGBSequenceProperty* property : properties)
            {
                byName->setObject(property, property->getName());
            }
            sequences->setObject(byName, id);
        }
        manager->addNode(node, sequences);
    }

    SGNode* root = nullptr;
    Retained<SGBAnimationManager> manager;
};

} // namespace engine2d::extension::test
