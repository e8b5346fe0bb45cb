#pragma once

#include "core/input/SGAccelerometerDelegate.h"
#include "core/input/SGKeypadDelegate.h"
#include "core/node/SGNode.h"

namespace engine2d
{

// A full-window node that can receive accelerometer samples and the back and menu keys while
// it runs and hands them to its script listeners. Its cascade bounding box covers the whole
// window, so a touch-enabled layer is hit anywhere.
class SGLayer : public SGNode, public SGAccelerometerDelegate, public SGKeypadDelegate
{
public:
    SGLayer();

    // Autoreleased; null when there is no director.
    static SGLayer* create();

    // False when there is no director; otherwise sizes the layer to the window.
    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // The sample goes to the script listeners.
    void onAcceleration(SGAcceleration* sample) override;
    virtual bool isAccelerometerEnabled() const;
    // While running, the layer becomes the accelerometer's receiver or stops being it.
    virtual void setAccelerometerEnabled(bool enabled);
    virtual void setAccelerometerInterval(double seconds);
    virtual bool isKeypadEnabled() const;
    // While running, the layer joins or leaves the keypad dispatcher.
    virtual void setKeypadEnabled(bool enabled);
    // Key 1 (back) and 2 (menu) go to the script listeners.
    void keyBackClicked() override;
    void keyMenuClicked() override;

protected:
    // The script engine when the layer has script listeners and one is set; else null.
    SGScriptEngineProtocol* scriptEngineForListeners() const;

private:
    bool m_isAccelerometerEnabled = false;
    bool m_isKeypadEnabled = false;
};

} // namespace engine2d
