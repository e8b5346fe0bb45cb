#pragma once

#include "core/actions/SGAction.h"
#include "core/base/Retained.h"

namespace engine2d
{

class SGActionInterval;

// Runs an inner timed action at another rate: each frame time is multiplied by the speed.
class SGSpeed : public SGAction
{
public:
    SGSpeed();
    ~SGSpeed() override;

    // Autoreleased; retains the action. Null, with a log line, for a null action.
    static SGSpeed* create(SGActionInterval* action, float speed);
    bool initWithAction(SGActionInterval* action, float speed);

    // Copies the tag and the speed and runs a copy of the inner action.
    SGObject* copyInto(SGCopyTarget* target) override;

    bool isDone() const override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void step(float dt) override;

    // A new autoreleased speed action around the inner action's reverse at the same speed;
    // null when the inner action has no reverse.
    virtual SGSpeed* reverse();

    float getSpeed() const;
    void setSpeed(float speed);
    SGActionInterval* getInnerAction() const;
    void setInnerAction(SGActionInterval* action);

private:
    float m_speed = 0.0f;
    Retained<SGActionInterval> m_innerAction;
};

} // namespace engine2d
