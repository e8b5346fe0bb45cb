#pragma once

#include "core/base/Retained.h"
#include "gui/manager/IManager.h"
#include "gui/manager/ui_settings.h"

#include <functional>
#include <list>
#include <map>

namespace gui
{

class Font;
class FontCache;
class FontShader;
class Image;
class WidgetShader;

// The one UI manager of the process. init makes the default shaders and the font (a face of the
// engine's text renderer); the font cache of each row of the font-cache table, as it was at
// init, is made at its first use. uninit takes them all down again.
// Texture and view registries work at any time. Main thread only.
class UIManager : public IManager
{
public:
    using ViewFactory = std::function<UIView*()>;

    static UIManager* sharedManager();

    ~UIManager() override;

    // Initialised again: re-reads the font when its path changed and resets every cache made
    // so far to the current table.
    void init(const std::string& fontPath) override;
    void uninit() override;
    IShader* getWidgetShader() const override;
    IShader* getFontShader() const override;
    // The first cache whose scaled size is at least fontSize. Sizes past the last row get
    // caches of their own, made on first use. Every cache's cells hold its sizes' glyphs whole.
    IFontCache* getFontCache(int fontSize) const override;
    void addView(UIView* view, const std::string& name) override;
    UIView* findView(const std::string& name) const override;
    // Creates the view from its factory when it is not registered, gives it its node on the
    // first show and adds the node to parent.
    void showView(const std::string& name, engine2d::SGNode* parent) override;
    void hideView(const std::string& name) override;
    // Retains the texture before releasing the one stored under the name; null changes
    // nothing.
    void addTexture(ITexture* texture, const std::string& name) override;
    ITexture* findTexture(const std::string& name) const override;
    int getFontCacheCount(int row) const override;

    bool isInitialised() const
    {
        return m_isInitialised;
    }
    // The row's cache, made now when the row has not been used; null before init.
    FontCache* getFontCacheOfRow(int row) const;

    // The factory showView uses for a view that is not registered.
    void setViewFactory(const std::string& name, ViewFactory factory);

    // An autoreleased image of the shared 1 × 1 white texture "colortexture".
    Image* createColorImage();

private:
    UIManager() = default;
    FontCache* _rowFontCache(int row) const;
    FontCache* _largeFontCache(int fontSize) const;
    FontCache* _makeFontCache(int cellSize, int width, int height) const;
    void _releaseLargeFontCaches();

    WidgetShader* m_widgetShader = nullptr;
    FontShader* m_fontShader = nullptr;
    Font* m_font = nullptr;
    // Null until the row's first use.
    mutable FontCache* m_fontCaches[kFontCacheRows] = {};
    FontCacheRow m_rowsAtInit[kFontCacheRows] = {};
    // Caches for sizes past the last row, by the largest size each serves.
    mutable std::map<int, FontCache*> m_largeFontCaches;
    std::map<std::string, UIView*> m_views;
    std::list<UIView*> m_shownViews;
    bool m_isInitialised = false;
    std::map<std::string, engine2d::Retained<ITexture>> m_textures;
    std::map<std::string, ViewFactory> m_viewFactories;
};

} // namespace gui
