#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "extension/sgb/loaders/SGNodeLoader.h"

#include <map>
#include <string>

namespace engine2d::extension
{

// The node loaders of a document reader by class name; each loader is retained.
class SGNodeLoaderLibrary : public SGObject
{
public:
    // A new autoreleased library with no loaders.
    static SGNodeLoaderLibrary* library();

    // The process-wide library with the default loaders, created on first use.
    static SGNodeLoaderLibrary* sharedLoaderLibrary();
    // Releases the shared library; the next sharedLoaderLibrary builds a new one.
    static void purgeSharedLoaderLibrary();

    // Registers the loaders of the fourteen classes documents name: "SGNode", "SGLayer",
    // "SGLayerColor", "SGLayerGradient", "SGSprite", "SGLabelBMFont", "SGLabelTTF",
    // "SGScale9Sprite", "SGScrollView", "SGBFile", "SGMenu", "SGMenuItemImage",
    // "SGControlButton" and "SGParticleSystemQuad".
    void registerDefaultLoaders();

    // A name already registered keeps its first loader; a null loader is ignored.
    void registerLoader(const std::string& className, SGNodeLoader* loader);

    // Null when the class is not registered.
    SGNodeLoader* getLoader(const std::string& className) const;

    void removeAllLoaders();

private:
    SGNodeLoaderLibrary() = default;

    std::map<std::string, Retained<SGNodeLoader>> m_loaders;
};

} // namespace engine2d::extension
