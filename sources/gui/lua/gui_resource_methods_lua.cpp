/*
 * Connects textures, skins, images, text images and label images to the scripts. A call reads its
 * receiver and arguments through GuiArgs, passes them to the C++ object and pushes what comes
 * back. Objects travel as handles: a getter's result is just wrapped, while a fresh clone goes
 * through pushNewCopy, which also settles the reference the caller was given. The tables at the
 * end join script names to these functions or to GuiMethods templates.
 */
#include "gui/lua/gui_methods_lua.h"

#include "gui/graphic/texture/CAnimTexture.h"
#include "gui/graphic/texture/ITexture.h"
#include "gui/image/IImage.h"
#include "gui/image/Skin.h"
#include "gui/lua/GuiArgs.h"
#include "gui/lua/gui_class_names.h"
#include "gui/text/ITextImage.h"

#include "core/textures/SGTexture2D.h"
#include "scripting/lua/kit/ownership.h"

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
    // The push has to come before the release. A clone arrives with one reference, the handle
    // makes it two and the release brings it back to one; released first, it would drop to zero
    // while the handle still needed it.
    engine2d::pushHandle(L, copy, className);
    // A null copy is still passed to pushHandle; only the release is skipped.
    if (copy != nullptr)
    {
        copy->release();
    }
}

int textureLoad(lua_State* L)
{
    const GuiArgs args(L);
    ITexture* texture = args.self<ITexture>();
    texture->load(args.string(2));
    return 0;
}

int loadSGTexture2D(lua_State* L)
{
    const GuiArgs args(L);
    ITexture* texture = args.self<ITexture>();
    texture->loadSGTexture2D("", args.engineObject<engine2d::SGTexture2D>(2, "SGTexture2D"));
    return 0;
}

int textureNewClone(lua_State* L)
{
    const GuiArgs args(L);
    pushNewCopy(L, args.self<ITexture>()->newClone(), kTextureClass);
    return 1;
}

int loadAnim(lua_State* L)
{
    const GuiArgs args(L);
    auto* texture = args.self<gui::CAnimTexture>();
    texture->loadAnim(args.string(2), static_cast<int>(args.integer(3)));
    return 0;
}

int setStateImage(lua_State* L)
{
    const GuiArgs args(L);
    auto* skin = args.self<gui::Skin>();
    IImage* image = args.handle<IImage>(2, kImageClass, true);
    skin->setStateImage(image, static_cast<int>(args.integer(3)));
    return 0;
}

int getStateImage(lua_State* L)
{
    const GuiArgs args(L);
    auto* skin = args.self<gui::Skin>();
    // The image is pushed with no release, unlike a clone: getStateImage is not treated as giving
    // the caller a reference.
    engine2d::pushHandle(L, skin->getStateImage(static_cast<int>(args.integer(2))), kImageClass);
    return 1;
}

// The setter with the colour from argument 2 on, read as fractions or as bytes.
template <auto Setter, gui::Color (GuiArgs::*Read)(int) const> int setColor(lua_State* L)
{
    const GuiArgs args(L);
    // The receiver's class is taken from the type of Setter, so one template serves
    // IImage::setColor as well as ITextImage::setColor2 and setEffectColor. Read picks how the
    // arguments become a gui::Color.
    auto* image = args.self<typename engine2d::MemberTraits<decltype(Setter)>::Class>();
    (image->*Setter)((args.*Read)(2));
    return 0;
}

int setBlock(lua_State* L)
{
    const GuiArgs args(L);
    IImage* image = args.self<IImage>();
    // The block is filled completely before the image sees it, so the image is changed in one call
    // with a whole rectangle.
    gui::Block block;
    block.x = static_cast<float>(args.integer(2));
    block.y = static_cast<float>(args.integer(3));
    block.width = static_cast<float>(args.integer(4));
    block.height = static_cast<float>(args.integer(5));
    image->setBlock(block);
    return 0;
}

int getBlock(lua_State* L)
{
    const GuiArgs args(L);
    const gui::Block& block = args.self<IImage>()->getBlock();
    // The casts drop the fraction towards zero, so a width of 10.75 reaches the script as 10. The
    // order matches setBlock's arguments, which lets a script pass the four results straight back.
    lua_pushinteger(L, static_cast<lua_Integer>(block.x));
    lua_pushinteger(L, static_cast<lua_Integer>(block.y));
    lua_pushinteger(L, static_cast<lua_Integer>(block.width));
    lua_pushinteger(L, static_cast<lua_Integer>(block.height));
    return 4;
}

int imageNewClone(lua_State* L)
{
    const GuiArgs args(L);
    pushNewCopy(L, args.self<IImage>()->newClone(), kImageClass);
    return 1;
}

int setText(lua_State* L)
{
    const GuiArgs args(L);
    ITextImage* image = args.self<ITextImage>();
    image->setText(args.string(2));
    return 0;
}

