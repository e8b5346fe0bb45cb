/*
 * Keeps the UI library's shared objects: shaders, font, glyph caches, named textures and named
 * views. init copies the font-cache table and makes the shaders and the font; the caches follow at
 * first use, from that copy for the table's rows and per 16-pixel step for larger sizes. Views and
 * textures are registered apart from this and need no init. showView takes a view from the
 * registry or its factory, gives it a node once and attaches it, and hideView detaches it but
 * keeps both. uninit deletes the views first and the font last.
 */
#include "gui/manager/UIManager.h"

#include "core/node/SGNode.h"
#include "gui/node/WidgetNode.h"
#include "core/textures/SGTexture2D.h"
#include "gui/font/Font.h"
#include "gui/font/FontCache.h"
#include "gui/graphic/shader/ui_shaders.h"
#include "gui/graphic/texture/CTexture.h"
#include "gui/graphic/texture/texture_factories.h"
#include "gui/image/Image.h"
#include "gui/manager/UIView.h"

#include <algorithm>

namespace gui
{

namespace
{
// Given to the font shader and to the texture of each font cache alike.
constexpr int kFontLayer = 100;

// Sets the pointer to null after the release, so a second call does nothing and the getters return
// null after uninit.
template <typename T> void releaseAndClear(T*& object)
{
    if (object != nullptr)
    {
        object->release();
        object = nullptr;
    }
}
} // namespace

// The instance is made at the first call and destroyed when the process exits.
UIManager* UIManager::sharedManager()
{
    static UIManager manager;
    return &manager;
}

UIManager::~UIManager()
{
    // Returns early when init never ran, yet views and textures can be registered without it. The
    // loops below take care of those; after a full uninit they find empty maps.
    uninit();
    for (auto& entry : m_views)
    {
        delete entry.second;
    }
    for (auto& entry : m_textures)
    {
        entry.second.reset();
    }
}

void UIManager::init(const std::string& fontPath)
{
    // Has to come before the rows are copied, so that the copies carry sizes for the current scale
    // factor.
    updateScaledFontSizes();
    // A row's cache is made at its first use, from the table as it is now.
    for (int row = 0; row < kFontCacheRows; ++row)
    {
        m_rowsAtInit[row] = getFontCacheRow(row);
    }
    if (m_isInitialised)
    {
        // The new font has to be in place before cellSizeFor is asked below, as the cell sizes
        // depend on it. Row caches are reset in place, so pointers to them stay valid, unlike
        // those to the large caches.
        m_font->setFontFile(fontPath);
        for (int row = 0; row < kFontCacheRows; ++row)
        {
            if (m_fontCaches[row] != nullptr)
            {
                const FontCacheRow& size = m_rowsAtInit[row];
                m_fontCaches[row]->reset(FontCache::cellSizeFor(m_font, size.scaledSize),
                                         size.atlasWidth, size.atlasHeight);
            }
        }
        // Made again at the next use, over the font as it is now.
        _releaseLargeFontCaches();
        return;
    }
    m_isInitialised = true;
    m_widgetShader = new WidgetShader();
    m_fontShader = new FontShader();
    m_fontShader->setLayer(kFontLayer);
    m_font = new Font(fontPath);
}

void UIManager::uninit()
{
    if (!m_isInitialised)
    {
        return;
    }
    // Cleared before anything is taken down: a view's destructor that asks for a font cache gets
    // null and makes no new one.
    m_isInitialised = false;
    for (auto& entry : m_views)
    {
        // Views go while the shaders and the font still exist, since their destructors may let go
        // of widgets that use them.
        delete entry.second;
    }
    m_views.clear();
    // This list holds bare pointers to the views just deleted. The view factories are kept, so
    // showView can make the views again later.
    m_shownViews.clear();
    for (auto& entry : m_textures)
    {
        entry.second.reset();
    }
    m_textures.clear();
    releaseAndClear(m_widgetShader);
    releaseAndClear(m_fontShader);
    // Glyph records still held by text images outlive their cache and go with their last user.
    for (FontCache*& cache : m_fontCaches)
    {
        releaseAndClear(cache);
    }
    _releaseLargeFontCaches();
    releaseAndClear(m_font);
}

IShader* UIManager::getWidgetShader() const
{
    return m_widgetShader;
}

IShader* UIManager::getFontShader() const
{
    return m_fontShader;
}

IFontCache* UIManager::getFontCache(int fontSize) const
{
    // _rowFontCache and _largeFontCache use m_font without a check, so this test has to come
    // first.
    if (!m_isInitialised)
    {
        return nullptr;
    }
    for (int row = 0; row < kFontCacheRows; ++row)
    {
        // The first row that fits wins, so the rows should grow in size. With scaled sizes 18, 22,
        // 24 and 30, a text of 20 gets the row of 22, and one of 31 goes on to the large caches.
        if (getFontCacheRow(row).scaledSize >= fontSize)
        {
            return _rowFontCache(row);
        }
    }
    return _largeFontCache(fontSize);
}

// The caller makes sure that the row is in range and that the manager is initialised.
FontCache* UIManager::_rowFontCache(int row) const
{
    // Made at first use rather than by init: each row's atlas is megabytes of texture, and a
    // game often draws text in one or two of the rows' sizes.
    if (m_fontCaches[row] == nullptr)
    {
        const FontCacheRow& size = m_rowsAtInit[row];
        m_fontCaches[row] = _makeFontCache(FontCache::cellSizeFor(m_font, size.scaledSize),
                                           size.atlasWidth, size.atlasHeight);
    }
    return m_fontCaches[row];
}

// The reference that comes with the new cache passes to the caller, which stores it in
// m_fontCaches or m_largeFontCaches until uninit releases it.
FontCache* UIManager::_makeFontCache(int cellSize, int width, int height) const
{
    auto* cache = static_cast<FontCache*>(m_font->createFontCache(cellSize, width, height));
    cache->getTexture()->setShader(m_fontShader);
    cache->getTexture()->setLayer(kFontLayer);
    return cache;
}

FontCache* UIManager::_largeFontCache(int fontSize) const
{
    // Sizes share a cache per step of 16 pixels, so a text growing a pixel at a time does not
    // make an atlas per size.
    constexpr int kSizeStep = 16;
    constexpr int kMaxAtlasSide = 2048;
    constexpr int kCellsPerSide = 16;
    // Rounds up to a multiple of 16: 31 gives 46 / 16 = 2, so 32; 33 gives 48; 48 stays 48.
    const int servedSize = (fontSize + kSizeStep - 1) / kSizeStep * kSizeStep;
    auto found = m_largeFontCaches.find(servedSize);
    if (found != m_largeFontCaches.end())
    {
        return found->second;
    }
    const int cellSize = FontCache::cellSizeFor(m_font, servedSize);
    int side = 256;
    // Doubles the side until 16 cells fit across. A cell of 40 needs 640, so 256 grows to 1024.
    // Cells above 128 run into the limit of 2048 and fit fewer than 16 to a side.
    while (side < cellSize * kCellsPerSide && side < kMaxAtlasSide)
    {
        side *= 2;
    }
    FontCache* cache = _makeFontCache(cellSize, side, side);
    m_largeFontCaches.emplace(servedSize, cache);
    return cache;
}

void UIManager::_releaseLargeFontCaches()
{
    for (auto& entry : m_largeFontCaches)
    {
        entry.second->release();
    }
    m_largeFontCaches.clear();
}

FontCache* UIManager::getFontCacheOfRow(int row) const
{
    return m_isInitialised && row >= 0 && row < kFontCacheRows ? _rowFontCache(row) : nullptr;
}

int UIManager::getFontCacheCount(int row) const
{
    // A row not used yet holds no glyphs: counting them makes no atlas.
    const FontCache* cache = row >= 0 && row < kFontCacheRows ? m_fontCaches[row] : nullptr;
    return cache != nullptr ? cache->getCellCount() : 0;
}

void UIManager::addView(UIView* view, const std::string& name)
{
    // Indexing makes a null entry for a new name. If the name already has a view, that one stays
    // and the new view remains the caller's to delete.
    UIView*& slot = m_views[name];
    if (slot == nullptr)
    {
        slot = view;
    }
}

UIView* UIManager::findView(const std::string& name) const
{
    auto found = m_views.find(name);
    return found != m_views.end() ? found->second : nullptr;
}

// Replaces an earlier factory of that name. A view that is already registered is not affected.
void UIManager::setViewFactory(const std::string& name, ViewFactory factory)
{
    m_viewFactories[name] = std::move(factory);
}

void UIManager::showView(const std::string& name, engine2d::SGNode* parent)
{
    UIView* view = findView(name);
    if (view == nullptr)
    {
        auto factory = m_viewFactories.find(name);
        // An empty std::function counts as no factory, because calling it would throw.
        if (factory == m_viewFactories.end() || !factory->second)
        {
            return;
        }
        view = factory->second();
        if (view == nullptr)
        {
            return;
        }
        m_views[name] = view;
    }
    // A second show changes nothing, not even the parent, and keeps the view from being listed
    // twice.
    if (view->isShown())
    {
        return;
    }
    if (view->getWidgetNode() == nullptr)
    {
        auto* node = new WidgetNode();
        view->setWidgetNode(node);
        // The view has retained the node, so this drops the reference from new and leaves the view
        // as its owner. onCreate comes after that and can rely on the node.
        node->release();
        view->onCreate();
    }
    // Without a parent the view still counts as shown, but its node is attached nowhere.
    if (parent != nullptr)
    {
        parent->addChild(view->getWidgetNode());
    }
    m_shownViews.push_back(view);
    view->m_isShown = true;
}

void UIManager::hideView(const std::string& name)
{
    UIView* view = findView(name);
    if (view == nullptr || !view->isShown())
    {
        return;
    }
    if (view->getWidgetNode() != nullptr)
    {
        // The view still holds the node, so the next show attaches the same one and onCreate does
        // not run again.
        view->getWidgetNode()->removeFromParent();
    }
    view->m_isShown = false;
    m_shownViews.remove(view);
}

void UIManager::addTexture(ITexture* texture, const std::string& name)
{
    if (texture == nullptr)
    {
        return;
    }
    m_textures[name].reset(texture);
}

ITexture* UIManager::findTexture(const std::string& name) const
{
    auto found = m_textures.find(name);
    return found != m_textures.end() ? found->second.get() : nullptr;
}

Image* UIManager::createColorImage()
{
    // The pixel is uploaded once and shared by later images until uninit empties the registry.
    // When the upload fails nothing is stored, so the next call tries again.
    ITexture* texture = findTexture("colortexture");
    if (texture == nullptr)
    {
        // One RGBA4444 pixel with every bit set: opaque white.
        const uint16_t white = 0xFFFF;
        auto* engineTexture = new engine2d::SGTexture2D();
        if (!engineTexture->initWithPixelData(&white, engine2d::kSGTexture2DPixelFormat_RGBA4444, 1,
                                              1, engine2d::SGSize(1.0f, 1.0f)))
        {
            engineTexture->release();
            return nullptr;
        }
        texture = createTexture("colortexture", engineTexture);
        engineTexture->release();
        addTexture(texture, "colortexture");
    }
    return Image::create(texture, Pixmap{0, 0, 1, 1});
}

} // namespace gui
