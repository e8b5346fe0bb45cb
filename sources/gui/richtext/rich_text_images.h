#pragma once

namespace gui
{

class IImage;

// The process-wide images that rich-text markup places by integer id. Main thread only.

// Retains the image under the id, releasing the one there before; null changes nothing.
void registerRichTextImage(int id, IImage* image);
// The image under the id, or null; not retained for the caller.
IImage* findRichTextImage(int id);
// Releases every image; for test fixtures.
void resetRichTextImages();

} // namespace gui
