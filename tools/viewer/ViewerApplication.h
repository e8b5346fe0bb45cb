#pragma once

#include "core/platform/SGApplication.h"

// The viewer's application: a scene with a colour layer and a gradient band, touchable so
// that input can be tried by hand; the back key ends it.
class ViewerApplication : public engine2d::SGApplication
{
public:
    bool onLaunch() override;
    void onEnterBackground() override;
    void onEnterForeground() override;
};
