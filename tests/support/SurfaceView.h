#pragma once

#include "core/platform/linux/GLSurface.h"
#include "core/view/SGEGLViewProtocol.h"

namespace engine2d_test
{

// The GL test surface as the director's view: drawing lands in the surface, which the test
// reads back; presenting is left out so the frame stays readable.
class SurfaceView : public engine2d::SGEGLViewProtocol
{
public:
    explicit SurfaceView(const engine2d::GLSurface& surface)
    {
        setFrameSize(static_cast<float>(surface.getPixelWidth()),
                     static_cast<float>(surface.getPixelHeight()));
    }

    void endView() override
    {
    }

    bool isOpenGLReady() override
    {
        return true;
    }

    void swapBuffers() override
    {
    }

    void setIMEKeyboardState(bool isOpen) override
    {
        isKeyboardOpen = isOpen;
    }

    void setIMETextInputRect(const engine2d::SGRect& rect) override
    {
        textInputRect = rect;
    }

    // What text input last asked of the view.
    bool isKeyboardOpen = false;
    engine2d::SGRect textInputRect;
};

} // namespace engine2d_test
