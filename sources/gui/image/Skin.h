#pragma once

#include "core/base/Retained.h"
#include "gui/IObject.h"

#include <map>

namespace gui
{

class IImage;

// The images of a widget's visual states, by state number. Holds its images.
class Skin : public IObject
{
public:
    ~Skin() override;

    // Autoreleased and empty.
    static Skin* create();

    // The first image set for a state stays; later ones are ignored.
    void setStateImage(IImage* image, int state);
    // Null for a state without an image (the lookup records the state, with no image).
    IImage* getStateImage(int state);

private:
    std::map<int, engine2d::Retained<IImage>> m_images;
};

} // namespace gui
