#pragma once

#include "core/base/SGObject.h"

namespace engine2d
{

class SGNode;

constexpr int kSGActionTagInvalid = -1;

// The root of every action: something bound to a target node that the action manager steps
// once per frame until it reports that it is done. The base does nothing and is done at once.
class SGAction : public SGObject
{
public:
    SGAction();

    // Copies the tag only (never the targets), into the copy target's object when it carries
    // one, else into a new SGAction owned by the caller.
    SGObject* copyInto(SGCopyTarget* target) override;

    // Progress from 0 to 1 for timed actions; does nothing here.
    void update(float time) override;

    virtual bool isDone() const;

    // Called once when the action is added to its target; sets the start target and target.
    virtual void startWithTarget(SGNode* target);

    // Called once when the action ends or is removed after being done; clears the target and
    // keeps the start target.
    virtual void stop();

    // Seconds since the last frame; does nothing here.
    virtual void step(float dt);

    int getTag() const;
    void setTag(int tag);
    SGNode* getTarget() const;
    void setTarget(SGNode* target);
    SGNode* getStartTarget() const;
    void setStartTarget(SGNode* target);

protected:
    // The object a copyInto fills: the copy target's own when it carries one, else a new T.
    template <typename T> static T* copyObjectFor(SGCopyTarget* target)
    {
        if (target != nullptr && target->copyObject != nullptr)
        {
            return static_cast<T*>(target->copyObject);
        }
        return new T();
    }

    // An autoreleased copy of the action, of the action's own class; null for a null action.
    template <typename T> static T* autoreleasedCopy(T* action)
    {
        if (action == nullptr)
        {
            return nullptr;
        }
        SGObject* copy = action->copy();
        return copy != nullptr ? static_cast<T*>(copy->autorelease()) : nullptr;
    }

private:
    SGNode* m_startTarget = nullptr;
    SGNode* m_target = nullptr;
    int m_tag = kSGActionTagInvalid;
};

} // namespace engine2d
