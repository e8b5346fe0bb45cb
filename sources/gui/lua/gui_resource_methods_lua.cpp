#include "gui/lua/gui_methods_lua.h"

#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/graphic/texture/ITexture.h"
#include "gui/image/IImage.h"
#include "gui/image/Skin.h"
#include "gui/lua/gui_method_templates.h"
#include "gui/text/ITextImage.h"

#include "core/textures/SGTexture2D.h"

#include <tolua++.h>

namespace gui_lua
{

namespace
{

using gui::IImage;
using gui::ILabelImage;
using gui::ITextImage;
using gui::ITexture;

// Copies come with one reference for the caller: the handle takes its own, this one goes.
void pushNewCopy(lua_State* L, engine2d::SGObject* copy, const char* className)
{
    pushHandle(L, copy, className);
    if (copy != nullptr)
    {
        copy->release();
    }
}

int textureLoad(lua_State* L)
{
    ITexture* texture = self<ITexture>(L);
    texture->load(checkString(L, 2));
    return 0;
}

int loadSGTexture2D(lua_State* L)
{
    ITexture* texture = self<ITexture>(L);
    tolua_Error error;
    engine2d::SGTexture2D* engineTexture = nullptr;
    if (tolua_isusertype(L, 2, "SGTexture2D", 0, &error))
    {
        engineTexture = static_cast<engine2d::SGTexture2D*>(tolua_tousertype(L, 2, nullptr));
    }
    texture->loadSGTexture2D("", engineTexture);
    return 0;
}

int textureNewClone(lua_State* L)
{
    pushNewCopy(L, self<ITexture>(L)->newClone(), kTextureClass);
    return 1;
}

int loadAnim(lua_State* L)
{
    auto* texture = self<gui::CAnimTexture>(L);
    texture->loadAnim(checkString(L, 2), static_cast<int>(checkInteger(L, 3)));
    return 0;
}

int setStateImage(lua_State* L)
{
    auto* skin = self<gui::Skin>(L);
    IImage* image = optObject<IImage>(L, 2, kImageClass);
    skin->setStateImage(image, static_cast<int>(checkInteger(L, 3)));
    return 0;
}

int getStateImage(lua_State* L)
{
    auto* skin = self<gui::Skin>(L);
    pushHandle(L, skin->getStateImage(static_cast<int>(checkInteger(L, 2))), kImageClass);
    return 1;
}

template <void (IImage::*Setter)(const gui::Color&), gui::Color (*Read)(lua_State*, int)>
int setImageColor(lua_State* L)
{
    IImage* image = self<IImage>(L);
    (image->*Setter)(Read(L, 2));
    return 0;
}

template <void (ITextImage::*Setter)(const gui::Color&), gui::Color (*Read)(lua_State*, int)>
int setTextColor(lua_State* L)
{
    ITextImage* image = self<ITextImage>(L);
    (image->*Setter)(Read(L, 2));
    return 0;
}

int setBlock(lua_State* L)
{
    IImage* image = self<IImage>(L);
    gui::Block block;
    block.x = static_cast<float>(checkInteger(L, 2));
    block.y = static_cast<float>(checkInteger(L, 3));
    block.width = static_cast<float>(checkInteger(L, 4));
    block.height = static_cast<float>(checkInteger(L, 5));
    image->setBlock(block);
    return 0;
}

int getBlock(lua_State* L)
{
    const gui::Block& block = self<IImage>(L)->getBlock();
    lua_pushinteger(L, static_cast<lua_Integer>(block.x));
    lua_pushinteger(L, static_cast<lua_Integer>(block.y));
    lua_pushinteger(L, static_cast<lua_Integer>(block.width));
    lua_pushinteger(L, static_cast<lua_Integer>(block.height));
    return 4;
}

int imageNewClone(lua_State* L)
{
    pushNewCopy(L, self<IImage>(L)->newClone(), kImageClass);
    return 1;
}

int setText(lua_State* L)
{
    ITextImage* image = self<ITextImage>(L);
    image->setText(checkString(L, 2));
    return 0;
}

int setFontSize(lua_State* L)
{
    ITextImage* image = self<ITextImage>(L);
    image->setFontSize(static_cast<int>(checkInteger(L, 2)), optFlag(L, 3));
    return 0;
}

int setPadding(lua_State* L)
{
    ILabelImage* image = self<ILabelImage>(L);
    image->setPadding(static_cast<float>(optInteger(L, 2, 0)),
                      static_cast<float>(optInteger(L, 3, 0)),
                      static_cast<float>(optInteger(L, 4, 0)),
                      static_cast<float>(optInteger(L, 5, 0)), optFlag(L, 6));
    return 0;
}

int setHAlign(lua_State* L)
{
    ILabelImage* image = self<ILabelImage>(L);
    image->setHAlign(static_cast<int>(checkInteger(L, 2)));
    return 0;
}

int setVAlign(lua_State* L)
{
    ILabelImage* image = self<ILabelImage>(L);
    image->setVAlign(static_cast<int>(checkInteger(L, 2)));
    return 0;
}

} // namespace

const luaL_Reg kTextureMethods[] = {
    {"load", textureLoad},
    {"loadSGTexture2D", loadSGTexture2D},
    {"getLayer", getIntegerMethod<&ITexture::getLayer>},
    {"setLayer", setIntegerMethod<&ITexture::setLayer>},
    {"getWidth", getIntegerMethod<&ITexture::getWidth>},
    {"getHeight", getIntegerMethod<&ITexture::getHeight>},
    {"newClone", textureNewClone},
    {"setFixed", setBooleanMethod<&ITexture::setFixed>},
    {"getFixed", getBooleanMethod<&ITexture::getFixed>},
    {"isValid", getBooleanMethod<&ITexture::isValid>},
    {"loadAnim", loadAnim},
    {"getCount", getNumberMethod<&gui::CAnimTexture::getCount>},
    {"setCurIdx", setIntegerMethod<&gui::CAnimTexture::setCurIdx>},
    {nullptr, nullptr},
};

const luaL_Reg kSkinMethods[] = {
    {"setStateImage", setStateImage},
    {"getStateImage", getStateImage},
    {nullptr, nullptr},
};

const luaL_Reg kImageMethods[] = {
    {"setTexture", setObjectMethod<&IImage::setTexture>},
    {"getTexture", getObjectMethod<&IImage::getTexture, kTextureClass>},
    {"setColor", setImageColor<&IImage::setColor, checkColorFractions>},
    {"setColorB", setImageColor<&IImage::setColor, checkColorBytes>},
    {"flipX", callMethod<&IImage::flipX>},
    {"flipY", callMethod<&IImage::flipY>},
    {"setBlock", setBlock},
    {"getBlock", getBlock},
    {"newClone", imageNewClone},
    {nullptr, nullptr},
};

const luaL_Reg kTextImageMethods[] = {
    {"setText", setText},
    {"setColor2", setTextColor<&ITextImage::setColor2, checkColorFractions>},
    {"setColor2B", setTextColor<&ITextImage::setColor2, checkColorBytes>},
    {"setEffectColor", setTextColor<&ITextImage::setEffectColor, checkColorFractions>},
    {"setEffectColorB", setTextColor<&ITextImage::setEffectColor, checkColorBytes>},
    {"setFontSize", setFontSize},
    {"setOutline", setBooleanMethod<&ITextImage::setOutline>},
    {nullptr, nullptr},
};

const luaL_Reg kLabelImageMethods[] = {
    {"setHAlign", setHAlign},
    {"setVAlign", setVAlign},
    {"setPadding", setPadding},
    {nullptr, nullptr},
};

} // namespace gui_lua
