#pragma once

#include <string>

namespace engine2d
{
class SGNode;
}

namespace gui
{

class IFontCache;
class IShader;
class ITexture;
class UIView;

// The UI library's registry: default shaders, the font and its caches, named textures and
// named views.
class IManager
{
public:
    virtual ~IManager() = default;

    virtual void init(const std::string& fontPath) = 0;
    virtual void uninit() = 0;
    // Null before init.
    virtual IShader* getWidgetShader() const = 0;
    virtual IShader* getFontShader() const = 0;
    // The cache for text of the font size; null before init.
    virtual IFontCache* getFontCache(int fontSize) const = 0;
    // Takes ownership of the view unless the name has one already.
    virtual void addView(UIView* view, const std::string& name) = 0;
    virtual UIView* findView(const std::string& name) const = 0;
    virtual void showView(const std::string& name, engine2d::SGNode* parent) = 0;
    virtual void hideView(const std::string& name) = 0;
    virtual void addTexture(ITexture* texture, const std::string& name) = 0;
    virtual ITexture* findTexture(const std::string& name) const = 0;
    virtual int getFontCacheCount(int row) const = 0;
};

} // namespace gui
