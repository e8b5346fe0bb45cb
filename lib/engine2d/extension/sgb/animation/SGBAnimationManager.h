#pragma once

#include "core/actions/SGCallFunc.h"
#include "core/base/Retained.h"
#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGObject.h"
#include "core/math/SGSize.h"
#include "core/node/SGNode.h"
#include "extension/sgb/animation/SGBAnimationManagerDelegate.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBSequence.h"
#include "extension/sgb/values/SGBSequenceProperty.h"

#include <string>
#include <vector>

namespace engine2d
{
class SGActionInterval;
class SGFiniteTimeAction;
} // namespace engine2d

namespace engine2d::extension
{

struct PropertyPlacement;

// Plays the timelines of one StageBuilder document on its node tree. The reader fills it: the
// sequences, each animated node's keyframed properties per sequence (a dictionary from
// sequence id to a dictionary from property name to `SGBSequenceProperty`), the nodes' base
// values, and the document's outlet and callback registrations. Playing a sequence stops the
// nodes, puts each property at its first keyframe or back at its base value, runs the keyframe
// actions and the callback and sound channels, and at the end records the sequence's name,
// tells the delegate and starts the chained sequence.
//
// The manager retains every node it keeps (animated, outlet and callback nodes) except the
// document's root node, which usually holds the manager as its user object and is therefore
// stored without a reference, like the owner. Main thread only.
class SGBAnimationManager : public SGObject
{
public:
    // Calls init.
    SGBAnimationManager();
    ~SGBAnimationManager() override;

    // A new autoreleased manager; null when init fails.
    static SGBAnimationManager* create();

    // Creates the empty sequence, outlet, callback and call-function collections; true.
    virtual bool init();

    // `SGBSequence`s in document order.
    SGArray* getSequences() const;
    // Retains the new array before releasing the previous one; null gives an empty list.
    void setSequences(SGArray* sequences);

    // -1 when the document plays nothing on its own.
    int getAutoPlaySequenceId() const;
    void setAutoPlaySequenceId(int sequenceId);

    // Not retained (the root holds the manager as its user object); the root must outlive
    // every play of a sequence.
    SGNode* getRootNode() const;
    void setRootNode(SGNode* node);

    // The container of nodes without a parent.
    const SGSize& getRootContainerSize() const;
    void setRootContainerSize(const SGSize& size);
    // The node's content size, or the root container size for null.
    SGSize getContainerSize(SGNode* node) const;

    // The object that type-2 callbacks target; not retained.
    SGObject* getOwner() const;
    void setOwner(SGObject* owner);

    // A script-controlled document calls the functions scripts registered under the callback
    // keys in place of resolving callbacks natively.
    bool isScriptControlled() const;
    void setScriptControlled(bool isScriptControlled);

    // The scale of position and scale values of type "times the resolution scale"; 1 at
    // first. The reader gives its own.
    float getResolutionScale() const;
    void setResolutionScale(float scale);

    std::string getDocumentControllerName() const;
    void setDocumentControllerName(const std::string& name);

    // The document's outlets and callbacks that bind to its root, for scripts to wire up.
    // Names are appended as new `SGString`s, nodes are retained (a null node is ignored),
    // control events are appended as `SGInteger`s. The getters give the manager's own arrays:
    // what a script adds to one, the manager keeps. A root bound to its own document is held
    // by them, and so keeps itself alive with this manager until a script takes it out.
    void addDocumentOutletName(const std::string& name);
    void addDocumentOutletNode(SGNode* node);
    void addDocumentCallbackName(const std::string& name);
    void addDocumentCallbackNode(SGNode* node);
    void addDocumentCallbackControlEvents(int controlEvents);
    SGArray* getDocumentOutletNames() const;
    SGArray* getDocumentOutletNodes() const;
    SGArray* getDocumentCallbackNames() const;
    SGArray* getDocumentCallbackNodes() const;
    SGArray* getDocumentCallbackControlEvents() const;

    // "<type>:<name>" of each callback keyframe of a script-controlled document (`SGString`s,
    // appended by the reader).
    SGArray* getKeyframeCallbacks() const;
    // Registers the function that a callback keyframe under `key` ("<type>:<name>") calls in a
    // script-controlled document; each play runs a copy of it. Replaces an earlier function;
    // null removes it.
    void setCallFuncForLuaCallbackNamed(SGCallFunc* callFunc, const std::string& key);

