/*
 * Keeps the table that leads from a class name in a document to the loader that makes its nodes. A
 * library from library() starts empty, while the shared one is filled with the default loaders the
 * first time it is asked for. Registration keeps the first loader of a name, so a custom loader
 * for a default class has to be in the table before registerDefaultLoaders runs, or go in after
 * removeAllLoaders.
 */
#include "extension/sgb/loaders/SGNodeLoaderLibrary.h"

#include "extension/sgb/loaders/SGBFileLoader.h"
#include "extension/sgb/loaders/SGControlButtonLoader.h"
#include "extension/sgb/loaders/SGLabelBMFontLoader.h"
#include "extension/sgb/loaders/SGLabelTTFLoader.h"
#include "extension/sgb/loaders/SGLayerColorLoader.h"
#include "extension/sgb/loaders/SGLayerGradientLoader.h"
#include "extension/sgb/loaders/SGLayerLoader.h"
#include "extension/sgb/loaders/SGMenuItemImageLoader.h"
#include "extension/sgb/loaders/SGMenuLoader.h"
#include "extension/sgb/loaders/SGParticleSystemQuadLoader.h"
#include "extension/sgb/loaders/SGScale9SpriteLoader.h"
#include "extension/sgb/loaders/SGScrollViewLoader.h"
#include "extension/sgb/loaders/SGSpriteLoader.h"

namespace engine2d::extension
{

namespace
{

// The holder is a function-local static, so it is built on the first call, whatever order other
// files' globals are initialised in. It is returned by reference so that creation and purging act
// on the same holder.
Retained<SGNodeLoaderLibrary>& sharedLibrary()
{
    static Retained<SGNodeLoaderLibrary> library;
    return library;
}

} // namespace

SGNodeLoaderLibrary* SGNodeLoaderLibrary::library()
{
    auto* library = new SGNodeLoaderLibrary();
    library->autorelease();
    return library;
}

SGNodeLoaderLibrary* SGNodeLoaderLibrary::sharedLoaderLibrary()
{
    Retained<SGNodeLoaderLibrary>& shared = sharedLibrary();
    if (!shared)
    {
        // Adopting takes over the reference that new returns with, so resetting the holder gives
        // up the library's own reference.
        shared = Retained<SGNodeLoaderLibrary>::adopt(new SGNodeLoaderLibrary());
        shared->registerDefaultLoaders();
    }
    return shared.get();
}

void SGNodeLoaderLibrary::purgeSharedLoaderLibrary()
{
    // Loaders registered on the shared library since its creation go with it; the next one starts
    // from the defaults alone.
    sharedLibrary().reset();
}

void SGNodeLoaderLibrary::registerDefaultLoaders()
{
    registerLoader("SGNode", SGNodeLoader::loader());
    registerLoader("SGLayer", SGLayerLoader::loader());
    registerLoader("SGLayerColor", SGLayerColorLoader::loader());
    registerLoader("SGLayerGradient", SGLayerGradientLoader::loader());
    registerLoader("SGSprite", SGSpriteLoader::loader());
    registerLoader("SGLabelBMFont", SGLabelBMFontLoader::loader());
    registerLoader("SGLabelTTF", SGLabelTTFLoader::loader());
    registerLoader("SGScale9Sprite", SGScale9SpriteLoader::loader());
    registerLoader("SGScrollView", SGScrollViewLoader::loader());
    registerLoader("SGBFile", SGBFileLoader::loader());
    registerLoader("SGMenu", SGMenuLoader::loader());
    registerLoader("SGMenuItemImage", SGMenuItemImageLoader::loader());
    registerLoader("SGControlButton", SGControlButtonLoader::loader());
    registerLoader("SGParticleSystemQuad", SGParticleSystemQuadLoader::loader());
}

void SGNodeLoaderLibrary::registerLoader(const std::string& className, SGNodeLoader* loader)
{
    if (loader != nullptr)
    {
        // emplace leaves an existing entry untouched: registering "SGSprite" a second time keeps
        // the first loader, and the new one's temporary reference is dropped.
        m_loaders.emplace(className, Retained<SGNodeLoader>(loader));
    }
}

SGNodeLoader* SGNodeLoaderLibrary::getLoader(const std::string& className) const
{
    const auto found = m_loaders.find(className);
    return found != m_loaders.end() ? found->second.get() : nullptr;
}

void SGNodeLoaderLibrary::removeAllLoaders()
{
    m_loaders.clear();
}

} // namespace engine2d::extension
