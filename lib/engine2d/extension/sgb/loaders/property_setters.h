#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGBlendProtocol.h"
#include "core/math/SGPoint.h"
#include "core/math/SGSize.h"
#include "core/node/SGNode.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTexture2D.h"
#include "extension/sgb/format/sgb_format.h"
#include "extension/sgb/loaders/property_values.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

// The value of a decoded property record and the rows that set named properties on a node.
namespace engine2d::extension
{

// The decoded value of one property record; which alternative it holds follows the record's
// kind (valueSlot). A sub-document's root is held while its record is applied, as the reader
// that made it autoreleases its nodes; a menu callback that binds nothing is applied empty.
using PropertyValue = std::variant<SGPoint, SGSize, float, int, bool, unsigned char, SGBFloatPair,
                                   SGBFlipPair, SGBColorRange, sgColor3B, sgBlendFunc, std::string,
                                   SGSpriteFrame*, SGTexture2D*, SGAnimation*, Retained<SGNode>,
                                   std::optional<MenuCallbackBinding>, ControlCallbackBinding>;

// The alternative of PropertyValue that a record of the kind decodes to.
constexpr std::size_t valueSlot(sgb::PropertyKind kind)
{
    using Kind = sgb::PropertyKind;
    switch (kind)
    {
    case Kind::kPosition:
    case Kind::kPoint:
    case Kind::kLockedPoint:
        return 0;
    case Kind::kSize:
        return 1;
    case Kind::kDegrees:
    case Kind::kFloat:
    case Kind::kScaledFloat:
        return 2;
    case Kind::kInteger:
    case Kind::kLabeledInteger:
        return 3;
    case Kind::kFlag:
        return 4;
    case Kind::kByte:
        return 5;
    case Kind::kLockedScale:
    case Kind::kFloatRange:
    case Kind::kFloatPair:
        return 6;
    case Kind::kFlipPair:
        return 7;
    case Kind::kColorRange:
        return 8;
    case Kind::kColor:
        return 9;
    case Kind::kBlendFunc:
        return 10;
    case Kind::kFontFile:
    case Kind::kText:
    case Kind::kFontName:
    case Kind::kString:
        return 11;
    case Kind::kSpriteFrame:
        return 12;
    case Kind::kTexture:
        return 13;
    case Kind::kAnimation:
        return 14;
    case Kind::kSubDocument:
        return 15;
    case Kind::kMenuCallback:
        return 16;
    case Kind::kControlCallback:
        return 17;
    }
    return std::variant_npos;
}

// The type a record of the kind decodes to.
template <sgb::PropertyKind K>
using KindValue = std::variant_alternative_t<valueSlot(K), PropertyValue>;

// Sets one named property of a node class from the records of one kind.
struct PropertySetter
{
    using Set = std::function<void(SGNode* node, const PropertyValue& value)>;

    sgb::PropertyKind kind;
    std::string name;
    Set set;
};

// The row that applies records of kind K named `name` to a node of class Node with `set`: a
// member function of Node or a callable taking (Node*, the kind's value).
template <sgb::PropertyKind K, typename Node, typename Set>
PropertySetter setter(std::string name, Set set)
{
    return {K, std::move(name), [set](SGNode* node, const PropertyValue& value) {
                std::invoke(set, static_cast<Node*>(node), std::get<valueSlot(K)>(value));
            }};
}

// The colour, opacity and blend function rows of a node class that has all three.
template <typename Node> std::vector<PropertySetter> tintSetters()
{
    using Kind = sgb::PropertyKind;
    return {setter<Kind::kColor, Node>("color", &Node::setColor),
            setter<Kind::kByte, Node>("opacity", &Node::setOpacity),
            setter<Kind::kBlendFunc, Node>("blendFunc", &Node::setBlendFunc)};
}

// A sprite frame setter that keeps the node's frame when the document's could not be found.
template <typename Node, typename Set> auto unlessFrameMissing(Set set)
{
    return [set](Node* node, SGSpriteFrame* frame)
    {
        if (frame != nullptr)
        {
            std::invoke(set, node, frame);
        }
    };
}

// A row that accepts the records of its kind and name and sets nothing.
inline PropertySetter ignored(sgb::PropertyKind kind, std::string name)
{
    return {kind, std::move(name), [](SGNode*, const PropertyValue&) {}};
}

} // namespace engine2d::extension
