#pragma once

#include "core/input/SGAccelerometerDelegate.h"
#include "core/input/SGKeypadDelegate.h"
#include "core/touch/SGTouchDelegate.h"

namespace engine2d::extension
{

// Input receiver mixed into scene components: flags that register it with the director's
// touch and keypad dispatchers and its accelerometer, with the touch mode (0: all touches at
// once; other values: one touch at a time, swallowed) and priority used for the touch
// registration. The callbacks claim every single touch and otherwise do nothing. Whatever is
// still registered is unregistered when it is destroyed, so no dispatcher keeps a dangling
// receiver. Main thread only.
class SGInputDelegate : public SGTouchDelegate,
                        public SGAccelerometerDelegate,
                        public SGKeypadDelegate
{
public:
    SGInputDelegate() = default;
    ~SGInputDelegate() override;

    SGInputDelegate(const SGInputDelegate&) = delete;
    SGInputDelegate& operator=(const SGInputDelegate&) = delete;

    bool sgTouchBegan(SGTouch* touch, SGEvent* event) override;
    void onAcceleration(SGAcceleration* sample) override;

    virtual bool isTouchEnabled() const;
    // Registers with the touch dispatcher (targeted with the stored priority when the touch
    // mode is not 0, standard with priority 0 otherwise) or unregisters; an unchanged value
    // does nothing. Without a director only the flag changes.
    virtual void setTouchEnabled(bool enabled);
    virtual bool isAccelerometerEnabled() const;
    virtual void setAccelerometerEnabled(bool enabled);
    virtual bool isKeypadEnabled() const;
    virtual void setKeypadEnabled(bool enabled);
    // Both re-register with the new value while touch is enabled.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode() const;
    virtual void setTouchPriority(int priority);
    virtual int getTouchPriority() const;

protected:
    // Drops every registration and clears the flags.
    void disableInput();

private:
    void reregisterTouch();

    bool m_isTouchEnabled = false;
    bool m_isAccelerometerEnabled = false;
    bool m_isKeypadEnabled = false;
    int m_touchPriority = 0;
    int m_touchMode = 0;
};

} // namespace engine2d::extension
