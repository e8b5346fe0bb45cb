#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace artmaker
{

// An 8-bit RGBA colour with straight alpha.
struct Rgba
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;
};

// A picture being painted: RGBA pixels with straight alpha, rows from the top, transparent
// at first. Shapes are given as inside tests in pixel coordinates (y down) and are sampled
// 4 x 4 times per pixel, so their edges come out smooth.
class Canvas
{
public:
    using Shape = std::function<bool(float x, float y)>;
    // The colour at a pixel's centre, for fills that vary over the shape.
    using Shading = std::function<Rgba(float x, float y)>;

    Canvas(int width, int height);

    int getWidth() const;
    int getHeight() const;
    const std::vector<uint8_t>& getPixels() const;
    Rgba getPixel(int x, int y) const;

    // Paints colour over the pixels of the box (clipped to the canvas) that the shape covers,
    // blended by the covered share of each pixel.
    void fill(const Shape& shape, int left, int top, int right, int bottom, Rgba colour);
    // The same with a colour for each pixel.
    void fill(const Shape& shape, int left, int top, int right, int bottom,
              const Shading& colourAt);
    // Copies the other canvas with its top left corner at (x, y), clipped.
    void copyFrom(const Canvas& other, int x, int y);
    // Writes a PNG keeping the alpha channel. False when the file could not be written.
    bool savePng(const std::string& path) const;

    // Shapes used by the sample's pictures.
    static Shape roundedRect(float left, float top, float right, float bottom, float radius);
    static Shape circle(float centreX, float centreY, float radius);
    // A star of the given number of points, the first pointing up after turning by
    // turnDegrees clockwise.
    static Shape star(float centreX, float centreY, float outer, float inner, int points,
                      float turnDegrees);
    // Inside a and not inside b.
    static Shape minus(Shape a, Shape b);

private:
    void blendPixel(int x, int y, Rgba colour, float coverage);

    int m_width;
    int m_height;
    std::vector<uint8_t> m_pixels;
};

} // namespace artmaker
