#pragma once

#include "core/base/SGObject.h"

namespace sound
{

// The sound stack's per-frame work as a scheduler target: refills the music channels and
// delivers sound notifications on the main thread. Does nothing while there is no audio
// manager. The program schedules one for its whole run.
class AudioFramePump : public engine2d::SGObject
{
public:
    void update(float seconds) override;
};

} // namespace sound
