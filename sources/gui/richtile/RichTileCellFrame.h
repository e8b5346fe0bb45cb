#pragma once

#include "gui/widgets/Frame.h"

namespace gui
{

// A cell of a rich tile: a frame the script fills with its own widgets, whose background is
// the skin's image for its selection, enabled and touch state.
class RichTileCellFrame : public Frame
{
public:
    // Autoreleased.
    static RichTileCellFrame* create();

    void refreshContent() override;

    // Takes the skin's image for the state (null when the skin has none); nothing without a
    // skin.
    void updateSkin();
};

} // namespace gui