    // Stores the node's keyframed properties: a dictionary from sequence id to a dictionary
    // from property name to `SGBSequenceProperty`. Replaces what the node had; a null node or
    // dictionary is ignored.
    void addNode(SGNode* node, SGDictionary* sequences);
    // Stores the value of the property as the node stood in the document, the value a
    // sequence that does not animate the property puts back. A null node is ignored.
    void setBaseValue(SGObject* value, SGNode* node, const std::string& propertyName);
    // Hands the base values and keyframed properties of `from` (each when it has them) to `to`,
    // replacing what `to` had; `from` keeps none. Used when a placeholder gives way to the
    // document it embeds.
    void moveAnimationsFromNode(SGNode* from, SGNode* to);

    // Plays the sequence with that id: the nodes glide from where they are to their first
    // values over `tweenSeconds` (at once for 0), and the keyframes start that much later. An
    // id that names no sequence resets the nodes, logs and plays nothing.
    void runAnimationsForSequenceIdTweenDuration(int sequenceId, float tweenSeconds);
    // The same for the first sequence with that name.
    void runAnimationsForSequenceNamedTweenDuration(const char* name, float tweenSeconds);
    void runAnimationsForSequenceNamed(const char* name);

    // The name of the sequence being played, or null when none is.
    const char* getRunningSequenceName() const;
    // Empty until a sequence plays to its end.
    std::string getLastCompletedSequenceName() const;

    // Kept for scripts; does nothing.
    void debug();

    // Retained while set when it is an `SGObject`; null removes it.
    void setDelegate(SGBAnimationManagerDelegate* delegate);
    SGBAnimationManagerDelegate* getDelegate() const;

    // The action to run between two keyframes with the first keyframe's easing: a new
    // autoreleased ease around `action`, or `action` itself for linear easing, for
    // sequences (their changes are never eased) and for unknown types (logged). Elastic
    // easings with period 0 use the period 0.3.
    static SGActionInterval* wrapWithEasing(SGActionInterval* action, int easingType,
                                            float easingParameter);

private:
    // A node the manager keeps.
    struct KeptNode
    {
        SGNode* node = nullptr;
        // Empty for the root node, which holds this manager.
        Retained<SGNode> hold;
    };
    // One node the document animates, with its keyframed properties per sequence and its
    // base values (either may be missing).
    struct AnimatedNode : KeptNode
    {
        Retained<SGDictionary> sequences;
        Retained<SGDictionary> baseValues;
    };

    KeptNode keepNode(SGNode* node) const;
    AnimatedNode* findAnimatedNode(SGNode* node);
    AnimatedNode& animatedNodeFor(SGNode* node);
    void dropEmptyAnimatedNode(SGNode* node);

    int findSequenceId(const char* name) const;
    SGBSequence* findSequence(int sequenceId) const;
    SGObject* lookupBaseValue(SGNode* node, const std::string& propertyName);
    // What the node's position and scale values resolve against.
    PropertyPlacement placementFor(SGNode* node);

    void applyFirstFrame(SGNode* node, SGBSequenceProperty* property, float tweenSeconds);
    void runPropertyKeyframes(SGNode* node, SGBSequenceProperty* property, float tweenSeconds);
    void applyPropertyValue(const std::string& propertyName, SGNode* node, SGObject* value,
                            float tweenSeconds);
    SGActionInterval* makeKeyframeAction(SGBKeyframe* previous, SGBKeyframe* keyframe,
                                         const std::string& propertyName, SGNode* node);

    SGFiniteTimeAction* makeCallbackChannelAction(SGBSequenceProperty* channel);
    SGFiniteTimeAction* makeSoundChannelAction(SGBSequenceProperty* channel);
    void finishRunningSequence();

    Retained<SGArray> m_sequences;
    // In the order the nodes were first registered.
    std::vector<AnimatedNode> m_animatedNodes;
    int m_autoPlaySequenceId = 0;
    SGNode* m_rootNode = nullptr;
    SGSize m_rootContainerSize;
    SGBAnimationManagerDelegate* m_delegate = nullptr;
    Retained<SGObject> m_delegateHold;
    SGBSequence* m_runningSequence = nullptr;

    Retained<SGArray> m_documentOutletNames;
    Retained<SGArray> m_documentOutletNodes;
    Retained<SGArray> m_documentCallbackNames;
    Retained<SGArray> m_documentCallbackNodes;
    Retained<SGArray> m_documentCallbackControlEvents;
    Retained<SGArray> m_keyframeCallbacks;
    Retained<SGDictionary> m_keyframeCallFuncs;

    std::string m_documentControllerName;
    std::string m_lastCompletedSequenceName;
    bool m_isScriptControlled = false;
    float m_resolutionScale = 1.0f;
    SGObject* m_owner = nullptr;
};

} // namespace engine2d::extension
