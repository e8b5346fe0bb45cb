/*
 * Paints antialiased shapes into a buffer of straight-alpha RGBA bytes. A shape is a function that
 * tells whether a point lies inside; fill samples it over a clipped box, turns the hits of each
 * pixel into a coverage and hands colour and coverage to blendPixel. The shape makers return
 * closures that own their parameters, so they can be stored and combined after the call. Copying
 * from another canvas replaces pixels instead of blending them, and saving passes the buffer to
 * the engine's image class.
 */
#include "artmaker/Canvas.h"

#include "core/image/SGImage.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace artmaker
{

namespace
{

// Sixteen samples per pixel, so coverage moves in steps of 1/16.
constexpr int kSamplesPerSide = 4;
constexpr float kPi = 3.14159265358979f;

} // namespace

// The sides are widened to size_t before multiplying so the byte count is not computed in int.
// Zero bytes make every pixel transparent black.
Canvas::Canvas(int width, int height)
    : m_width(width), m_height(height),
      m_pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0)
{
}

int Canvas::getWidth() const
{
    return m_width;
}

int Canvas::getHeight() const
{
    return m_height;
}

const std::vector<uint8_t>& Canvas::getPixels() const
{
    return m_pixels;
}

// The position is not checked: x must lie in 0 to width - 1 and y in 0 to height - 1.
Rgba Canvas::getPixel(int x, int y) const
{
    const uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    return Rgba{p[0], p[1], p[2], p[3]};
}

// Source-over blending for straight alpha: each colour is weighted by its own alpha and the sum is
// divided by the resulting alpha. Opaque white at coverage 0.5 over opaque black gives alpha 1 and
// channels of 127.5, stored as 128; over an empty pixel it stays pure white with alpha 128. The
// position must already be inside the canvas.
void Canvas::blendPixel(int x, int y, Rgba colour, float coverage)
{
    uint8_t* p = &m_pixels[(static_cast<size_t>(y) * m_width + x) * 4];
    const float source = colour.a / 255.0f * coverage;
    const float below = p[3] / 255.0f;
    const float alpha = source + below * (1.0f - source);
    // Nothing is visible in either layer, and the division by alpha below would be by zero.
    if (alpha <= 0.0f)
    {
        return;
    }
    const uint8_t channels[3] = {colour.r, colour.g, colour.b};
    for (int i = 0; i < 3; ++i)
    {
        // Float rounding can push the quotient slightly past 255; the min below keeps such a value
        // within a byte.
        const float mixed = (channels[i] * source + p[i] * below * (1.0f - source)) / alpha;
        p[i] = static_cast<uint8_t>(std::lround(std::min(mixed, 255.0f)));
    }
    p[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
}

void Canvas::fill(const Shape& shape, int left, int top, int right, int bottom, Rgba colour)
{
    fill(shape, left, top, right, bottom, [colour](float, float) { return colour; });
}

void Canvas::fill(const Shape& shape, int left, int top, int right, int bottom,
                  const Shading& colourAt)
{
    // blendPixel does no bounds check, so this clipping is what keeps its index valid. A box
    // wholly outside the canvas leaves empty loops.
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, m_width);
    bottom = std::min(bottom, m_height);
    const float step = 1.0f / kSamplesPerSide;
    for (int y = top; y < bottom; ++y)
    {
        for (int x = left; x < right; ++x)
        {
            int covered = 0;
            for (int sy = 0; sy < kSamplesPerSide; ++sy)
            {
                for (int sx = 0; sx < kSamplesPerSide; ++sx)
                {
                    // Samples sit at the centres of the sub-cells: 0.125, 0.375, 0.625 and 0.875
                    // along each side of the pixel.
                    covered += shape(x + (sx + 0.5f) * step, y + (sy + 0.5f) * step) ? 1 : 0;
                }
            }
            if (covered > 0)
            {
                // The colour is asked for once, at the pixel's centre, even when only an edge of
                // the pixel is covered and the centre itself lies outside the shape.
                blendPixel(x, y, colourAt(x + 0.5f, y + 0.5f),
                           covered / static_cast<float>(kSamplesPerSide * kSamplesPerSide));
            }
        }
    }
}

