#pragma once

#include "core/base/Retained.h"
#include "core/base/SGDictionary.h"

namespace engine2d
{
class SGTexture2D;
class SGTextureAtlas;
} // namespace engine2d

namespace engine2d::extension
{

// The texture atlases an armature or a batch node draws its skins into, one per texture,
// keyed by the texture's GL name. Owns the atlases.
class TextureAtlasMap
{
public:
    // The atlas for the texture, made with room for 4 quads on first use and kept by the map;
    // null for a null texture.
    SGTextureAtlas* atlasFor(SGTexture2D* texture);

    // Drops every atlas.
    void clear();

private:
    Retained<SGDictionary> m_atlases = Retained<SGDictionary>::adopt(new SGDictionary());
};

} // namespace engine2d::extension
