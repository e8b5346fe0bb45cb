#pragma once

#include <rapidjson/document.h>

#include <initializer_list>

namespace csbconverter
{

// Copies `source`'s members into `out` (an object) with the keys of `front` first, in that
// order: a key `source` lacks takes the default beside it. The other members follow in their
// order; `dropRest` leaves them out.
struct FrontMember
{
    const char* key;
    rapidjson::Value (*makeDefault)(rapidjson::Document::AllocatorType& allocator);
};

// Defaults for FrontMember.
rapidjson::Value emptyText(rapidjson::Document::AllocatorType& allocator);
rapidjson::Value emptyList(rapidjson::Document::AllocatorType& allocator);
rapidjson::Value zero(rapidjson::Document::AllocatorType& allocator);

void copyWithFront(const rapidjson::Value& source, std::initializer_list<FrontMember> front,
                   rapidjson::Value& out, rapidjson::Document::AllocatorType& allocator,
                   bool dropRest = false);

} // namespace csbconverter
