// 4 x 4 sprites moved every frame, drawn by a raw GLES2 loop, a sprite batch node and the
// automatic batcher in the same run. The GL driver allocates and frees its vertex and binning
// buffers every frame; with the C library's default thresholds, whether that memory goes back to
// the kernel and is faulted in again depends on the heap's history, so the same frame took up to
// four times as long from one run to the next, whichever side drew it. The program's main loop
// keeps the heap, so both sides run that way here; the setting cannot be undone, hence a binary
// of its own.
#include "core/base/SGAutoreleasePoolManager.h"
#include "core/director/SGDirector.h"
#include "core/layers/SGScene.h"
#include "core/platform/linux/GLSurface.h"
#include "core/platform/linux/SGEGLView.h"
#include "core/platform/linux/heap_settings.h"
#include "core/sprite_nodes/SGSprite.h"
#include "core/sprite_nodes/SGSpriteBatchNode.h"
#include "core/sprite_nodes/SpriteQuadBatcher.h"
#include "core/textures/SGTexture2D.h"
#include "support/bouncing_points.h"
#include "support/headless_bench_gl.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using namespace engine2d;
using engine2d_bench::BouncingPoints;

namespace
{

constexpr int kWidth = 960;
constexpr int kHeight = 640;
constexpr int kSpriteSize = 4;

// How the engine's sprites reach GL: one sprite node each, batched automatically, or all
// below one sprite batch node.
enum class Drawing
{
    kAutomaticBatcher,
    kBatchNode,
};

// A 4 × 4 opaque RGBA square, lighter at the border.
std::vector<unsigned char> tinyPixels()
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < kSpriteSize; ++y)
    {
        for (int x = 0; x < kSpriteSize; ++x)
        {
            const bool isEdge = x == 0 || y == 0 || x == kSpriteSize - 1 || y == kSpriteSize - 1;
            const unsigned char shade = isEdge ? 255 : 180;
            pixels.insert(pixels.end(), {shade, shade, 255, 255});
        }
    }
    return pixels;
}

// The yardstick: textured quads written straight into one vertex buffer, orphaned and
// refilled every frame, drawn from a static index buffer with one program and no scene graph.
// Owns its own headless context of the same size and format as the director's view.
class RawLoop
{
public:
    bool setUp(int count)
    {
        GLSurfaceOptions options;
        options.kind = GLSurfaceKind::kHeadless;
        options.width = kWidth;
        options.height = kHeight;
        m_surface = GLSurface::create(options);
        if (!m_surface || !m_surface->makeCurrent() || !buildProgram())
        {
            return false;
        }
        m_bouncers = std::make_unique<BouncingPoints>(count, kWidth, kHeight);
        m_vertices.resize(static_cast<size_t>(count) * 4);

        glGenTextures(1, &m_texture);
        glBindTexture(GL_TEXTURE_2D, m_texture);
        const std::vector<unsigned char> pixels = tinyPixels();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kSpriteSize, kSpriteSize, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);

        std::vector<uint16_t> indices(kQuadsPerDraw * 6);
        for (unsigned int i = 0; i < kQuadsPerDraw; ++i)
        {
            const auto first = static_cast<uint16_t>(i * 4);
            const uint16_t quad[6] = {first, static_cast<uint16_t>(first + 1),
                                      static_cast<uint16_t>(first + 2),
                                      static_cast<uint16_t>(first + 3),
                                      static_cast<uint16_t>(first + 2),
                                      static_cast<uint16_t>(first + 1)};
            std::copy(quad, quad + 6, &indices[i * 6]);
        }
        glGenBuffers(1, &m_vertexBuffer);
        glGenBuffers(1, &m_indexBuffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indexBuffer);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(uint16_t)), indices.data(),
                     GL_STATIC_DRAW);

        glViewport(0, 0, m_surface->getPixelWidth(), m_surface->getPixelHeight());
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnableVertexAttribArray(kPosition);
        glEnableVertexAttribArray(kColor);
        glEnableVertexAttribArray(kTexCoord);
        frame();
        return true;
    }

    void frame()
    {
        m_bouncers->move();
        constexpr float kHalf = kSpriteSize / 2.0f;
        for (size_t i = 0; i < m_bouncers->size(); ++i)
        {
            const float left = m_bouncers->x(i) - kHalf;
            const float bottom = m_bouncers->y(i) - kHalf;
            const float right = left + kSpriteSize;
            const float top = bottom + kSpriteSize;
            Vertex* quad = &m_vertices[i * 4];
            quad[0] = Vertex{left, top, 0.0f, {255, 255, 255, 255}, 0.0f, 0.0f};
            quad[1] = Vertex{left, bottom, 0.0f, {255, 255, 255, 255}, 0.0f, 1.0f};
            quad[2] = Vertex{right, top, 0.0f, {255, 255, 255, 255}, 1.0f, 0.0f};
            quad[3] = Vertex{right, bottom, 0.0f, {255, 255, 255, 255}, 1.0f, 1.0f};
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glBindBuffer(GL_ARRAY_BUFFER, m_vertexBuffer);
        const auto bytes = static_cast<GLsizeiptr>(m_vertices.size() * sizeof(Vertex));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m_vertices.data());
        const size_t quads = m_bouncers->size();
        for (size_t drawn = 0; drawn < quads; drawn += kQuadsPerDraw)
        {
            const size_t base = drawn * 4 * sizeof(Vertex);
            const auto pointer = [base](size_t offset)
            {
                return reinterpret_cast<const void*>(base + offset);
            };
            glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  pointer(offsetof(Vertex, x)));
            glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                                  pointer(offsetof(Vertex, rgba)));
            glVertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  pointer(offsetof(Vertex, u)));
            const size_t count = std::min<size_t>(quads - drawn, kQuadsPerDraw);
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT,
                           nullptr);
        }
        m_surface->present();
        glFinish();
    }

    bool makeCurrent()
    {
        return m_surface->makeCurrent();
    }

    void tearDown()
    {
        makeCurrent();
        glDeleteBuffers(1, &m_vertexBuffer);
        glDeleteBuffers(1, &m_indexBuffer);
        glDeleteTextures(1, &m_texture);
        glDeleteProgram(m_program);
        m_surface.reset();
    }

