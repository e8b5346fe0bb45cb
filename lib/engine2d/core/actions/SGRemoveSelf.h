#pragma once

#include "core/actions/SGActionInstant.h"

namespace engine2d
{

// Removes its target from its parent, with or without cleaning it up (stopping its actions and
// timers). Its reverse removes with the same flag.
class SGRemoveSelf : public SGActionInstant
{
public:
    // Autoreleased.
    static SGRemoveSelf* create(bool isNeedCleanUp = true);
    bool init(bool isNeedCleanUp);

    SGObject* copyInto(SGCopyTarget* target) override;
    void update(float time) override;
    SGActionInstant* reverse() override;

private:
    bool m_isNeedCleanUp = true;
};

} // namespace engine2d
