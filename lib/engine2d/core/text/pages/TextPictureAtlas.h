#pragma once

#include "core/base/Retained.h"
#include "core/text/text_picture.h"
#include "core/textures/SGTexture2D.h"

#include <memory>
#include <vector>

namespace engine2d
{

// A cell of a text picture page that one label holds: the page, the cell's pixel rectangle,
// and the size of the picture drawn in it (one pixel in from the cell's corner, inside a
// border that repeats its edge pixels).
struct TextPictureCell
{
    SGTexture2D* page = nullptr;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int pictureWidth = 0;
    int pictureHeight = 0;
};

// Shared RGBA pages that system-font labels draw their text pictures in, so a new text needs
// no texture of its own and labels on one page draw in one call. Each picture gets a cell of
// shelf-packed rows with a border pixel around it, so filtering never reads a neighbour; a
// new picture that fits its label's cell is drawn there again. Pictures placed are held and
// sent to their pages together by uploadPlaced, neighbouring cells of a shelf in one upload:
// labels whose texts change every frame then cost a few uploads a frame, not one each. A page
// goes when its last cell is let go. Main (GL) thread only.
class TextPictureAtlas
{
public:
    // The largest page's side in pixels (smaller when GL allows no more); a picture wider or
    // higher than it, border included, goes on no page.
    static constexpr int kPageSide = 1024;
    // The side of a page made while no other lives. Each page made beside living ones has
    // twice the side of the largest of them, up to kPageSide, and any page is large enough
    // for the picture it is made for: a few labels take a small page, many take few pages.
    static constexpr int kFirstPageSide = 256;

    static TextPictureAtlas& shared();

    // Puts the picture (premultiplied RGBA, rows from the top) into the cell: the cell it has
    // when the picture fits there, else a new one, letting the old go. The margins say where
    // the picture lies in its text's box: where it stops inside the box, the rest of the box is
    // clear. False, leaving the cell empty, when the picture fits no page or textures are not
    // made as RGBA8888 (the label then draws from a texture of its own). The page shows the
    // picture after the next uploadPlaced.
    bool place(TextPictureCell& cell, const unsigned char* pixels, int width, int height,
               const TextPictureMargins& margins = TextPictureMargins());
    // Sends the pictures placed since the last call to their pages, in the order placed.
    // Whoever draws from a page calls it first.
    void uploadPlaced();
    // Whether place can take pictures at all: textures are made as RGBA8888.
    bool canPlace() const;
    // Lets the cell go; an empty cell is left as it is.
    void release(TextPictureCell& cell);

    // The picture inside a border pixel, (width + 2) × (height + 2) pixels into bordered (grown
    // when smaller; bytes past the bordered picture are left as they were). The border holds
    // what filtering past the picture's edge reads in a texture of the whole box: the edge
    // repeated where the picture reaches the box's edge (a texture clamps there), clear where
    // it stops inside the box.
    static void addBorder(const unsigned char* pixels, int width, int height,
                          const TextPictureMargins& margins, std::vector<unsigned char>& bordered);

    unsigned int getPageCount() const;
    // The side in pixels of each page, in the order they were made.
    std::vector<int> getPageSides() const;

private:
    struct Shelf
    {
        int y = 0;
        int height = 0;
        int nextX = 0;
        // Cells let go on this shelf, as (x, width), for pictures of the shelf's height.
        std::vector<std::pair<int, int>> freeCells;
    };
    struct Page
    {
        Retained<SGTexture2D> texture;
        int side = 0;
        int nextShelfY = 0;
        unsigned int cellCount = 0;
        std::vector<Shelf> shelves;
    };

    // A bordered picture placed and not yet uploaded, at byteOffset in m_placedPixels.
    struct PlacedPicture
    {
        int x = 0;
        int width = 0;
        int height = 0;
        size_t byteOffset = 0;
    };
    // Pictures placed one after another in neighbouring cells of a shelf, uploaded as one
    // rectangle: from the first cell's left to the last cell's right, as tall as the tallest.
    struct PlacedRun
    {
        SGTexture2D* page = nullptr;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        size_t firstPicture = 0;
        size_t pictureCount = 0;
    };

    TextPictureAtlas() = default;
    // Writes the bordered picture addBorder describes, (width + 2) × (height + 2) pixels, at
    // target.
    static void writeBordered(const unsigned char* pixels, int width, int height,
                              const TextPictureMargins& margins, unsigned char* target);
    // Holds the bordered picture of the cell for the next uploadPlaced.
    void hold(const TextPictureCell& cell, const unsigned char* pixels, int width, int height,
              const TextPictureMargins& margins);
    void uploadRun(const PlacedRun& run);
    // A cell for a picture of that size, on the preferred page (may be null) when it has room.
    bool allocate(TextPictureCell& cell, int width, int height, Page* preferred);
    bool allocateOnPage(Page& page, TextPictureCell& cell, int width, int height);
    // The side of a new page for a cell of that size, no more than largestSide.
    int sideOfNewPage(int cellWidth, int cellHeight, int largestSide) const;
    Page* pageOf(const SGTexture2D* texture);

    std::vector<std::unique_ptr<Page>> m_pages;
    std::vector<PlacedPicture> m_placed;
    std::vector<PlacedRun> m_runs;
    // The placed pictures' pixels; only the first m_placedByteCount bytes are in use.
    std::vector<unsigned char> m_placedPixels;
    size_t m_placedByteCount = 0;
    // A run's rectangle put together for its upload.
    std::vector<unsigned char> m_runPixels;
};

} // namespace engine2d
