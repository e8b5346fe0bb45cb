#pragma once

#include "core/base/SGObject.h"
#include "core/base/sg_color.h"
#include "effects/controls/CKeyFrameControl.h"

#include <cstdint>
#include <string>

namespace QKXML
{
class CXmlNode;
}

namespace qkfx
{

// Kinds of child effects.
enum ChildKind : uint8_t
{
    kChildPicture = 1,
    kChildPuppet = 2,
    kChildAudio = 3,
};

// What every child of an effect file has: its layer, the file it plays and its key-frame
// controls. Owned by its effect description.
class CChildEffectData : public engine2d::SGObject
{
public:
    explicit CChildEffectData(uint8_t kind) : kind(kind)
    {
    }
    // Reads the child element; always true.
    virtual bool LoadData(const QKXML::CXmlNode& element) = 0;

    int32_t loop = -1;
    int32_t layer = 0;
    std::string file;
    ControlList controls;
    uint8_t kind;

protected:
    void readLayer(const QKXML::CXmlNode& element);
    // The file attribute, empty when absent.
    void readFile(const QKXML::CXmlNode& element, const char* attribute);
};

// A picture animation ("picani").
class CPicEffectData : public CChildEffectData
{
public:
    CPicEffectData() : CChildEffectData(kChildPicture)
    {
    }
    bool LoadData(const QKXML::CXmlNode& element) override;

    int32_t playMode = 0;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    int32_t firstPicture = 0;
    int32_t lastPicture = 0;
    int32_t alphaBlend = 0;
    float playTime = 0.0f;
    float frameRate = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    engine2d::sgColor3B color;
};

// A nested effect file ("effect").
class CPuppetData : public CChildEffectData
{
public:
    CPuppetData() : CChildEffectData(kChildPuppet)
    {
    }
    bool LoadData(const QKXML::CXmlNode& element) override;

    int32_t playMode = 0;
    float playTime = 0.0f;
    int32_t startFrame = 0;
    int32_t endFrame = 0;
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    engine2d::sgColor3B color;
};

// A sound ("sound"), played once as a sound effect.
class CAudioData : public CChildEffectData
{
public:
    CAudioData() : CChildEffectData(kChildAudio)
    {
    }
    bool LoadData(const QKXML::CXmlNode& element) override;

    int32_t startFrame = 0;
    int32_t endFrame = 0;
};

// The colour of a "color" attribute (decimal 0xRRGGBB; white when absent).
engine2d::sgColor3B readColor(const QKXML::CXmlNode& element);

} // namespace qkfx
