#pragma once

#include "gui/image/IImage.h"
#include "gui/widget/Widget.h"

namespace gui
{

// A widget that shows one image over its rectangle, clipped to its parent's rectangle; the
// base of most containers. Retains its image.
class StaticImage : public Widget
{
public:
    // Autoreleased.
    static StaticImage* create();

    void refreshContent() override;
    void drawSelf(IRenderBatch* batch) override;
    // Nothing when the same image is given.
    virtual void setImage(IImage* image);
    virtual IImage* getImage() const;

    // Stored without a refresh; a widget with a parent takes the parent's rectangle again at
    // its next refresh.
    void setClip(const Block& clip);
    const Block& getClip() const;

protected:
    engine2d::Retained<IImage> m_image;
    Block m_destination;
    Block m_clip;
};

// A static image with no behaviour of its own.
class Holder : public StaticImage
{
public:
    // Autoreleased.
    static Holder* create();
};

} // namespace gui
