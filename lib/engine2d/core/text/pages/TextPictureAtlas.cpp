#include "core/text/pages/TextPictureAtlas.h"

#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"

#include <algorithm>
#include <cstring>

namespace engine2d
{

namespace
{

// Cells grow in steps, so a label whose text changes by a character or two keeps its cell and
// cells let go fit other labels of about the same size.
constexpr int kCellWidthStep = 16;
constexpr int kCellHeightStep = 8;

int roundUp(int value, int step)
{
    return (value + step - 1) / step * step;
}

} // namespace

TextPictureAtlas& TextPictureAtlas::shared()
{
    // Never destroyed: labels let their cells go from their destructors, which may run at exit.
    static TextPictureAtlas* atlas = new TextPictureAtlas();
    return *atlas;
}

bool TextPictureAtlas::place(TextPictureCell& cell, const unsigned char* pixels, int width,
                             int height, const TextPictureMargins& margins)
{
    if (pixels == nullptr || width <= 0 || height <= 0)
    {
        release(cell);
        return false;
    }
    // The picture's border is part of the cell.
    if (cell.page == nullptr || width + 2 > cell.width || height + 2 > cell.height)
    {
        TextPictureCell fresh;
        if (!allocate(fresh, width, height, pageOf(cell.page)))
        {
            release(cell);
            return false;
        }
        // Let go only now: the old cell's page then stays for the new one when it has room.
        release(cell);
        cell = fresh;
    }
    cell.pictureWidth = width;
    cell.pictureHeight = height;
    // The whole bordered picture is written, whatever the cell held before.
    hold(cell, pixels, width, height, margins);
    return true;
}

void TextPictureAtlas::uploadPlaced()
{
    for (const PlacedRun& run : m_runs)
    {
        uploadRun(run);
    }
    m_runs.clear();
    m_placed.clear();
    m_placedByteCount = 0;
}

void TextPictureAtlas::hold(const TextPictureCell& cell, const unsigned char* pixels, int width,
                            int height, const TextPictureMargins& margins)
{
    const int borderedWidth = width + 2;
    const int borderedHeight = height + 2;
    const size_t byteCount = static_cast<size_t>(borderedWidth) * borderedHeight * 4;
    // Pictures held are sent once they would take more bytes than the pages hold: a frame's
    // new pictures stay held however many labels change, and labels changed again and again
    // but never drawn hold no more.
    const size_t pageBytes = static_cast<size_t>(kPageSide) * kPageSide * 4;
    if (m_placedByteCount + byteCount > std::max<size_t>(m_pages.size(), 1) * pageBytes)
    {
        uploadPlaced();
    }
    // Only grown: every byte of the bordered picture is written, so none needs clearing.
    if (m_placedPixels.size() < m_placedByteCount + byteCount)
    {
        m_placedPixels.resize(std::max(m_placedByteCount + byteCount, m_placedPixels.size() * 2));
    }
    writeBordered(pixels, width, height, margins, m_placedPixels.data() + m_placedByteCount);
    m_placed.push_back(PlacedPicture{cell.x, borderedWidth, borderedHeight, m_placedByteCount});
    m_placedByteCount += byteCount;
    // A shelf's cells are as tall as the shelf, so the next cell along it extends the run.
    if (!m_runs.empty())
    {
        PlacedRun& last = m_runs.back();
        if (last.page == cell.page && last.y == cell.y && last.x + last.width == cell.x)
        {
            last.width += cell.width;
            last.height = std::max(last.height, borderedHeight);
            ++last.pictureCount;
            return;
        }
    }
    m_runs.push_back(
        PlacedRun{cell.page, cell.x, cell.y, cell.width, borderedHeight, m_placed.size() - 1, 1});
}

void TextPictureAtlas::uploadRun(const PlacedRun& run)
{
    const PlacedPicture* pictures = m_placed.data() + run.firstPicture;
    const PlacedPicture& last = pictures[run.pictureCount - 1];
    if (run.pictureCount == 1)
    {
        run.page->updatePixels(m_placedPixels.data() + last.byteOffset,
                               static_cast<unsigned int>(run.x), static_cast<unsigned int>(run.y),
                               static_cast<unsigned int>(last.width),
                               static_cast<unsigned int>(last.height));
        return;
    }
    // From the first picture to the last one's right edge. What the cells hold beside and
    // below their pictures is cleared: no filtering reads it.
    const int width = last.x + last.width - run.x;
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    m_runPixels.assign(rowBytes * static_cast<size_t>(run.height), 0);
    for (size_t i = 0; i < run.pictureCount; ++i)
    {
        const PlacedPicture& picture = pictures[i];
        const size_t pictureRowBytes = static_cast<size_t>(picture.width) * 4;
        for (int row = 0; row < picture.height; ++row)
        {
            std::memcpy(m_runPixels.data() + static_cast<size_t>(row) * rowBytes +
                            static_cast<size_t>(picture.x - run.x) * 4,
                        m_placedPixels.data() + picture.byteOffset +
                            static_cast<size_t>(row) * pictureRowBytes,
                        pictureRowBytes);
        }
    }
    run.page->updatePixels(m_runPixels.data(), static_cast<unsigned int>(run.x),
                           static_cast<unsigned int>(run.y), static_cast<unsigned int>(width),
                           static_cast<unsigned int>(run.height));
}

void TextPictureAtlas::addBorder(const unsigned char* pixels, int width, int height,
                                 const TextPictureMargins& margins,
                                 std::vector<unsigned char>& bordered)
{
    const size_t borderedRowBytes = static_cast<size_t>(width + 2) * 4;
    // Only grown: every byte of the bordered picture is written, so none needs clearing.
    if (bordered.size() < borderedRowBytes * (height + 2))
    {
        bordered.resize(borderedRowBytes * (height + 2));
    }
    writeBordered(pixels, width, height, margins, bordered.data());
}

void TextPictureAtlas::writeBordered(const unsigned char* pixels, int width, int height,
                                     const TextPictureMargins& margins, unsigned char* target)
{
    const size_t borderedRowBytes = static_cast<size_t>(width + 2) * 4;
    for (int row = 0; row < height + 2; ++row, target += borderedRowBytes)
    {
        if ((row == 0 && margins.top < 0) || (row == height + 1 && margins.bottom < 0))
        {
            std::memset(target, 0, borderedRowBytes);
            continue;
        }
        const int sourceRow = std::clamp(row - 1, 0, height - 1);
        const unsigned char* source = pixels + static_cast<size_t>(sourceRow) * width * 4;
        static constexpr unsigned char kClear[4] = {};
        std::memcpy(target, margins.left < 0 ? kClear : source, 4);
        std::memcpy(target + 4, source, static_cast<size_t>(width) * 4);
        std::memcpy(target + static_cast<size_t>(width + 1) * 4,
                    margins.right < 0 ? kClear : source + (width - 1) * 4, 4);
    }
}

bool TextPictureAtlas::canPlace() const
{
    return SGTexture2D::defaultAlphaPixelFormat() == kSGTexture2DPixelFormat_RGBA8888;
}

void TextPictureAtlas::release(TextPictureCell& cell)
{
    Page* page = pageOf(cell.page);
    if (page == nullptr)
    {
        cell = TextPictureCell();
        return;
    }
    for (Shelf& shelf : page->shelves)
    {
        if (shelf.y == cell.y)
        {
            shelf.freeCells.emplace_back(cell.x, cell.width);
            break;
        }
    }
    cell = TextPictureCell();
    if (--page->cellCount == 0)
    {
        // The page's pictures not yet uploaded go with it.
        m_runs.erase(std::remove_if(m_runs.begin(), m_runs.end(),
                                    [&](const PlacedRun& run)
                                    { return run.page == page->texture.get(); }),
                     m_runs.end());
        m_pages.erase(std::find_if(m_pages.begin(), m_pages.end(),
                                   [&](const std::unique_ptr<Page>& p) { return p.get() == page; }));
    }
}

unsigned int TextPictureAtlas::getPageCount() const
{
    return static_cast<unsigned int>(m_pages.size());
}

bool TextPictureAtlas::allocate(TextPictureCell& cell, int width, int height, Page* preferred)
{
    if (!canPlace())
    {
        return false;
    }
    const int side = std::min(kPageSide, RenderServices::current()->getMaxTextureSize());
    const int cellWidth = roundUp(width + 2, kCellWidthStep);
    const int cellHeight = roundUp(height + 2, kCellHeightStep);
    if (cellWidth > side || cellHeight > side)
    {
        return false;
    }
    // A label stays on its page while the page has room: labels drifting to the first page
    // with a free cell would empty the others, each then made again for the next picture.
    if (preferred != nullptr && allocateOnPage(*preferred, cell, cellWidth, cellHeight))
    {
        return true;
    }
    for (const std::unique_ptr<Page>& page : m_pages)
    {
        if (page.get() != preferred && allocateOnPage(*page, cell, cellWidth, cellHeight))
        {
            return true;
        }
    }
    auto page = std::make_unique<Page>();
    page->side = sideOfNewPage(cellWidth, cellHeight, side);
    page->texture = Retained<SGTexture2D>::adopt(new SGTexture2D());
    // Made without pixels: every cell is written whole, border included, before a label draws
    // from it, and nothing reads the page outside its cells.
    if (!page->texture->initWithoutPixels(static_cast<unsigned int>(page->side),
                                          static_cast<unsigned int>(page->side), true))
    {
        SGLogError("text picture atlas: cannot make a %d x %d page", page->side, page->side);
        return false;
    }
    m_pages.push_back(std::move(page));
    return allocateOnPage(*m_pages.back(), cell, cellWidth, cellHeight);
}

int TextPictureAtlas::sideOfNewPage(int cellWidth, int cellHeight, int largestSide) const
{
    // The driver clears a page's whole texture when it is made: a page no larger than the
    // pictures need keeps a game with a few labels from holding megabytes of empty page.
    int side = kFirstPageSide;
    for (const std::unique_ptr<Page>& page : m_pages)
    {
        side = std::max(side, 2 * page->side);
    }
    while (side < cellWidth || side < cellHeight)
    {
        side *= 2;
    }
    return std::min(side, largestSide);
}

std::vector<int> TextPictureAtlas::getPageSides() const
{
    std::vector<int> sides;
    for (const std::unique_ptr<Page>& page : m_pages)
    {
        sides.push_back(page->side);
    }
    return sides;
}

bool TextPictureAtlas::allocateOnPage(Page& page, TextPictureCell& cell, int cellWidth,
                                      int cellHeight)
{
    Shelf* open = nullptr;
    for (Shelf& shelf : page.shelves)
    {
        if (shelf.height != cellHeight)
        {
            continue;
        }
        for (auto free = shelf.freeCells.begin(); free != shelf.freeCells.end(); ++free)
        {
            // A cell much wider than the picture is left for a picture of its own size.
            if (free->second >= cellWidth && free->second <= 2 * cellWidth)
            {
                cell = TextPictureCell{page.texture.get(), free->first, shelf.y, free->second,
                                       cellHeight};
                shelf.freeCells.erase(free);
                ++page.cellCount;
                return true;
            }
        }
        if (open == nullptr && shelf.nextX + cellWidth <= page.side)
        {
            open = &shelf;
        }
    }
    if (open == nullptr)
    {
        if (page.nextShelfY + cellHeight > page.side)
        {
            return false;
        }
        page.shelves.push_back(Shelf{page.nextShelfY, cellHeight, 0, {}});
        page.nextShelfY += cellHeight;
        open = &page.shelves.back();
    }
    cell = TextPictureCell{page.texture.get(), open->nextX, open->y, cellWidth, cellHeight};
    open->nextX += cellWidth;
    ++page.cellCount;
    return true;
}

TextPictureAtlas::Page* TextPictureAtlas::pageOf(const SGTexture2D* texture)
{
    for (const std::unique_ptr<Page>& page : m_pages)
    {
        if (texture != nullptr && page->texture.get() == texture)
        {
            return page.get();
        }
    }
    return nullptr;
}

} // namespace engine2d
