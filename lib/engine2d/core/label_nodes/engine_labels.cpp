/*
 * Builds the labels that the director's statistics display and the debug log overlay draw with,
 * and registers the functions that make them. Each factory wraps an engine label in a small
 * adapter that holds a reference and forwards calls to it, so the users depend only on the
 * abstract label interfaces. Statistics labels share one digits texture from the texture cache,
 * while the overlay label renders ordinary text. A factory returns null when its label cannot be
 * made.
 */
#include "core/label_nodes/engine_labels.h"

#include "core/base/Retained.h"
#include "core/director/SGDirector.h"
#include "core/director/StatsLabel.h"
#include "core/image/SGImage.h"
#include "core/label_nodes/SGLabelAtlas.h"
#include "core/label_nodes/SGLabelTTF.h"
#include "core/label_nodes/stats_digits_image.h"
#include "core/log/DebugLogSink.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureCache.h"

#include <memory>

namespace engine2d
{

namespace
{

constexpr const char* kStatsTextureKey = "sg_fps_images";
// The overlay's font name is SimSun's name in the GBK code page. It is not UTF-8, so the
// text renderer draws the overlay with the system font.
constexpr const char* kOverlayFontName = "\xCB\xCE\xCC\xE5";
constexpr float kOverlayFontSize = 12.0f;

class AtlasStatsLabel : public StatsLabel
{
public:
    explicit AtlasStatsLabel(SGLabelAtlas* label) : m_label(label)
    {
    }

    void setString(const char* text) override
    {
        m_label->setString(text);
    }

    void setPosition(const SGPoint& position) override
    {
        m_label->setPosition(position);
    }

    void visit() override
    {
        m_label->visit();
    }

private:
    Retained<SGLabelAtlas> m_label;
};

class OverlayLabelTTF : public DebugLogSink::OverlayLabel
{
public:
    explicit OverlayLabelTTF(SGLabelTTF* label) : m_label(label)
    {
    }

    // A parent holds its own reference, so dropping ours would leave an attached label in the
    // scene. m_label is still valid here, as members are destroyed after this body.
    ~OverlayLabelTTF() override
    {
        if (m_label->getParent() != nullptr)
        {
            m_label->removeFromParent();
        }
    }

    void setString(const std::string& text) override
    {
        m_label->setString(text.c_str());
    }

    void visit() override
    {
        m_label->visit();
    }

private:
    Retained<SGLabelTTF> m_label;
};

// The digits texture, made once and kept by the texture cache under its key. Made in RGBA4444
// like every texture of the statistics display.
SGTexture2D* statsTexture()
{
    SGTextureCache* cache = SGTextureCache::sharedTextureCache();
    if (SGTexture2D* texture = cache->textureForKey(kStatsTextureKey))
    {
        return texture;
    }
    // The default pixel format is global state that other textures pick up, so it is saved here
    // and put back after the image is added, even when no image could be made.
    const SGTexture2DPixelFormat format = SGTexture2D::defaultAlphaPixelFormat();
    SGTexture2D::setDefaultAlphaPixelFormat(kSGTexture2DPixelFormat_RGBA4444);
    SGImage* image = createStatsDigitsImage();
    SGTexture2D* texture = image != nullptr ? cache->addUIImage(image, kStatsTextureKey) : nullptr;
    SGTexture2D::setDefaultAlphaPixelFormat(format);
    return texture;
}

std::unique_ptr<StatsLabel> makeStatsLabel(const char* text)
{
    SGTexture2D* texture = statsTexture();
    if (texture == nullptr)
    {
        return nullptr;
    }
    auto label = Retained<SGLabelAtlas>::adopt(new SGLabelAtlas());
    label->setIgnoresContentScale(true);
    if (!label->initWithString(text, texture, kStatsGlyphWidth, kStatsGlyphHeight,
                               static_cast<unsigned char>(kStatsFirstChar)))
    {
        return nullptr;
    }
    label->setScale(1.0f);
    // The adapter takes its own reference before the local one goes out of scope, so the label
    // survives the return.
    return std::make_unique<AtlasStatsLabel>(label.get());
}

// The label's box covers half the visible width and the full height, hung by its top centre 10
// points below the top edge. For a visible size of 800 × 600 that is a 400 × 600 box at (400,
// 590), spanning x 200 to 600. Without a director the size is zero.
std::unique_ptr<DebugLogSink::OverlayLabel> makeOverlayLabel()
{
    SGDirector* director = SGDirector::currentDirector();
    const SGSize visible = director != nullptr ? director->getVisibleSize() : SGSize();
    SGLabelTTF* label = SGLabelTTF::create("", kOverlayFontName, kOverlayFontSize,
                                           SGSize(visible.width * 0.5f, visible.height),
                                           kSGTextAlignmentLeft, kSGVerticalTextAlignmentTop);
    if (label == nullptr)
    {
        return nullptr;
    }
    label->setAnchorPoint(SGPoint(0.5f, 1.0f));
    label->setPosition(SGPoint(visible.width * 0.5f, visible.height - 10.0f));
    return std::make_unique<OverlayLabelTTF>(label);
}

} // namespace

void installEngineLabels()
{
    SGDirector::setStatsLabelFactory(&makeStatsLabel);
    DebugLogSink::getInstance()->setOverlayLabelFactory(&makeOverlayLabel);
}

void uninstallEngineLabels()
{
    SGDirector::setStatsLabelFactory(nullptr);
    DebugLogSink::getInstance()->setOverlayLabelFactory(nullptr);
}

} // namespace engine2d
