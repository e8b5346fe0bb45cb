#pragma once

#include "core/base/SGAutoreleasePoolManager.h"
#include "core/shaders/SGShaderCache.h"
#include "core/renderer/gl_state_cache.h"
#include "gui/graphic/gl_calls.h"
#include "gui/graphic/render/CCamera.h"
#include "gui/graphic/render/RenderLayer.h"
#include "gui/graphic/texture/CTexture.h"
#include "lib/engine2d/core/textures/texture_cache_fixture.h"
#include "gui/manager/UIManager.h"
#include "gui/manager/ui_settings.h"
#include "support/LogLines.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace gui_test
{

using ::LogLines;

// Font files of the Debian packages the setup installs: a Latin face, and one with CJK and
// Latin glyphs.
inline const char* const kLatinFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const char* const kCjkFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

// Counts the calls of a few GL entry points while it lives; the real functions still run.
class GLCallCounter
{
public:
    GLCallCounter()
    {
        counts() = Counts();
        gui::GLCalls& calls = gui::glCalls();
        real() = calls;
        calls.drawElements = [](GLenum mode, GLsizei count, GLenum type, const void* offset)
        {
            ++counts().drawElements;
            real().drawElements(mode, count, type, offset);
        };
        calls.texSubImage2D = [](GLenum target, GLint level, GLint x, GLint y, GLsizei width,
                                 GLsizei height, GLenum format, GLenum type, const void* pixels)
        {
            ++counts().texSubImage2D;
            counts().lastSubImageWidth = width;
            counts().lastSubImageHeight = height;
            real().texSubImage2D(target, level, x, y, width, height, format, type, pixels);
        };
        calls.uniformMatrix4fv =
            [](GLint location, GLsizei count, GLboolean transpose, const GLfloat* values)
        {
            ++counts().uniformMatrix4fv;
            real().uniformMatrix4fv(location, count, transpose, values);
        };
        calls.bufferData = [](GLenum target, GLsizeiptr size, const void* data, GLenum usage)
        {
            ++counts().bufferData;
            counts().lastBufferDataBytes = static_cast<long>(size);
            real().bufferData(target, size, data, usage);
        };
    }
    ~GLCallCounter()
    {
        gui::resetGLCalls();
    }

    int drawElements() const
    {
        return counts().drawElements;
    }
    int texSubImage2D() const
    {
        return counts().texSubImage2D;
    }
    int lastSubImageWidth() const
    {
        return counts().lastSubImageWidth;
    }
    int lastSubImageHeight() const
    {
        return counts().lastSubImageHeight;
    }
    int uniformMatrix4fv() const
    {
        return counts().uniformMatrix4fv;
    }
    int bufferData() const
    {
        return counts().bufferData;
    }
    long lastBufferDataBytes() const
    {
        return counts().lastBufferDataBytes;
    }
    void reset()
    {
        counts() = Counts();
    }

private:
    struct Counts
    {
        int drawElements = 0;
        int texSubImage2D = 0;
        int lastSubImageWidth = 0;
        int lastSubImageHeight = 0;
        int uniformMatrix4fv = 0;
        int bufferData = 0;
        long lastBufferDataBytes = 0;
    };
    static Counts& counts()
    {
        static Counts value;
        return value;
    }
    static gui::GLCalls& real()
    {
        static gui::GLCalls value{};
        return value;
    }
};

// GL tests of the UI library on the headless context, over the texture-cache fixture (file
// utilities searching a fresh folder, caches purged). Every process-wide piece of the
// library starts and ends clean too: settings, the texture layer counter, the UI manager,
// the engine's shader cache and the GL call table.
class GuiTest : public engine2d_test::TextureCacheTest
{
protected:
    void SetUp() override
    {
        TextureCacheTest::SetUp();
        engine2d::glStateInvalidate();
        gui::resetUISettings();
        gui::CTexture::resetLayerCounter();
        gui::resetGLCalls();
    }

    void purgeCaches() override
    {
        engine2d::SGAutoreleasePoolManager::purgeSharedManager();
        gui::UIManager::sharedManager()->uninit();
        gui::resetUISettings();
        gui::resetGLCalls();
        TextureCacheTest::purgeCaches();
        engine2d::SGShaderCache::purgeSharedShaderCache();
        // A deleted program stays in use until another is: the next test starts with none, so
        // a shader that saves the current program never saves a deleted one.
        glUseProgram(0);
        engine2d::glStateInvalidate();
    }

    // A layer whose camera maps UI units 1:1 to the surface's pixels, y down from the top.
    gui::RenderLayer* makeLayer()
    {
        auto* camera = new gui::CCamera();
        const auto width = static_cast<float>(surface().getPixelWidth());
        const auto height = static_cast<float>(surface().getPixelHeight());
        camera->setOrtho(0.0f, width, height, 0.0f, -1.0f, 1.0f);
        auto* layer = new gui::RenderLayer();
        layer->setCamera(camera);
        camera->release();
        layer->setViewSize(engine2d::SGSize(width, height));
        return layer;
    }

    // A pixel by UI coordinates (y down from the top).
    testing::AssertionResult uiPixelNear(int x, int y, engine2d_test::Rgba8 expected,
                                         int tolerance = 2)
    {
        return pixelNear(x, surface().getPixelHeight() - 1 - y, expected, tolerance);
    }

    // A new texture (owned by the caller) over a 2 × 2 engine texture of one colour.
    static gui::CTexture* makeSolidTexture(unsigned char r, unsigned char g, unsigned char b,
                                           unsigned char a = 255);
};

} // namespace gui_test