private:
    static constexpr unsigned int kQuadsPerDraw = 16384;
    static constexpr GLuint kPosition = 0;
    static constexpr GLuint kColor = 1;
    static constexpr GLuint kTexCoord = 2;

    struct Vertex
    {
        float x;
        float y;
        float z;
        unsigned char rgba[4];
        float u;
        float v;
    };

    bool buildProgram()
    {
        const char* vertexSource = R"(
uniform mat4 u_projection;
attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
varying lowp vec4 v_color;
varying mediump vec2 v_texCoord;
void main()
{
    gl_Position = u_projection * a_position;
    v_color = a_color;
    v_texCoord = a_texCoord;
}
)";
        const char* fragmentSource = R"(
precision lowp float;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";
        m_program = glCreateProgram();
        const GLuint shaders[2] = {compile(GL_VERTEX_SHADER, vertexSource),
                                   compile(GL_FRAGMENT_SHADER, fragmentSource)};
        for (GLuint shader : shaders)
        {
            glAttachShader(m_program, shader);
            glDeleteShader(shader);
        }
        glBindAttribLocation(m_program, kPosition, "a_position");
        glBindAttribLocation(m_program, kColor, "a_color");
        glBindAttribLocation(m_program, kTexCoord, "a_texCoord");
        glLinkProgram(m_program);
        GLint isLinked = GL_FALSE;
        glGetProgramiv(m_program, GL_LINK_STATUS, &isLinked);
        if (isLinked != GL_TRUE)
        {
            return false;
        }
        glUseProgram(m_program);
        // Orthographic projection of the view: points map to pixels, y up.
        const float projection[16] = {2.0f / kWidth, 0, 0, 0, 0, 2.0f / kHeight, 0, 0,
                                      0, 0, -1.0f / 1024, 0, -1, -1, 0, 1};
        glUniformMatrix4fv(glGetUniformLocation(m_program, "u_projection"), 1, GL_FALSE,
                           projection);
        glUniform1i(glGetUniformLocation(m_program, "u_texture"), 0);
        return true;
    }

    static GLuint compile(GLenum kind, const char* source)
    {
        const GLuint shader = glCreateShader(kind);
        glShaderSource(shader, 1, &source, nullptr);
        glCompileShader(shader);
        return shader;
    }

    std::unique_ptr<GLSurface> m_surface;
    std::unique_ptr<BouncingPoints> m_bouncers;
    std::vector<Vertex> m_vertices;
    GLuint m_program = 0;
    GLuint m_texture = 0;
    GLuint m_vertexBuffer = 0;
    GLuint m_indexBuffer = 0;
};

// The same sprites as engine nodes, on the director's headless view of the same size, moved
// by setPosition and drawn by one director frame each.
class EngineSprites
{
public:
    struct Options
    {
        int count;
        Drawing drawing;
    };

