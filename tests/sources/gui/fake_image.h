/*
 * Stands in for a real image in GUI tests: a draw leaves its traces in the object and in a text
 * log that several images can share, so a test can read back who was drawn, in what order and
 * where.
 */
#pragma once

#include "gui/image/IImage.h"

#include <string>
#include <vector>

namespace gui_test
{

// An image that draws nothing but logs each draw by name, with the matrix it got.
class FakeImage : public gui::IImage
{
public:
    // Autoreleased.
    static FakeImage* create(const std::string& name, std::string* log, int width = 10,
                             int height = 10)
    {
        auto* image = new FakeImage();
        image->name = name;
        image->log = log;
        image->width = width;
        image->height = height;
        image->autorelease();
        return image;
    }

    void drawTo(gui::IRenderBatch*, const float* matrix) override
    {
        // Only the pointer is kept, so its values can be read only while the caller's matrix
        // lives.
        lastMatrix = matrix;
        drawnAtX.push_back(getBlock().x);
        if (log != nullptr)
        {
            *log += name + " ";
        }
    }
    int getWidth() const override
    {
        return width;
    }
    int getHeight() const override
    {
        return height;
    }

    std::string name;
    std::string* log = nullptr;
    int width = 10;
    int height = 10;
    const float* lastMatrix = nullptr;
    std::vector<float> drawnAtX;
};

} // namespace gui_test
