/*
 * Finds or creates the atlas for a texture, so that requests for one texture share one atlas.
 */
#include "extension/armature/runtime/TextureAtlasMap.h"

#include "core/textures/SGTexture2D.h"
#include "core/textures/SGTextureAtlas.h"

namespace engine2d::extension
{

namespace
{
constexpr unsigned int kInitialAtlasCapacity = 4;
} // namespace

SGTextureAtlas* TextureAtlasMap::atlasFor(SGTexture2D* texture)
{
    if (texture == nullptr)
    {
        return nullptr;
    }
    const int key = static_cast<int>(texture->getName());
    auto* atlas = static_cast<SGTextureAtlas*>(m_atlases->objectForKey(key));
    if (atlas == nullptr)
    {
        atlas = SGTextureAtlas::createWithTexture(texture, kInitialAtlasCapacity);
        // Storing it lets the next request for this texture find the same atlas.
        m_atlases->setObject(atlas, key);
    }
    return atlas;
}

void TextureAtlasMap::clear()
{
    // The old dictionary's references go with it, so atlas pointers obtained earlier must not be
    // relied on afterwards.
    m_atlases = Retained<SGDictionary>::adopt(new SGDictionary());
}

} // namespace engine2d::extension
