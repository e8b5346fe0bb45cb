#pragma once

#include <string>
#include <vector>

namespace timelinewriter
{

// One member of a key frame or of a node entry's options: a number, a flag or a text.
struct Field
{
    enum class Kind
    {
        kNumber,
        kFlag,
        kText,
    };

    std::string key;
    Kind kind = Kind::kNumber;
    double number = 0.0;
    bool flag = false;
    std::string text;
};

Field number(const std::string& key, double value);
Field flag(const std::string& key, bool value);
Field text(const std::string& key, const std::string& value);

struct KeyFrameLayout
{
    int frameIndex = 0;
    bool tween = true;
    // The kind's own members ("x", "rotation", "value", ...).
    std::vector<Field> values;
};

struct TrackLayout
{
    // A frame kind name as files give it: "PositionFrame", "AnchorFrame", ...
    std::string frameType;
    int actionTag = 0;
    std::vector<KeyFrameLayout> frames;
};

struct AnimationLayout
{
    int duration = 0;
    float speed = 1.0f;
    std::vector<TrackLayout> tracks;
};

struct NodeLayout
{
    // "Node", "Sprite", "Particle" or a widget class.
    std::string className = "Node";
    // "x", "y", "visible", "tag", "actionTag", "fileName", ...
    std::vector<Field> options;
    std::vector<NodeLayout> children;
};

// A timeline file: the animation, the sprite sheets and the node tree. Files of animations
// only leave the node tree out.
struct TimelineFileLayout
{
    AnimationLayout action;
    std::vector<std::string> textures;
    std::vector<std::string> texturesPng;
    bool hasNodeTree = false;
    NodeLayout nodeTree;
};

// Key frames of the common kinds.
KeyFrameLayout positionFrame(int frameIndex, float x, float y, bool tween = true);
KeyFrameLayout scaleFrame(int frameIndex, float x, float y, bool tween = true);
KeyFrameLayout rotationFrame(int frameIndex, float rotation, bool tween = true);
KeyFrameLayout colorFrame(int frameIndex, int alpha, int red, int green, int blue,
                          bool tween = true);
KeyFrameLayout visibleFrame(int frameIndex, bool visible);
KeyFrameLayout eventFrame(int frameIndex, const std::string& event);

// A visible plain node entry with the action tag (and the same tag).
NodeLayout taggedNode(int actionTag, float x = 0.0f, float y = 0.0f);

std::string writeTimelineJson(const TimelineFileLayout& layout);

// Where the cards of a dealt hand come from and go to.
struct DealPlaces
{
    int cardCount = 3;
    float deckX = 0.0f;
    float deckY = 0.0f;
    // The row's centre and the distance between two cards' centres.
    float centreX = 0.0f;
    float centreY = 0.0f;
    float spacing = 0.0f;
    // Each card is a sprite of this frame; a plain node when empty.
    std::string cardFrame;
};

// A dealt hand: a root node holding one card per place (tags and action tags 1 to cardCount)
// at the deck; each card slides from the deck to its place in the row, turning upright and
// fading in, a few frames after the one before.
TimelineFileLayout makeDealLayout(const DealPlaces& places);

// The sample's hand: three cards of "card_front.png" from the deck at (140, 360) to a row
// 140 apart centred on (480, 200) of its 960 x 640 board.
TimelineFileLayout makeSampleDealLayout();

// Tracks of every frame kind on one tag, some listed out of frame order: the fuzz seeds.
TimelineFileLayout makeEveryKindLayout();

// Node files that nest: file i names file i + 1 (fileNames[i + 1]) in `includes` entries under
// its root, and the last file's root holds `includes` plain nodes. Each entry's action tag is
// its place among its siblings, starting at 1; the roots' tags are 0.
std::vector<TimelineFileLayout> makeNestedLayouts(const std::vector<std::string>& fileNames,
                                                  int includes);

} // namespace timelinewriter
