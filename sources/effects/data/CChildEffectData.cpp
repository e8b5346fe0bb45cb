/*
 * Reads the attributes of picture, nested effect and sound elements into their descriptions, using
 * defaults for what is absent. The shared helpers handle layer, file and colour. Pictures and
 * nested effects then load their key-frame controls, which need the start frame, so that attribute
 * must be read before parseControls.
 */
#include "effects/data/CChildEffectData.h"

#include "effects/xml/CXmlNode.h"

namespace qkfx
{

engine2d::sgColor3B readColor(const QKXML::CXmlNode& element)
{
    // Bits above the low 24 are ignored: 16711680 is 0xFF0000 and gives red 255, green 0, blue 0,
    // while the default gives 255 for all three.
    const uint32_t value = element.getUInt("color", 0xFFFFFFFFu);
    engine2d::sgColor3B colour;
    colour.r = static_cast<uint8_t>((value >> 16) & 0xFFu);
    colour.g = static_cast<uint8_t>((value >> 8) & 0xFFu);
    colour.b = static_cast<uint8_t>(value & 0xFFu);
    return colour;
}

void CChildEffectData::readLayer(const QKXML::CXmlNode& element)
{
    const int32_t value = element.getInt("layer", 0);
    // Negative layers become 0, so -3 is stored as 0.
    layer = value < 0 ? 0 : value;
}

void CChildEffectData::readFile(const QKXML::CXmlNode& element, const char* attribute)
{
    file.clear();
    element.getString(attribute, file);
}

bool CPicEffectData::LoadData(const QKXML::CXmlNode& element)
{
    startFrame = element.getInt("start_frame", 0);
    endFrame = element.getInt("end_frame", 0);
    readLayer(element);
    readFile(element, "file");
    frameRate = element.getFloat("fps", 0.0f);
    x = element.getFloat("x", 0.0f);
    // Vertical offsets change sign here just as position keys do, keeping both in the same
    // direction.
    y = -element.getFloat("y", 0.0f);
    lastPicture = element.getInt("end", 0);
    firstPicture = element.getInt("start", 0);
    alphaBlend = element.getInt("alpha_blend", 0);
    color = readColor(element);
    playMode = element.getInt("play_mode", 0);
    loop = element.getInt("loop", 0);
    playTime = element.getFloat("play_time", 0.0f);
    // With a start frame of 30, a key written at 15 is stored at 45, or 1.5 seconds.
    parseControls(controls, element, startFrame);
    return true;
}

bool CPuppetData::LoadData(const QKXML::CXmlNode& element)
{
    startFrame = element.getInt("start_frame", 0);
    endFrame = element.getInt("end_frame", 0);
    readLayer(element);
    readFile(element, "efct_file");
    offsetX = element.getFloat("rel_x", 0.0f);
    offsetY = -element.getFloat("rel_y", 0.0f);
    color = readColor(element);
    playMode = element.getInt("play_mode", 0);
    loop = element.getInt("loop_num", 0);
    // The default play time is very large here, whereas a picture's is 0.
    playTime = element.getFloat("play_time", 9999900.0f);
    parseControls(controls, element, startFrame);
    return true;
}

// No controls are parsed for a sound, so its list stays empty.
bool CAudioData::LoadData(const QKXML::CXmlNode& element)
{
    startFrame = element.getInt("start_frame", 0);
    endFrame = element.getInt("end_frame", 0);
    readLayer(element);
    readFile(element, "file");
    loop = element.getInt("loop", 0);
    return true;
}

} // namespace qkfx