int setFontSize(lua_State* L)
{
    const GuiArgs args(L);
    ITextImage* image = args.self<ITextImage>();
    image->setFontSize(static_cast<int>(args.integer(2)), args.flag(3, true));
    return 0;
}

int setPadding(lua_State* L)
{
    const GuiArgs args(L);
    ILabelImage* image = args.self<ILabelImage>();
    // A side left out counts as 0 and does not keep its earlier value: setPadding(4) sends 4, 0,
    // 0, 0.
    image->setPadding(static_cast<float>(args.optInteger(2, 0)),
                      static_cast<float>(args.optInteger(3, 0)),
                      static_cast<float>(args.optInteger(4, 0)),
                      static_cast<float>(args.optInteger(5, 0)), args.flag(6, true));
    return 0;
}

int setHAlign(lua_State* L)
{
    const GuiArgs args(L);
    ILabelImage* image = args.self<ILabelImage>();
    image->setHAlign(static_cast<int>(args.integer(2)));
    return 0;
}

int setVAlign(lua_State* L)
{
    const GuiArgs args(L);
    ILabelImage* image = args.self<ILabelImage>();
    image->setVAlign(static_cast<int>(args.integer(2)));
    return 0;
}

} // namespace

// One table serves both kinds of texture: loadAnim, getCount and setCurIdx ask for a CAnimTexture,
// the rest for an ITexture.
const engine2d::ScriptFunction kTextureMethodList[] = {
    {"load", textureLoad},
    {"loadSGTexture2D", loadSGTexture2D},
    {"getLayer", GuiMethods::getInteger<&ITexture::getLayer>},
    {"setLayer", GuiMethods::setInteger<&ITexture::setLayer>},
    {"getWidth", GuiMethods::getInteger<&ITexture::getWidth>},
    {"getHeight", GuiMethods::getInteger<&ITexture::getHeight>},
    {"newClone", textureNewClone},
    {"setFixed", GuiMethods::setBoolean<&ITexture::setFixed>},
    {"getFixed", GuiMethods::getBoolean<&ITexture::getFixed>},
    {"isValid", GuiMethods::getBoolean<&ITexture::isValid>},
    {"loadAnim", loadAnim},
    {"getCount", GuiMethods::getNumber<&gui::CAnimTexture::getCount>},
    {"setCurIdx", GuiMethods::setInteger<&gui::CAnimTexture::setCurIdx>},
};
// The array has a name of its own, so it lives as long as the program, whatever ScriptFunctions
// keeps of it.
const engine2d::ScriptFunctions kTextureMethods = kTextureMethodList;

const engine2d::ScriptFunction kSkinMethodList[] = {
    {"setStateImage", setStateImage},
    {"getStateImage", getStateImage},
};
const engine2d::ScriptFunctions kSkinMethods = kSkinMethodList;

// setColor and setColorB end in the same IImage::setColor and differ just in reading fractions or
// bytes, so a script must pick the one that fits its numbers.
const engine2d::ScriptFunction kImageMethodList[] = {
    {"setTexture", GuiMethods::setObject<&IImage::setTexture>},
    {"getTexture", GuiMethods::getObject<&IImage::getTexture, kTextureClass>},
    {"setColor", setColor<&IImage::setColor, &GuiArgs::colorFractions>},
    {"setColorB", setColor<&IImage::setColor, &GuiArgs::colorBytes>},
    {"flipX", GuiMethods::call<&IImage::flipX>},
    {"flipY", GuiMethods::call<&IImage::flipY>},
    {"setBlock", setBlock},
    {"getBlock", getBlock},
    {"newClone", imageNewClone},
};
const engine2d::ScriptFunctions kImageMethods = kImageMethodList;

const engine2d::ScriptFunction kTextImageMethodList[] = {
    {"setText", setText},
    {"setColor2", setColor<&ITextImage::setColor2, &GuiArgs::colorFractions>},
    {"setColor2B", setColor<&ITextImage::setColor2, &GuiArgs::colorBytes>},
    {"setEffectColor", setColor<&ITextImage::setEffectColor, &GuiArgs::colorFractions>},
    {"setEffectColorB", setColor<&ITextImage::setEffectColor, &GuiArgs::colorBytes>},
    {"setFontSize", setFontSize},
    {"setOutline", GuiMethods::setBoolean<&ITextImage::setOutline>},
};
const engine2d::ScriptFunctions kTextImageMethods = kTextImageMethodList;

const engine2d::ScriptFunction kLabelImageMethodList[] = {
    {"setHAlign", setHAlign},
    {"setVAlign", setVAlign},
    {"setPadding", setPadding},
};
const engine2d::ScriptFunctions kLabelImageMethods = kLabelImageMethodList;

} // namespace gui_lua
