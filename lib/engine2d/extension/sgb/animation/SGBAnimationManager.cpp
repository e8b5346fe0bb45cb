/*
 * Plays named timelines on a tree of nodes by turning keyframes into actions. Each entry in
 * m_animatedNodes joins a node to its property tracks, by sequence id, and to the base values that
 * apply where a sequence has no track. Starting a sequence stops the old actions, sets or tweens
 * each property to its first value, and queues the tracks on their nodes. The root node carries
 * the completion timer and the callback and sound channels. The timer ends in
 * finishRunningSequence, which tells the delegate and starts the chained sequence. Root node,
 * sequences, tracks and base values have to be in place before a run.
 */
#include "extension/sgb/animation/SGBAnimationManager.h"

#include "core/actions/SGCallFuncN.h"
#include "core/actions/SGDelayTime.h"
#include "core/actions/SGSequence.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/log/SGLog.h"
#include "extension/sgb/animation/SGBCallFuncResolver.h"
#include "extension/sgb/animation/SGBSoundEffect.h"
#include "extension/sgb/animation/keyframe_easing.h"
#include "extension/sgb/animation/keyframe_properties.h"
#include "extension/sgb/values/SGBValue.h"

#include <algorithm>
#include <set>

namespace engine2d::extension
{

namespace
{

// Callback keyframe targets.
constexpr int kTargetDocumentRoot = 1;
// Outside script control, any other number gives no target and the keyframe adds no call.
constexpr int kTargetOwner = 2;

// The running sequence is a raw pointer into the array.
constexpr SGContainerOwner kSequencesOwner{"SGBAnimationManager", "setSequences"};

// The array, owned by the manager from now on.
SGArray* ownedSequences(SGArray* sequences)
{
    // The owner is passed by address; the constant has static storage, so the address stays valid
    // as long as the array lives.
    sequences->setOwner(&kSequencesOwner);
    return sequences;
}

// Element `index` of a channel keyframe's value (an array of `SGString`s), or null.
SGString* channelField(SGBKeyframe* keyframe, unsigned int index)
{
    // The cast passes null through, so a keyframe without a value, with a value of another type or
    // with too few fields ends up as null for the caller to skip.
    auto* fields = dynamic_cast<SGArray*>(keyframe->getValue());
    if (fields == nullptr || index >= fields->count())
    {
        return nullptr;
    }
    return dynamic_cast<SGString*>(fields->objectAtIndex(index));
}

// Element 2 of a position or scale base value: the type its values are resolved by.
uint32_t placementType(SGObject* baseValue)
{
    auto* fields = dynamic_cast<SGArray*>(baseValue);
    if (fields == nullptr || fields->count() < 3)
    {
        return 0;
    }
    auto* type = dynamic_cast<SGBValue*>(fields->objectAtIndex(2));
    // A missing base value, one with fewer than three elements and a third element of another type
    // all count as type 0.
    return type != nullptr ? static_cast<uint32_t>(type->getIntValue()) : 0;
}

// Walks a channel's keyframes in time order, adding a delay before each keyframe that lies
// later than the previous one, then what `addKeyframe` adds for the keyframe. The sequence of
// the whole list, or null when it is empty.
template <typename AddKeyframe>
SGFiniteTimeAction* walkChannel(SGBSequenceProperty* channel, AddKeyframe addKeyframe)
{
    SGArray* actions = SGArray::create();
    float runningTime = 0.0f;
    for (SGObject* object : *channel->getKeyframes())
    {
        auto* keyframe = dynamic_cast<SGBKeyframe*>(object);
        if (keyframe == nullptr)
        {
            continue;
        }
        // Keyframes at 0.5, 0.5 and 2.0 give a delay of 0.5, two actions, a delay of 1.5 and a
        // last action. A keyframe earlier than the running time adds no delay and does not turn
        // the time back.
        if (keyframe->getTime() - runningTime > 0.0f)
        {
            actions->addObject(SGDelayTime::create(keyframe->getTime() - runningTime));
            runningTime = keyframe->getTime();
        }
        // The delay is already in the list, so a keyframe that adds nothing does not shift the
        // later ones. The times hold as long as the added actions take no time themselves.
        addKeyframe(keyframe, actions);
    }
    return SGSequence::create(actions);
}

} // namespace

// Runs init itself, so the arrays and dictionaries exist from the start and the add functions need
// no null test for them.
SGBAnimationManager::SGBAnimationManager()
{
    init();
}

// The entries and the delegate give up their references here. The root node and the owner are
// plain pointers, so nothing is released for them.
SGBAnimationManager::~SGBAnimationManager()
{
    m_animatedNodes.clear();
    m_sequences.reset();
    m_rootNode = nullptr;
    setDelegate(nullptr);
}

SGBAnimationManager* SGBAnimationManager::create()
{
    auto* manager = new SGBAnimationManager();
    manager->autorelease();
    return manager;
}

bool SGBAnimationManager::init()
{
    m_sequences.reset(ownedSequences(SGArray::create()));
    m_animatedNodes.clear();
    m_documentOutletNames.reset(SGArray::create());
    m_documentOutletNodes.reset(SGArray::create());
    m_documentCallbackNames.reset(SGArray::create());
    m_documentCallbackNodes.reset(SGArray::create());
    m_documentCallbackControlEvents.reset(SGArray::create());
    m_keyframeCallbacks.reset(SGArray::create());
    m_keyframeCallFuncs.reset(SGDictionary::create());
    return true;
}

SGArray* SGBAnimationManager::getSequences() const
{
    return m_sequences.get();
}

// Null becomes an empty array. The running sequence points into the old array, so it is cleared as
// well; a completion timer still waiting on the root node then finds null and does nothing.
void SGBAnimationManager::setSequences(SGArray* sequences)
{
    m_sequences.reset(ownedSequences(sequences != nullptr ? sequences : SGArray::create()));
    m_runningSequence = nullptr;
}

int SGBAnimationManager::getAutoPlaySequenceId() const
{
    return m_autoPlaySequenceId;
}

void SGBAnimationManager::setAutoPlaySequenceId(int sequenceId)
{
    m_autoPlaySequenceId = sequenceId;
}

SGNode* SGBAnimationManager::getRootNode() const
{
    return m_rootNode;
}

void SGBAnimationManager::setRootNode(SGNode* node)
{
    // Entries of the new root give up their reference (the root holds this manager); those of
    // the old one take one.
    const auto moveRoot = [this, node](KeptNode& entry)
    {
        if (entry.node == node)
        {
            entry.hold.reset();
        }
        else if (entry.node == m_rootNode)
        {
            entry.hold.reset(entry.node);
        }
    };
    // The entries are changed while m_rootNode still names the old root, which the second branch
    // compares against, so the assignment has to come last. Setting the same root again takes the
    // first branch and leaves its entry without a reference.
    std::for_each(m_animatedNodes.begin(), m_animatedNodes.end(), moveRoot);
    m_rootNode = node;
}

const SGSize& SGBAnimationManager::getRootContainerSize() const
{
    return m_rootContainerSize;
}

void SGBAnimationManager::setRootContainerSize(const SGSize& size)
{
    m_rootContainerSize = size;
}

// A node without a parent, such as a root that has not been added anywhere, is measured against
// the size set for the root container.
SGSize SGBAnimationManager::getContainerSize(SGNode* node) const
{
    return node != nullptr ? node->getContentSize() : m_rootContainerSize;
}

SGObject* SGBAnimationManager::getOwner() const
{
    return m_owner;
}

void SGBAnimationManager::setOwner(SGObject* owner)
{
    m_owner = owner;
}

bool SGBAnimationManager::isScriptControlled() const
{
    return m_isScriptControlled;
}

void SGBAnimationManager::setScriptControlled(bool isScriptControlled)
{
    m_isScriptControlled = isScriptControlled;
}

float SGBAnimationManager::getResolutionScale() const
{
    return m_resolutionScale;
}

void SGBAnimationManager::setResolutionScale(float scale)
{
    m_resolutionScale = scale;
}

std::string SGBAnimationManager::getDocumentControllerName() const
{
    return m_documentControllerName;
}

void SGBAnimationManager::setDocumentControllerName(const std::string& name)
{
    m_documentControllerName = name;
}

void SGBAnimationManager::addDocumentOutletName(const std::string& name)
{
    m_documentOutletNames->addObject(SGString::create(name));
}

void SGBAnimationManager::addDocumentOutletNode(SGNode* node)
{
    if (node != nullptr)
    {
        m_documentOutletNodes->addObject(node);
    }
}

void SGBAnimationManager::addDocumentCallbackName(const std::string& name)
{
    m_documentCallbackNames->addObject(SGString::create(name));
}

void SGBAnimationManager::addDocumentCallbackNode(SGNode* node)
{
    if (node != nullptr)
    {
        m_documentCallbackNodes->addObject(node);
    }
}

void SGBAnimationManager::addDocumentCallbackControlEvents(int controlEvents)
{
    // Boxed because the array holds objects, not plain numbers.
    m_documentCallbackControlEvents->addObject(SGInteger::create(controlEvents));
}

SGArray* SGBAnimationManager::getDocumentOutletNames() const
{
    return m_documentOutletNames.get();
}

SGArray* SGBAnimationManager::getDocumentOutletNodes() const
{
    return m_documentOutletNodes.get();
}

SGArray* SGBAnimationManager::getDocumentCallbackNames() const
{
    return m_documentCallbackNames.get();
}

SGArray* SGBAnimationManager::getDocumentCallbackNodes() const
{
    return m_documentCallbackNodes.get();
}

SGArray* SGBAnimationManager::getDocumentCallbackControlEvents() const
{
    return m_documentCallbackControlEvents.get();
}

SGArray* SGBAnimationManager::getKeyframeCallbacks() const
{
    return m_keyframeCallbacks.get();
}

// The key must have the form makeCallbackChannelAction builds, target number, colon, name: a
// keyframe with target 1 and name jump looks up 1:jump. A null function removes the key.
void SGBAnimationManager::setCallFuncForLuaCallbackNamed(SGCallFunc* callFunc,
                                                         const std::string& key)
{
    if (callFunc == nullptr)
    {
        m_keyframeCallFuncs->removeObjectForKey(key);
        return;
    }
    m_keyframeCallFuncs->setObject(callFunc, key);
}

// The root gets no reference, since it holds this manager and a reference back would keep both
// alive for good.
SGBAnimationManager::KeptNode SGBAnimationManager::keepNode(SGNode* node) const
{
    KeptNode kept;
    kept.node = node;
    if (node != m_rootNode)
    {
        kept.hold.reset(node);
    }
    return kept;
}

// The result points into the vector, so it is good only until an entry is added or erased.
SGBAnimationManager::AnimatedNode* SGBAnimationManager::findAnimatedNode(SGNode* node)
{
    auto found = std::find_if(m_animatedNodes.begin(), m_animatedNodes.end(),
                              [node](const AnimatedNode& entry) { return entry.node == node; });
    return found != m_animatedNodes.end() ? &*found : nullptr;
}

// Makes an entry on first use and finds it again afterwards, so tracks and base values can arrive
// in either order. The reference lasts until the vector next changes. Null is not tested here; the
// callers do that.
SGBAnimationManager::AnimatedNode& SGBAnimationManager::animatedNodeFor(SGNode* node)
{
    if (AnimatedNode* entry = findAnimatedNode(node))
    {
        return *entry;
    }
    AnimatedNode entry;
    // Assigns only the KeptNode part; the dictionaries of a new entry stay empty.
    static_cast<KeptNode&>(entry) = keepNode(node);
    m_animatedNodes.push_back(std::move(entry));
    return m_animatedNodes.back();
}

void SGBAnimationManager::addNode(SGNode* node, SGDictionary* sequences)
{
    if (node == nullptr || sequences == nullptr)
    {
        SGLogError("SGBAnimationManager: addNode refused a null %s",
                    node == nullptr ? "node" : "sequence dictionary");
        return;
    }
    // A second call for the same node replaces its tracks and keeps its base values.
    animatedNodeFor(node).sequences.reset(sequences);
}

// A base value has several uses: it is put back when a sequence has no track for the property, it
// stands in for the first frame of a track without keyframes, and for position and scale its third
// element gives the type that placementFor reads.
void SGBAnimationManager::setBaseValue(SGObject* value, SGNode* node,
                                       const std::string& propertyName)
{
    if (node == nullptr)
    {
        SGLogError("SGBAnimationManager: setBaseValue of %s refused a null node",
                    propertyName.c_str());
        return;
    }
    AnimatedNode& entry = animatedNodeFor(node);
    if (!entry.baseValues)
    {
        entry.baseValues.reset(SGDictionary::create());
    }
    // A null value restores nothing; the lookup then gives null as for a missing one.
    if (value == nullptr)
    {
        entry.baseValues->removeObjectForKey(propertyName);
        return;
    }
    entry.baseValues->setObject(value, propertyName);
}

void SGBAnimationManager::moveAnimationsFromNode(SGNode* from, SGNode* to)
{
    if (from == nullptr || to == nullptr || from == to)
    {
        return;
    }
    AnimatedNode* source = findAnimatedNode(from);
    if (source == nullptr)
    {
        return;
    }
    // Taken out before the target entry is made: adding an entry may move the others.
    Retained<SGDictionary> baseValues = std::move(source->baseValues);
    Retained<SGDictionary> sequences = std::move(source->sequences);
    // The vector is contiguous, so the pointer difference is the entry's index. The source pointer
    // is not to be used after this.
    m_animatedNodes.erase(m_animatedNodes.begin() + (source - m_animatedNodes.data()));
    AnimatedNode& target = animatedNodeFor(to);
    // Only the parts the source had are carried over; a target keeps its own base values or tracks
    // where the source had none.
    if (baseValues)
    {
        target.baseValues = std::move(baseValues);
    }
    if (sequences)
    {
        target.sequences = std::move(sequences);
    }
}

// The first sequence with the name wins. With no match the result is -1, which the run function
// then looks up like any other id.
int SGBAnimationManager::findSequenceId(const char* name) const
{
    if (name == nullptr || !m_sequences)
    {
        return -1;
    }
    for (SGObject* object : *m_sequences)
    {
        auto* sequence = dynamic_cast<SGBSequence*>(object);
        if (sequence != nullptr && std::string(sequence->getName()) == name)
        {
            return sequence->getSequenceId();
        }
    }
    return -1;
}

SGBSequence* SGBAnimationManager::findSequence(int sequenceId) const
{
    if (!m_sequences)
    {
        return nullptr;
    }
    for (SGObject* object : *m_sequences)
    {
        auto* sequence = dynamic_cast<SGBSequence*>(object);
        if (sequence != nullptr && sequence->getSequenceId() == sequenceId)
        {
            return sequence;
        }
    }
    return nullptr;
}

// Null stands both for a node without an entry and for a property without a base value, so callers
// treat the two alike.
SGObject* SGBAnimationManager::lookupBaseValue(SGNode* node, const std::string& propertyName)
{
    AnimatedNode* entry = findAnimatedNode(node);
    if (entry == nullptr || !entry->baseValues)
    {
        return nullptr;
    }
    return entry->baseValues->objectForKey(propertyName);
}

void SGBAnimationManager::runAnimationsForSequenceIdTweenDuration(int sequenceId,
                                                                  float tweenSeconds)
{
    // Cancels the previous sequence's completion, callbacks and sounds.
    if (m_rootNode != nullptr)
    {
        m_rootNode->stopAllActions();
    }
    // Cleared before any early return below, so a run that fails leaves no sequence marked as
    // running.
    m_runningSequence = nullptr;

    // By index: the entries stay put while values are applied, but no reference into the
    // vector outlives a call out of the manager.
    for (size_t index = 0; index < m_animatedNodes.size(); ++index)
    {
        // These holds keep the node and its dictionaries alive for the rest of the pass, even if a
        // call below changes or drops the entry.
        Retained<SGNode> node(m_animatedNodes[index].node);
        Retained<SGDictionary> sequences = m_animatedNodes[index].sequences;
        Retained<SGDictionary> baseValues = m_animatedNodes[index].baseValues;
        // Without this, tracks of the previous sequence would go on changing the same properties
        // beside the new ones.
        node->stopAllActions();

        std::set<std::string> animatedNames;
        auto* properties =
            sequences ? dynamic_cast<SGDictionary*>(sequences->objectForKey(sequenceId)) : nullptr;
        if (properties != nullptr)
        {
            for (const SGDictElement& element : *properties)
            {
                auto* property = dynamic_cast<SGBSequenceProperty*>(element.getObject());
                if (property == nullptr)
                {
                    continue;
                }
                // The name is noted even when the track has no keyframes, because applyFirstFrame
                // then uses the base value itself and the loop below must not apply it again.
                animatedNames.insert(element.getStringKey());
                // The first value goes in before the track. With a tween the two run side by side:
                // the tween reaches the first value while the track is still waiting out its
                // opening delay.
                applyFirstFrame(node.get(), property, tweenSeconds);
                runPropertyKeyframes(node.get(), property, tweenSeconds);
            }
        }
        if (baseValues)
        {
            for (const SGDictElement& element : *baseValues)
            {
                // Puts back properties that an earlier sequence may have changed and this one does
                // not animate.
                if (element.getObject() != nullptr &&
                    animatedNames.count(element.getStringKey()) == 0)
                {
                    applyPropertyValue(element.getStringKey(), node.get(), element.getObject(),
                                       tweenSeconds);
                }
            }
        }
    }

    // Looked up after the loop, so an id without a sequence has by then already stopped the nodes
    // and applied their values; what is missing is the timer and the channels.
    SGBSequence* sequence = findSequence(sequenceId);
    if (sequence == nullptr)
    {
        SGLogError("SGBAnimationManager: no sequence has id %d; nothing plays", sequenceId);
        return;
    }
    if (m_rootNode == nullptr)
    {
        SGLogError("SGBAnimationManager: sequence %s cannot play without a root node",
                    sequence->getName());
        return;
    }
    // Queued after the loop because the root can have an entry of its own, and the stopAllActions
    // there would remove the timer. A sequence of 2.0 seconds with a tween of 0.25 completes after
    // 2.25.
    m_rootNode->runAction(SGSequence::createWithTwoActions(
        SGDelayTime::create(sequence->getDuration() + tweenSeconds),
        SGCallFunc::createWithTarget(
            this, static_cast<SEL_CallFunc>(&SGBAnimationManager::finishRunningSequence))));
    if (SGBSequenceProperty* channel = sequence->getCallbackChannel())
    {
        if (SGFiniteTimeAction* action = makeCallbackChannelAction(channel))
        {
            m_rootNode->runAction(action);
        }
    }
    if (SGBSequenceProperty* channel = sequence->getSoundChannel())
    {
        if (SGFiniteTimeAction* action = makeSoundChannelAction(channel))
        {
            m_rootNode->runAction(action);
        }
    }
    // Set once the timer is queued; finishRunningSequence reads the name and the chained id from
    // here.
    m_runningSequence = sequence;
}

// An unknown name arrives as -1 and normally ends in the logged case for a missing sequence.
void SGBAnimationManager::runAnimationsForSequenceNamedTweenDuration(const char* name,
                                                                     float tweenSeconds)
{
    runAnimationsForSequenceIdTweenDuration(findSequenceId(name), tweenSeconds);
}

void SGBAnimationManager::runAnimationsForSequenceNamed(const char* name)
{
    runAnimationsForSequenceNamedTweenDuration(name, 0.0f);
}

const char* SGBAnimationManager::getRunningSequenceName() const
{
    return m_runningSequence != nullptr ? m_runningSequence->getName() : nullptr;
}

// Changes only when a sequence reaches its end; one cut off by another run is not recorded.
std::string SGBAnimationManager::getLastCompletedSequenceName() const
{
    return m_lastCompletedSequenceName;
}

void SGBAnimationManager::debug()
{
}

// A delegate that is also an SGObject is kept alive by the hold. For any other the cast gives null
// and only the plain pointer remains, so it has to outlive its use here or be replaced with null.
void SGBAnimationManager::setDelegate(SGBAnimationManagerDelegate* delegate)
{
    m_delegateHold.reset(dynamic_cast<SGObject*>(delegate));
    m_delegate = delegate;
}

SGBAnimationManagerDelegate* SGBAnimationManager::getDelegate() const
{
    return m_delegate;
}

SGActionInterval* SGBAnimationManager::wrapWithEasing(SGActionInterval* action, int easingType,
                                                      float easingParameter)
{
    return wrapKeyframeEasing(action, easingType, easingParameter);
}

// The types come from the base values of position and scale, not from keyframes, so a node needs
// those base values for its keyframes to be resolved by anything but type 0.
PropertyPlacement SGBAnimationManager::placementFor(SGNode* node)
{
    PropertyPlacement placement;
    placement.container = getContainerSize(node->getParent());
    placement.resolutionScale = m_resolutionScale;
    placement.positionType = placementType(lookupBaseValue(node, "position"));
    placement.scaleType = placementType(lookupBaseValue(node, "scale"));
    return placement;
}

void SGBAnimationManager::applyFirstFrame(SGNode* node, SGBSequenceProperty* property,
                                          float tweenSeconds)
{
    SGArray* keyframes = property->getKeyframes();
    auto* first = keyframes->count() > 0
                      ? dynamic_cast<SGBKeyframe*>(keyframes->objectAtIndex(0))
                      : nullptr;
    // The first keyframe wins over the base value, which serves only a track that has none.
    SGObject* value =
        first != nullptr ? first->getValue() : lookupBaseValue(node, property->getName());
    // A property with neither (a skew track without keyframes) stays as it is.
    if (first == nullptr && value == nullptr)
    {
        return;
    }
    applyPropertyValue(property->getName(), node, value, tweenSeconds);
}

void SGBAnimationManager::runPropertyKeyframes(SGNode* node, SGBSequenceProperty* property,
                                               float tweenSeconds)
{
    SGArray* keyframes = property->getKeyframes();
    // A single keyframe has nothing to move towards, and applyFirstFrame has already applied its
    // value.
    if (keyframes->count() < 2)
    {
        return;
    }
    auto* first = dynamic_cast<SGBKeyframe*>(keyframes->objectAtIndex(0));
    if (first == nullptr)
    {
        return;
    }
    SGArray* actions = SGArray::create();
    // The track waits for the tween and for its own first keyframe. Keyframes at 0.2, 1.0 and 1.5
    // with a tween of 0.3 give a delay of 0.5, then segments of 0.8 and 0.5.
    if (first->getTime() + tweenSeconds > 0.0f)
    {
        actions->addObject(SGDelayTime::create(first->getTime() + tweenSeconds));
    }
    for (unsigned int i = 0; i + 1 < keyframes->count(); ++i)
    {
        auto* from = dynamic_cast<SGBKeyframe*>(keyframes->objectAtIndex(i));
        auto* to = dynamic_cast<SGBKeyframe*>(keyframes->objectAtIndex(i + 1));
        if (from == nullptr || to == nullptr)
        {
            continue;
        }
        SGActionInterval* action = makeKeyframeAction(from, to, property->getName(), node);
        if (action != nullptr)
        {
            // The easing of a segment belongs to the keyframe it starts from, so the last
            // keyframe's easing goes unused.
            actions->addObject(
                wrapWithEasing(action, from->getEasingType(), from->getEasingParameter()));
        }
    }
    // A track whose list stayed empty gives no sequence and runs nothing.
    if (SGSequence* track = SGSequence::create(actions))
    {
        node->runAction(track);
    }
}

void SGBAnimationManager::applyPropertyValue(const std::string& propertyName, SGNode* node,
                                             SGObject* value, float tweenSeconds)
{
    // A tween is built as a keyframe at tweenSeconds with no predecessor, so makeKeyframeAction
    // counts from 0 and the action lasts exactly that long. Without a tween the value is set at
    // once, with no action.
    if (tweenSeconds > 0.0f)
    {
        SGBKeyframe* keyframe = SGBKeyframe::create();
        keyframe->setValue(value);
        keyframe->setTime(tweenSeconds);
        keyframe->setEasingType(static_cast<int>(KeyframeEasing::kLinear));
        if (SGActionInterval* action = makeKeyframeAction(nullptr, keyframe, propertyName, node))
        {
            node->runAction(action);
        }
        return;
    }
    applyPropertyValueNow(node, propertyName, value, placementFor(node));
}

SGActionInterval* SGBAnimationManager::makeKeyframeAction(SGBKeyframe* previous,
                                                          SGBKeyframe* keyframe,
                                                          const std::string& propertyName,
                                                          SGNode* node)
{
    // Keyframes out of time order make a segment of no length rather than a negative one.
    const float startTime = previous != nullptr ? previous->getTime() : 0.0f;
    // From 1.0 to 1.5 this gives 0.5; from 1.5 back to 1.2 it gives 0 instead of -0.3.
    const float duration = std::max(0.0f, keyframe->getTime() - startTime);
    return makePropertyAction(duration, propertyName, keyframe->getValue(), node,
                              placementFor(node));
}

// Builds the calls in one of two ways. Under script control the function was registered beforehand
// and is found by its key; otherwise the document root or the owner is asked to resolve the name
// to a member function.
SGFiniteTimeAction* SGBAnimationManager::makeCallbackChannelAction(SGBSequenceProperty* channel)
{
    return walkChannel(
        channel,
        [this](SGBKeyframe* keyframe, SGArray* actions)
        {
            SGString* name = channelField(keyframe, 0);
            SGString* type = channelField(keyframe, 1);
            if (name == nullptr || type == nullptr)
            {
                return;
            }
            const int targetType = type->intValue();
            if (m_isScriptControlled)
            {
                SGString* key =
                    SGString::createFromFormat("%d:%s", targetType, name->getCString());
                auto* callFunc =
                    dynamic_cast<SGCallFunc*>(m_keyframeCallFuncs->objectForKey(key->getCString()));
                if (callFunc != nullptr)
                {
                    // The registered function stays in the dictionary for later keyframes and
                    // later runs, so the sequence gets a copy of its own. The autorelease balances
                    // the reference that copy returns.
                    SGObject* copy = callFunc->copy();
                    copy->autorelease();
                    actions->addObject(copy);
                }
                return;
            }
            SGObject* target = targetType == kTargetDocumentRoot ? m_rootNode
                               : targetType == kTargetOwner     ? m_owner
                                                                : nullptr;
            // Null for a missing target as well as for one that cannot resolve names, so both are
            // skipped by the one test below.
            auto* resolver = dynamic_cast<SGBCallFuncResolver*>(target);
            if (resolver == nullptr || name->length() == 0)
            {
                return;
            }
            if (SEL_CallFuncN handler =
                    resolver->resolveCallFuncSelector(target, name->getCString()))
            {
                actions->addObject(SGCallFuncN::createWithTarget(target, handler));
            }
        });
}

SGFiniteTimeAction* SGBAnimationManager::makeSoundChannelAction(SGBSequenceProperty* channel)
{
    return walkChannel(channel,
                       [](SGBKeyframe* keyframe, SGArray* actions)
                       {
                           SGString* file = channelField(keyframe, 0);
                           SGString* pitch = channelField(keyframe, 1);
                           SGString* pan = channelField(keyframe, 2);
                           SGString* gain = channelField(keyframe, 3);
                           // All four fields are needed. A keyframe without one of them plays
                           // nothing, and the sounds after it keep their times.
                           if (file == nullptr || pitch == nullptr || pan == nullptr ||
                               gain == nullptr)
                           {
                               return;
                           }
                           actions->addObject(SGBSoundEffect::create(
                               file->getCString(), pitch->floatValue(), pan->floatValue(),
                               gain->floatValue()));
                       });
}

void SGBAnimationManager::finishRunningSequence()
{
    // Null when the sequences were replaced while the timer was waiting.
    if (m_runningSequence == nullptr)
    {
        return;
    }
    // Name and chained id are copied first, since the delegate may replace the sequences and so
    // free the one that has just ended.
    const std::string name = m_runningSequence->getName();
    const int chainedId = m_runningSequence->getChainedSequenceId();
    // Cleared before the delegate is told, so a sequence the delegate starts is not wiped out
    // afterwards.
    m_runningSequence = nullptr;
    m_lastCompletedSequenceName = name;
    if (m_delegate != nullptr)
    {
        // The delegate may drop itself from the manager while it is told.
        Retained<SGObject> delegateHold = m_delegateHold;
        m_delegate->onAnimationSequenceCompleted(name.c_str());
    }
    // An id of -1 means nothing follows. The chained run starts after the delegate returns and so
    // stops one the delegate has just begun. A sequence chained to its own id repeats.
    if (chainedId != -1)
    {
        runAnimationsForSequenceIdTweenDuration(chainedId, 0.0f);
    }
}

} // namespace engine2d::extension
