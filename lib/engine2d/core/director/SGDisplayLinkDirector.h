#pragma once

#include "core/director/SGDirector.h"

namespace engine2d
{

// The director whose frame function the platform's frame driver calls once per display
// refresh (every n-th refresh for longer animation intervals). While the animation is
// stopped the ticks do nothing.
class SGDisplayLinkDirector : public SGDirector
{
public:
    SGDisplayLinkDirector() = default;

    // Restarts the animation with the new interval when it runs.
    void setAnimationInterval(double seconds) override;
    void stopAnimation() override;
    // Takes the time stamp of the first frame and hands the interval to the application's
    // frame driver.
    void startAnimation() override;
    void frameTick() override;

    // True while the animation is stopped.
    bool isInvalid() const;

private:
    bool m_isInvalid = false;
};

} // namespace engine2d
