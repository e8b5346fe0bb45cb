#pragma once

#include <rapidjson/document.h>

#include <utility>
#include <vector>

namespace studio::timeline
{

class Frame;

// Makes a new autoreleased frame of one kind from its JSON object: the kind's own members,
// each with its default when absent or null. Frame index and tween are the caller's.
using FrameReader = Frame* (*)(const rapidjson::Value& frame);

// The twelve kinds by the names timeline files give them, in registration order.
const std::vector<std::pair<const char*, FrameReader>>& frameReaders();

} // namespace studio::timeline
