/*
 * Puts the frames read for a bone into the shape the animation needs, and bounds the numbers that
 * come with them. Frames go in one at a time through appendFrame, which can also number them from
 * the bone's running duration. finishFrames is meant to run once per bone after the last frame: it
 * sorts first, because both the skew pass and the closing frame depend on index order.
 */
#include "extension/armature/armature_decoding.h"

#include "core/base/Retained.h"
#include "extension/armature/SGFrameData.h"
#include "extension/armature/SGMovementData.h"
#include "extension/armature/armature_constants.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine2d::extension
{

namespace
{

// Frames are held in a second list of retaining handles, so they outlive the emptying of frameList
// before they are added back in order.
void sortFrames(SGMovementBoneData& movementBone)
{
    std::vector<Retained<SGFrameData>> frames;
    for (unsigned int i = 0; i < movementBone.frameList.count(); ++i)
    {
        frames.emplace_back(movementBone.getFrameData(static_cast<int>(i)));
    }
    const auto byIndex = [](const Retained<SGFrameData>& left, const Retained<SGFrameData>& right)
    { return left->frameID < right->frameID; };
    if (std::is_sorted(frames.begin(), frames.end(), byIndex))
    {
        return;
    }
    std::stable_sort(frames.begin(), frames.end(), byIndex);
    movementBone.frameList.removeAllObjects();
    for (const Retained<SGFrameData>& frame : frames)
    {
        movementBone.addFrameData(frame.get());
    }
}

// Moves earlier by at most one full turn toward later. With 3.0 and -3.0 the difference is -6.0,
// so earlier becomes about -3.28, only 0.28 away.
float continuousSkew(float earlier, float later)
{
    const double difference = static_cast<double>(later) - static_cast<double>(earlier);
    if (difference < -kArmaturePiDouble)
    {
        return static_cast<float>(earlier - kArmatureTwoPiDouble);
    }
    if (difference > kArmaturePiDouble)
    {
        return static_cast<float>(earlier + kArmatureTwoPiDouble);
    }
    return earlier;
}

} // namespace

std::string basePathOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string extensionOf(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? std::string() : path.substr(dot);
}

std::string stripExtension(const std::string& path)
{
    // Without a dot find_last_of gives npos, and substr(0, npos) is the whole path.
    return path.substr(0, path.find_last_of('.'));
}

int clampColor(int value)
{
    return std::clamp(value, 0, 255);
}

// Takes 64 bits so that a caller can add two ints without overflow before the clamp.
int boundFrames(int64_t frames)
{
    return static_cast<int>(
        std::clamp<int64_t>(frames, -kMaxArmatureFrames, kMaxArmatureFrames));
}

int boundZOrder(int64_t zOrder)
{
    return static_cast<int>(
        std::clamp<int64_t>(zOrder, -kMaxArmatureZOrder, kMaxArmatureZOrder));
}

// NaN fails both comparisons and so yields the fallback; the range is tested before the cast,
// which would be undefined outside it.
float finiteFloatOr(double value, float fallback)
{
    const double limit = std::numeric_limits<float>::max();
    return value >= -limit && value <= limit ? static_cast<float>(value) : fallback;
}

void appendFrame(SGMovementBoneData& movementBone, SGFrameData* frame, bool hasRunningIndices)
{
    movementBone.addFrameData(frame);
    if (hasRunningIndices)
    {
        // With a duration of 10 and a frame of 5, the frame starts at 10 and the bone grows to 15.
        frame->frameID = static_cast<int>(movementBone.duration);
        movementBone.duration = static_cast<float>(
            boundFrames(static_cast<int64_t>(frame->frameID) + frame->duration));
    }
    frame->release();
}

void finishFrames(SGMovementBoneData& movementBone, bool makeSkewsContinuous,
                  bool appendClosingFrame)
{
    sortFrames(movementBone);
    const int count = static_cast<int>(movementBone.frameList.count());
    if (makeSkewsContinuous)
    {
        // Runs from the end so that each frame is compared with a neighbour already corrected.
        // Skews 3, -3, 3 become 3, 3.28, 3; a forward pass would move the middle frame after its
        // predecessor had been fitted to it.
        for (int i = count - 1; i > 0; --i)
        {
            SGFrameData* later = movementBone.getFrameData(i);
            SGFrameData* earlier = movementBone.getFrameData(i - 1);
            earlier->skewX = continuousSkew(earlier->skewX, later->skewX);
            earlier->skewY = continuousSkew(earlier->skewY, later->skewY);
        }
    }
    if (appendClosingFrame && count > 0)
    {
        // Copied after the skew pass, so it holds the corrected skews of the last frame.
        auto* closing = new SGFrameData();
        closing->copy(movementBone.getFrameData(count - 1));
        closing->frameID = boundFrames(static_cast<int64_t>(movementBone.duration));
        movementBone.addFrameData(closing);
        closing->release();
    }
}

} // namespace engine2d::extension
