#pragma once

#include "core/base/Retained.h"
#include "gui/graphic/texture/CTexture.h"

#include <string>
#include <vector>

namespace gui
{

// A texture of frame images of which one is current. The frames load together from the
// engine's texture cache and stay cached there; the fixed flag does not apply.
class CAnimTexture : public CTexture
{
public:
    CAnimTexture(int count, int width, int height);
    ~CAnimTexture() override;

    unsigned int getGLName() const override;
    void updateSubImage(int x, int y, int width, int height, const unsigned char* pixels) override;
    bool isValid() const override;
    void clear() override;
    void ensureLoaded(const char* path) override;

    // Stores the frame's image path; an index outside the frames is ignored.
    void loadAnim(const std::string& path, int index);
    int getCount() const;
    // Changes the frame only while the frames are loaded and the index is one of them.
    void setCurIdx(int index);
    int getCurIdx() const
    {
        return m_current;
    }

private:
    int m_current = -1;
    std::vector<std::string> m_paths;
    std::vector<engine2d::Retained<engine2d::SGTexture2D>> m_frames;
};

} // namespace gui
