/*
 * Creates control buttons and registers their setters: three that concern the whole button, then a
 * group repeated for each control state. The per-state names are built by joining a base name and
 * a suffix, so a record is found by its full name, such as "title|2". The setters of controls and
 * of plain nodes are already in the same tables, put there by the base constructors.
 */
#include "extension/sgb/loaders/SGControlButtonLoader.h"

#include "core/base/SGString.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

namespace
{

// The suffixes of per-state property names, and the control state each names.
const std::pair<const char*, int> kStateSuffixes[] = {
    {"|1", SGControlStateNormal},
    {"|2", SGControlStateHighlighted},
    {"|3", SGControlStateDisabled},
};

} // namespace

SGControlButtonLoader* SGControlButtonLoader::loader()
{
    auto* loader = new SGControlButtonLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGControlButtonLoader::createNode(SGNode*, SGBReader*)
{
    return SGControlButton::create();
}

SGControlButtonLoader::SGControlButtonLoader()
{
    // Names are compared exactly with those in the document, so changing a spelling here,
    // "preferedSize" included, stops matching records from reaching the button.
    addSetters({
        setter<Kind::kFlag, SGControlButton>("zoomOnTouchDown",
                                             &SGControlButton::setZoomOnTouchDown),
        setter<Kind::kPoint, SGControlButton>("labelAnchorPoint",
                                              &SGControlButton::setLabelAnchorPoint),
        setter<Kind::kSize, SGControlButton>("preferedSize", &SGControlButton::setPreferredSize),
    });
    // Each pass adds five setters, fifteen in all. The pass for "|2" binds "title|2",
    // "titleTTF|2", "titleTTFSize|2", "titleColor|2" and "backgroundSpriteFrame|2" to the
    // highlighted state.
    for (const auto& [suffix, state] : kStateSuffixes)
    {
        // A std::string, because two C strings cannot be joined with +.
        const std::string ofState = suffix;
        // Each lambda holds its own copy of the state, since the setters are used long after the
        // loop has ended.
        addSetters({
            setter<Kind::kString, SGControlButton>(
                "title" + ofState, [state = state](SGControlButton* button, const std::string& text)
                { button->setTitleForState(SGString::create(text), state); }),
            setter<Kind::kFontName, SGControlButton>(
                "titleTTF" + ofState,
                [state = state](SGControlButton* button, const std::string& font)
                { button->setTitleTTFForState(font.c_str(), state); }),
            setter<Kind::kScaledFloat, SGControlButton>(
                "titleTTFSize" + ofState, [state = state](SGControlButton* button, float size)
                { button->setTitleTTFSizeForState(size, state); }),
            setter<Kind::kColor, SGControlButton>(
                "titleColor" + ofState,
                [state = state](SGControlButton* button, const sgColor3B& color)
                { button->setTitleColorForState(color, state); }),
            // A frame that could not be found keeps the state's background.
            setter<Kind::kSpriteFrame, SGControlButton>(
                "backgroundSpriteFrame" + ofState,
                unlessFrameMissing<SGControlButton>(
                    [state = state](SGControlButton* button, SGSpriteFrame* frame)
                    { button->setBackgroundSpriteFrameForState(frame, state); })),
        });
    }
}

} // namespace engine2d::extension
