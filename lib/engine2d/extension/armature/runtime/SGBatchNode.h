#pragma once

#include "core/node/SGNode.h"
#include "extension/armature/runtime/TextureAtlasMap.h"

namespace engine2d
{
class SGTexture2D;
class SGTextureAtlas;
} // namespace engine2d

namespace engine2d::extension
{

// A node whose armature children share texture atlases, so the skins of many armatures using
// one texture are drawn with few draw calls.
class SGBatchNode : public SGNode
{
public:
    SGBatchNode() = default;

    // Autoreleased; null on failure.
    static SGBatchNode* create();
    bool init() override;

    void addChild(SGNode* child) override;
    void addChild(SGNode* child, int zOrder) override;
    void addChild(SGNode* child, int zOrder, int tag) override;
    void removeChild(SGNode* child, bool cleanup) override;
    using SGNode::removeChild;
    void draw() override;
    void visit() override;

    // The shared atlas for the texture, made with room for 4 quads on first use.
    virtual SGTextureAtlas* getTexureAtlasWithTexture(SGTexture2D* texture);

private:
    void flushAtlas();
    void applyDrawSetup();

    SGTextureAtlas* m_atlas = nullptr;
    TextureAtlasMap m_atlases;
};

} // namespace engine2d::extension
