#pragma once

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
