/*
 * Builds ready-made Document values in memory; nothing is encoded or written to disk here. Small
 * helpers turn a kind, a name and fields into property and keyframe records, two tables use them
 * to cover the format's kinds, and the public functions hang the results on node trees. The tool's
 * main passes each document to writeSgbi, which returns no bytes if a known kind's fields do not
 * match its layout, so the field types and order in these tables are part of the format.
 */
#include "sgbwriter/sample_documents.h"

#include "extension/sgb/format/sgb_format.h"

#include <utility>

namespace sgbwriter
{

namespace
{

using Kind = engine2d::extension::sgb::PropertyKind;

uint32_t kindId(Kind kind)
{
    return static_cast<uint32_t>(kind);
}

// Leaves platform at 0; a caller that needs another value sets it on the returned record, as
// makeEveryKindDocument does for its child.
Property property(Kind kind, const std::string& name, Fields value)
{
    Property record;
    record.kind = kindId(kind);
    record.name = name;
    record.value = std::move(value);
    return record;
}

// The parameter is stored for any easing type, but the writer emits it only for types 2-7. Calls
// with other types pass 0, which never reaches the file.
Keyframe keyframe(float time, uint32_t easingType, float parameter, Fields value)
{
    return Keyframe{time, easingType, parameter, std::move(value)};
}

std::vector<Property> everyKindProperties()
{
    using F = Field;
    // One mismatched row makes writeSgbi return nothing for the whole document, not just for that
    // property. Negative numbers such as -90 and -100 take the signed and float encodings below
    // zero.
    return {
        property(Kind::kPosition, "position", {F::number(50), F::number(25), F::unsignedInt(4)}),
        property(Kind::kSize, "contentSize", {F::number(100), F::number(30), F::unsignedInt(2)}),
        property(Kind::kPoint, "anchorPoint", {F::number(0.5f), F::number(0.5f)}),
        property(Kind::kLockedPoint, "lockedPoint", {F::number(1), F::number(-1)}),
        property(Kind::kLockedScale, "scale", {F::number(0.5f), F::number(2), F::unsignedInt(1)}),
        property(Kind::kDegrees, "rotation", {F::number(-90)}),
        property(Kind::kInteger, "tag", {F::signedInt(-100)}),
        property(Kind::kFloat, "speed", {F::number(1.25f)}),
        property(Kind::kFloatRange, "life", {F::number(3), F::number(0.5f)}),
        property(Kind::kFlag, "visible", {F::flag(true)}),
        property(Kind::kSpriteFrame, "displayFrame", {F::text("sheet.plist"), F::text("a.png")}),
        property(Kind::kTexture, "texture", {F::text("fire.png")}),
        property(Kind::kByte, "opacity", {F::byte(200)}),
        property(Kind::kColor, "color", {F::byte(255), F::byte(128), F::byte(0)}),
        property(Kind::kColorRange, "startColor",
                 {F::number(1), F::number(0.5f), F::number(0), F::number(1), F::number(0),
                  F::number(0.1f), F::number(0), F::number(0)}),
        property(Kind::kFlipPair, "flip", {F::flag(true), F::flag(false)}),
        property(Kind::kBlendFunc, "blendFunc", {F::unsignedInt(1), F::unsignedInt(771)}),
        property(Kind::kFontFile, "fntFile", {F::text("font.fnt")}),
        property(Kind::kText, "string", {F::text("Hello")}),
        property(Kind::kFontName, "fontName", {F::text("Helvetica")}),
        property(Kind::kLabeledInteger, "horizontalAlignment", {F::signedInt(1)}),
        property(Kind::kMenuCallback, "block", {F::text("onPress"), F::unsignedInt(2)}),
        property(Kind::kAnimation, "animation", {F::text("anims.plist"), F::text("walk")}),
        property(Kind::kSubDocument, "sgbFile", {F::text("part.sgbi")}),
        property(Kind::kString, "customText", {F::text("custom")}),
        property(Kind::kControlCallback, "ccControl",
                 {F::text("onTouch"), F::unsignedInt(1), F::unsignedInt(33)}),
        property(Kind::kScaledFloat, "fontSize", {F::number(12), F::unsignedInt(1)}),
        property(Kind::kFloatPair, "gravity", {F::number(0), F::number(-10)}),
    };
}

std::vector<AnimatedProperty> everyKeyframeKindTracks()
{
    using F = Field;
    // Rows start with the name and then the kind, the reverse of Property. A keyframe value can be
    // shorter than the property value of the same kind: position has three fields as a property
    // but only two numbers here, and scale also drops its trailing unsigned field.
    return {
        {"position", kindId(Kind::kPosition),
         {keyframe(0, 1, 0, {F::number(0), F::number(0)}),
          keyframe(1, 2, 2, {F::number(100), F::number(50)})}},
        {"scale", kindId(Kind::kLockedScale), {keyframe(0, 5, 0.3f, {F::number(1), F::number(1)})}},
        {"gravity", kindId(Kind::kFloatPair), {keyframe(0.5f, 0, 0, {F::number(1), F::number(2)})}},
        {"rotation", kindId(Kind::kDegrees), {keyframe(0, 13, 0, {F::number(350)})}},
        {"visible", kindId(Kind::kFlag), {keyframe(0, 1, 0, {F::flag(false)})}},
        {"displayFrame", kindId(Kind::kSpriteFrame),
         {keyframe(0, 1, 0, {F::text("sheet.plist"), F::text("b.png")})}},
        {"opacity", kindId(Kind::kByte), {keyframe(0, 7, 0.45f, {F::byte(0)})}},
        {"color", kindId(Kind::kColor), {keyframe(0, 1, 0, {F::byte(1), F::byte(2), F::byte(3)})}},
        // Tracks of other kinds are legal; their keyframes carry no value.
        {"contentSize", kindId(Kind::kSize), {keyframe(0, 1, 0, {})}},
    };
}

} // namespace

// Everything but the root's class name keeps its default: version 5, no sequences, auto-play id
// -1. The tool's embedded.sgbi starts from this document too, so a change here alters both files.
Document makeMinimalDocument()
{
    Document document;
    document.root.className = "SGNode";
    return document;
}

Document makeEveryKindDocument()
{
    Document document;
    Sequence intro;
    intro.duration = 2.5f;
    intro.name = "intro";
    // The ids tie the parts together: intro is 0 and chains to idle, which is 1, while idle keeps
    // the default chain id of -1. Auto-play and the root's tracks both refer to 0, so renumbering
    // a sequence means changing these as well.
    intro.sequenceId = 0;
    intro.chainedSequenceId = 1;
    // The second callback falls exactly on the sequence's duration of 2.5, covering the end
    // boundary.
    intro.callbacks = {{0.5f, "onHalf", 1}, {2.5f, "onEnd", 2}};
    intro.sounds = {{1.0f, "ping.wav", 1.0f, -0.5f, 0.75f}};
    Sequence idle;
    idle.duration = 1.0f;
    idle.name = "idle";
    idle.sequenceId = 1;
    document.sequences = {intro, idle};
    document.autoPlaySequenceId = 0;

    // Must be a reference: with a copy, the properties, tracks and child added below would not
    // reach the returned document.
    NodeRecord& root = document.root;
    root.className = "SGLayer";
    root.properties = everyKindProperties();
    root.animations = {{0, everyKeyframeKindTracks()}};

    NodeRecord child;
    child.className = "SGSprite";
    // A non-zero type is what makes the writer emit the assignment name.
    child.assignmentType = 1;
    child.assignmentName = "hero";
    child.properties = {property(Kind::kFlag, "visible", {Field::flag(false)})};
    child.properties.back().platform = 2;
    // The node is copied into the tree, so it has to be complete by this point.
    root.children.push_back(child);
    return document;
}

Document makeEmbeddingDocument(const std::string& subDocumentName)
{
    Document document;
    document.root.className = "SGNode";
    NodeRecord placeholder;
    placeholder.className = "SGBFile";
    // The name is stored as given, with no extension added: the tool passes "embedded" while the
    // file it writes is embedded.sgbi.
    placeholder.properties = {
        property(Kind::kPosition, "position", {Field::number(10), Field::number(20),
                                               Field::unsignedInt(0)}),
        property(Kind::kSubDocument, "sgbFile", {Field::text(subDocumentName)})};
    // Kept apart from the regular properties because the writer places these after them. The value
    // false differs from the true that the tool's embedded document declares, so an applied
    // override can be told from the declared value.
    placeholder.extraProperties = {property(Kind::kFlag, "visible", {Field::flag(false)})};
    document.root.children.push_back(placeholder);
    return document;
}

} // namespace sgbwriter