void Canvas::copyFrom(const Canvas& other, int x, int y)
{
    for (int row = 0; row < other.m_height; ++row)
    {
        const int targetY = y + row;
        if (targetY < 0 || targetY >= m_height)
        {
            continue;
        }
        for (int column = 0; column < other.m_width; ++column)
        {
            const int targetX = x + column;
            if (targetX < 0 || targetX >= m_width)
            {
                continue;
            }
            const size_t from = (static_cast<size_t>(row) * other.m_width + column) * 4;
            const size_t to = (static_cast<size_t>(targetY) * m_width + targetX) * 4;
            // All four bytes are overwritten, alpha included, so transparent source pixels erase
            // what was there.
            std::copy_n(&other.m_pixels[from], 4, &m_pixels[to]);
        }
    }
}

bool Canvas::savePng(const std::string& path) const
{
    engine2d::SGImage* image = new engine2d::SGImage();
    const bool isSaved = image->initWithRGBAData(m_pixels.data(), m_width, m_height, 8) &&
                         image->saveToFile(path.c_str(), false);
    // Reached whether or not saving worked, so the image is released on both paths.
    image->release();
    return isSaved;
}

// The left and top edges belong to the shape, the right and bottom ones do not. With a box from 0
// to 10 and radius 3, the point (1, 1) has dx = dy = 2 and 8 <= 9, so it is inside; (0.5, 0.5)
// gives 12.5 and is cut off.
Canvas::Shape Canvas::roundedRect(float left, float top, float right, float bottom, float radius)
{
    return [=](float x, float y)
    {
        if (x < left || x >= right || y < top || y >= bottom)
        {
            return false;
        }
        // Distance from the rectangle shrunk by the radius decides the corners.
        const float dx = std::max({left + radius - x, 0.0f, x - (right - radius)});
        const float dy = std::max({top + radius - y, 0.0f, y - (bottom - radius)});
        return dx * dx + dy * dy <= radius * radius;
    };
}

Canvas::Shape Canvas::circle(float centreX, float centreY, float radius)
{
    return [=](float x, float y)
    {
        const float dx = x - centreX;
        const float dy = y - centreY;
        return dx * dx + dy * dy <= radius * radius;
    };
}

Canvas::Shape Canvas::star(float centreX, float centreY, float outer, float inner, int points,
                           float turnDegrees)
{
    // The outline's corners, alternating outer and inner, clockwise from the top.
    std::vector<std::pair<float, float>> corners;
    for (int i = 0; i < points * 2; ++i)
    {
        // The bracket counts half turns. With 5 points, consecutive corners are 1/5 of a half turn
        // apart, which is 36 degrees.
        const float angle = (turnDegrees / 180.0f + static_cast<float>(i) / points) * kPi;
        const float radius = i % 2 == 0 ? outer : inner;
        corners.emplace_back(centreX + radius * std::sin(angle),
                             centreY - radius * std::cos(angle));
    }
    return [corners](float x, float y)
    {
        // Even-odd crossings of a ray to the right.
        bool isInside = false;
        // j trails i by one and starts at the last corner, which closes the outline.
        for (size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++)
        {
            const auto& a = corners[i];
            const auto& b = corners[j];
            // The first test passes only for edges with ends on different sides of the ray, so
            // horizontal edges never reach the division.
            if ((a.second > y) != (b.second > y) &&
                x < (b.first - a.first) * (y - a.second) / (b.second - a.second) + a.first)
            {
                isInside = !isInside;
            }
        }
        return isInside;
    };
}

Canvas::Shape Canvas::minus(Shape a, Shape b)
{
    // b is asked only about points that a contains.
    return [a = std::move(a), b = std::move(b)](float x, float y) { return a(x, y) && !b(x, y); };
}

} // namespace artmaker
