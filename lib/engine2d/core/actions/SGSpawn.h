#pragma once

#include "core/actions/SGActionInterval.h"
#include "core/base/Retained.h"

#include <cstdarg>

namespace engine2d
{

class SGArray;

// Runs two actions side by side over the longer one's duration; the shorter is followed by a
// delay so that both see the same progress. Longer groups are spawns of spawns. Retains both
// (extended) actions.
class SGSpawn : public SGActionInterval
{
public:
    SGSpawn();
    ~SGSpawn() override;

    // Autoreleased; null, after logging, when an action is null.
    static SGSpawn* createWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second);

    // As SGSequence's creators, with spawns.
    static SGSpawn* createWithActions(SGFiniteTimeAction* first, ...);
    static SGSpawn* createWithVariableList(SGFiniteTimeAction* first, va_list actions);
    static SGSpawn* create(SGArray* actions);

    // False, after logging, when an action is null.
    bool initWithTwoActions(SGFiniteTimeAction* first, SGFiniteTimeAction* second);

    // Copies the extended inner actions.
    SGObject* copyInto(SGCopyTarget* target) override;
    void startWithTarget(SGNode* target) override;
    void stop() override;
    void update(float time) override;

    // A spawn of both reverses, so the filler delay comes first; null, after logging, when
    // either has none.
    SGActionInterval* reverse() override;

private:
    Retained<SGFiniteTimeAction> m_first;
    Retained<SGFiniteTimeAction> m_second;
};

} // namespace engine2d
