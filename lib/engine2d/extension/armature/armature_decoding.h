#pragma once

#include <cstdint>
#include <limits>
#include <string>

namespace engine2d::extension
{

class SGFrameData;
class SGMovementBoneData;

// Steps every armature format shares.

// Versions of the editor's exported files at which the format changed.
inline constexpr float kVersionFrameIndices = 0.3f;
inline constexpr float kVersionContinuousSkews = 1.0f;
inline constexpr float kVersionColorMember = 1.1f;
inline constexpr float kVersionEngineCoordinates = 2.0f;

// The path up to and including its last "/"; empty when there is none.
std::string basePathOf(const std::string& path);
// The path from its last "." to the end; empty when there is none.
std::string extensionOf(const std::string& path);
// The path without everything from its last "."; the whole path when it has none.
std::string stripExtension(const std::string& path);

// A colour channel read from a file, clamped to a byte.
int clampColor(int value);

// Numbers read from a file are held where the runtime's arithmetic on them stays defined.
// Frame indices and durations stay within 2^24 frames either way (some 77 hours), exact as
// floats, so their sums, differences and products with the tweens' percentages stay ints.
inline constexpr int kMaxArmatureFrames = 1 << 24;
// Z orders stay within half the int range, so a bone's z plus its key frame's z is an int.
inline constexpr int kMaxArmatureZOrder = std::numeric_limits<int>::max() / 2;

int boundFrames(int64_t frames);
int boundZOrder(int64_t zOrder);
// The number when it is finite and within the float range; else the fallback.
float finiteFloatOr(double value, float fallback);

// Appends the frame, taking over the decoder's reference. With running indices (files below
// version 0.3) the frame starts where the bone's frames end so far and lengthens the bone.
void appendFrame(SGMovementBoneData& movementBone, SGFrameData* frame, bool hasRunningIndices);

// Puts the frames in frame-index order (keeping the file order of equal indices), since the
// tweens walk them as ascending segments; then, when asked, makes the skews continuous (no
// jump of more than π between neighbours) and appends a closing frame that copies the last
// one at the bone's duration.
void finishFrames(SGMovementBoneData& movementBone, bool makeSkewsContinuous,
                  bool appendClosingFrame);

} // namespace engine2d::extension
