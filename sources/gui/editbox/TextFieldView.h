#pragma once

#include "core/base/Retained.h"

namespace gui
{

class IRenderBatch;
class Image;
class LabelImage;
class SystemTextField;

// Draws the shared text field: a box of its background colour at its frame (points, turned
// into screen units by the content scale factor) with its text in its text colour, asterisks
// for secure entry and the placeholder in grey while the text is empty.
class TextFieldView
{
public:
    TextFieldView();
    ~TextFieldView();
    TextFieldView(const TextFieldView&) = delete;
    TextFieldView& operator=(const TextFieldView&) = delete;

    // Renders into a layer of its own made like prototype (the same camera and view size).
    void draw(const SystemTextField& field, const IRenderBatch& prototype);

private:
    engine2d::Retained<IRenderBatch> m_layer;
    engine2d::Retained<Image> m_background;
    engine2d::Retained<LabelImage> m_text;
};

} // namespace gui
