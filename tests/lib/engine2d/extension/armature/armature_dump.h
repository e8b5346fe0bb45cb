/*
 * Turns the armature, animation and texture data held by a manager into text, so that two loads
 * can be compared as strings. The static entry point walks the three dictionaries in a fixed order
 * and hands each element to a private writer, which appends its lines to one shared string. Poses
 * go through a single formatter, used for bones, skins and key frames alike. The formatter is
 * public, so a pose can also be printed without a manager. Nothing is sorted, so the order of the
 * lines is the order of the containers.
 */
#pragma once

#include "core/base/SGDictionary.h"
#include "extension/armature/SGArmatureData.h"
#include "extension/armature/SGArmatureDataManager.h"
#include "extension/armature/SGDisplayData.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/SGTextureData.h"

#include <cstdio>
#include <string>

namespace engine2d::test
{

// Every field of the data a manager holds, one record per line, floats to nine digits: two
// loads compare equal exactly when their dumps do.
class ArmatureDump
{
public:
    // Builds a temporary dump, lets the three loops fill its text and returns that text. The
    // string owns its characters, so it stays valid after the manager and its data are purged.
    static std::string of(extension::SGArmatureDataManager* manager)
    {
        ArmatureDump dump;
        for (const SGDictElement& element : *manager->getArmatureDatas())
        {
            // The dictionary hands out plain objects. The static cast checks nothing at run time,
            // so each loop must name the type its own dictionary holds.
            dump.armature(*static_cast<extension::SGArmatureData*>(element.getObject()));
        }
        for (const SGDictElement& element : *manager->getAnimationDatas())
        {
            dump.animation(*static_cast<extension::SGAnimationData*>(element.getObject()));
        }
        for (const SGDictElement& element : *manager->getTextureDatas())
        {
            dump.texture(*static_cast<extension::SGTextureData*>(element.getObject()));
        }
        return dump.m_text;
    }

    static std::string pose(const extension::SGBaseData& data)
    {
        // Nine significant digits are enough to tell any two different floats apart: 0.1f prints
        // as 0.100000001. Flags are written as 1 or 0, and the result has no line end, so callers
        // can put it inside a longer line.
        return format("pose %.9g %.9g k %.9g %.9g c %.9g %.9g z %d turns %.9g color %d %d %d %d %d",
                      data.x, data.y, data.skewX, data.skewY, data.scaleX, data.scaleY, data.zOrder,
                      data.tweenRotate, data.isUseColorInfo ? 1 : 0, data.a, data.r, data.g,
                      data.b);
    }

private:
    // Formats one piece of text with printf rules. The arguments pass through C varargs, so
    // strings must come in as c_str() and each type must match its pattern.
    template <typename... Args> static std::string format(const char* pattern, Args... args)
    {
        char buffer[512];
        // snprintf stops at the buffer size and always ends the text with a null, so one piece
        // holds at most 511 characters. Texts of open length, such as easing parameters and
        // contour vertices, are therefore appended piece by piece.
        std::snprintf(buffer, sizeof buffer, pattern, args...);
        return buffer;
    }

    void line(const std::string& text)
    {
        m_text += text + "\n";
    }

    void armature(const extension::SGArmatureData& data)
    {
        line(format("armature %s version %.9g", data.name.c_str(), data.dataVersion));
        for (const SGDictElement& element : data.boneDataDic)
        {
            const auto& bone = *static_cast<extension::SGBoneData*>(element.getObject());
            line(format(" bone %s parent %s ", bone.name.c_str(), bone.parentName.c_str()) +
                 pose(bone));
            for (unsigned int i = 0; i < bone.displayDataList.count(); ++i)
            {
                const auto* display = bone.getDisplayData(i);
                std::string text =
                    format("  display %d %s", display->displayType, display->displayName.c_str());
                // Only sprite displays carry a skin pose. The dynamic cast yields null for the
                // other kinds, whose line then ends after type and name.
                if (const auto* sprite =
                        dynamic_cast<const extension::SGSpriteDisplayData*>(display))
                {
                    text += " skin " + pose(sprite->skinData);
                }
                line(text);
            }
        }
    }

    void animation(const extension::SGAnimationData& data)
    {
        line("animation " + data.name);
        // Follows the list of names, not a dictionary, so the order of the movements is part of
        // the comparison. Each listed name must resolve, because the result is dereferenced at
        // once.
        for (const std::string& name : data.movementNames)
        {
            const extension::SGMovementData& movement = *data.getMovement(name);
            line(format(" movement %s dr %d sc %.9g to %d tw %d lp %d twE %d", name.c_str(),
                        movement.duration, movement.scale, movement.durationTo,
                        movement.durationTween, movement.loop ? 1 : 0, movement.tweenEasing));
            for (const SGDictElement& element : movement.movBoneDataDic)
            {
                const auto& bone =
                    *static_cast<extension::SGMovementBoneData*>(element.getObject());
                line(format("  bone %s delay %.9g scale %.9g duration %.9g", bone.name.c_str(),
                            bone.delay, bone.scale, bone.duration));
                for (unsigned int i = 0; i < bone.frameList.count(); ++i)
                {
                    frame(*bone.getFrameData(static_cast<int>(i)));
                }
            }
        }
    }

    void frame(const extension::SGFrameData& data)
    {
        std::string text =
            format("   frame %d dr %d twE %d dI %d tween %d blend %u %u evt '%s' ", data.frameID,
                   data.duration, data.tweenEasing, data.displayIndex, data.isTween ? 1 : 0,
                   data.blendFunc.src, data.blendFunc.dst, data.strEvent.c_str()) +
            pose(data) + format(" params %d:", data.easingParamNumber);
        // The count is printed before the values and also bounds this loop, so a frame without
        // parameters ends in "params 0:" and reads none.
        for (int i = 0; i < data.easingParamNumber; ++i)
        {
            text += format(" %.9g", data.easingParams[i]);
        }
        line(text);
    }

    void texture(const extension::SGTextureData& data)
    {
        line(format("texture %s %.9g x %.9g pivot %.9g %.9g", data.name.c_str(), data.width,
                    data.height, data.pivotX, data.pivotY));
        // Each contour gets its own line, so six vertices in one contour and three in each of two
        // give different dumps.
        for (unsigned int i = 0; i < data.contourDataList.count(); ++i)
        {
            std::string text = " contour";
            const auto& vertices = data.getContourData(i)->vertexList;
            for (unsigned int v = 0; v < vertices.count(); ++v)
            {
                const auto* vertex =
                    static_cast<const extension::SGContourVertex2*>(vertices.objectAtIndex(v));
                text += format(" (%.9g, %.9g)", vertex->x, vertex->y);
            }
            line(text);
        }
    }

    // The text gathered so far; every writer appends here through line().
    std::string m_text;
};

} // namespace engine2d::test
