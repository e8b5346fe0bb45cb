#pragma once

namespace engine2d::extension
{

class SGScrollView;

// Told of every change of a scroll view's content offset and zoom.
class SGScrollViewDelegate
{
public:
    virtual ~SGScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(SGScrollView* view) = 0;
    virtual void scrollViewDidZoom(SGScrollView* view) = 0;
};

} // namespace engine2d::extension