    bool setUp(Options options)
    {
        const int count = options.count;
        const Drawing drawing = options.drawing;
        m_director = directorOnHeadlessView(kWidth, kHeight);
        if (m_director == nullptr)
        {
            return false;
        }
        m_director->setProjection(kSGDirectorProjection2D);
        SGScene* scene = SGScene::create();
        const std::vector<unsigned char> pixels = tinyPixels();
        auto texture = Retained<SGTexture2D>::adopt(new SGTexture2D());
        texture->initWithImagePixels(pixels.data(), kSpriteSize, kSpriteSize, 8, true, true);

        SpriteQuadBatcher::shared().setEnabled(true);
        SGNode* parent = scene;
        if (drawing == Drawing::kBatchNode)
        {
            parent = SGSpriteBatchNode::createWithTexture(texture.get(),
                                                          static_cast<unsigned int>(count));
            scene->addChild(parent);
        }
        m_bouncers = std::make_unique<BouncingPoints>(count, kWidth, kHeight);
        m_sprites.reserve(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
        {
            SGSprite* sprite = SGSprite::createWithTexture(texture.get());
            parent->addChild(sprite);
            m_sprites.push_back(sprite);
        }
        m_director->runWithScene(scene);
        frame();
        return true;
    }

    void frame()
    {
        m_bouncers->move();
        for (size_t i = 0; i < m_sprites.size(); ++i)
        {
            m_sprites[i]->setPosition(m_bouncers->x(i), m_bouncers->y(i));
        }
        m_director->frameTick();
        glFinish();
    }

    bool makeCurrent()
    {
        // directorOnHeadlessView gave the director a view of this kind.
        return static_cast<SGEGLView*>(m_director->getOpenGLView())->makeCurrent();
    }

    void tearDown()
    {
        makeCurrent();
        m_sprites.clear();
        m_director->end();
        m_director->frameTick();
        SGAutoreleasePoolManager::purgeSharedManager();
    }

private:
    SGDirector* m_director = nullptr;
    std::unique_ptr<BouncingPoints> m_bouncers;
    std::vector<SGSprite*> m_sprites;
};

// Set before the first frame of either side.
bool isHeapKept = false;

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct FrameRates
{
    double raw = 0.0;
    double engine = 0.0;
};

// The raw loop and the engine set up side by side, each in its own context, drawing their
// frames in turns of a few tens of milliseconds, each turn timed on its own: other work on the
// machine, which moves a single measurement by a tenth or more, falls on both sides alike. Zero
// rates when either side cannot be set up.
FrameRates pairedFrameRates(int count, Drawing drawing)
{
    using Clock = std::chrono::steady_clock;
    // A second or two of frames per side on a software rasteriser.
    const int frames = std::max(60, 600000 / count);
    const int framesPerTurn = std::max(1, 30000 / count);
    RawLoop raw;
    if (!raw.setUp(count))
    {
        return {};
    }
    EngineSprites engine;
    if (!engine.setUp(EngineSprites::Options{count, drawing}))
    {
        raw.tearDown();
        return {};
    }
    const auto takeTurn = [framesPerTurn](auto& scene, Clock::duration& elapsed)
    {
        scene.makeCurrent();
        const Clock::time_point start = Clock::now();
        for (int i = 0; i < framesPerTurn; ++i)
        {
            scene.frame();
        }
        elapsed += Clock::now() - start;
    };
    Clock::duration rawElapsed{};
    Clock::duration engineElapsed{};
    int drawn = 0;
    for (; drawn < frames; drawn += framesPerTurn)
    {
        takeTurn(raw, rawElapsed);
        takeTurn(engine, engineElapsed);
    }
    engine.tearDown();
    raw.tearDown();
    const auto perSecond = [drawn](Clock::duration elapsed)
    {
        return drawn / std::chrono::duration<double>(elapsed).count();
    };
    return FrameRates{perSecond(rawElapsed), perSecond(engineElapsed)};
}

// range(0) tiny sprites drawn by the batch node and by the automatic batcher, each paired with
// the raw loop; median of five pairings each. The ratios are the medians of the engine's frame
// rate over the raw loop's in the same pairing.
void tinySpritesAgainstRawLoop(benchmark::State& state)
{
    constexpr int kRounds = 5;
    if (!isHeapKept)
    {
        keepHeapForFrameLoop();
        isHeapKept = true;
    }
    const int count = static_cast<int>(state.range(0));
    std::vector<double> raw;
    std::vector<double> batchNode;
    std::vector<double> automatic;
    std::vector<double> batchNodeOfRaw;
    std::vector<double> automaticOfRaw;
    const auto pair = [count, &raw](Drawing drawing, std::vector<double>& engine,
                                    std::vector<double>& ofRaw)
    {
        const FrameRates rates = pairedFrameRates(count, drawing);
        raw.push_back(rates.raw);
        engine.push_back(rates.engine);
        ofRaw.push_back(rates.raw > 0.0 ? rates.engine / rates.raw : 0.0);
    };
    for (auto _ : state)
    {
        for (int round = 0; round < kRounds; ++round)
        {
            pair(Drawing::kBatchNode, batchNode, batchNodeOfRaw);
            pair(Drawing::kAutomaticBatcher, automatic, automaticOfRaw);
        }
    }
    if (median(raw) <= 0.0 || median(batchNode) <= 0.0 || median(automatic) <= 0.0)
    {
        state.SkipWithError("no headless GL surface");
        return;
    }
    state.counters["fps_raw_loop"] = median(raw);
    state.counters["fps_batch_node"] = median(batchNode);
    state.counters["fps_automatic"] = median(automatic);
    state.counters["batch_node_of_raw"] = median(batchNodeOfRaw);
    state.counters["automatic_of_raw"] = median(automaticOfRaw);
}
BENCHMARK(tinySpritesAgainstRawLoop)
    ->ArgName("sprites")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(50000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

} // namespace
