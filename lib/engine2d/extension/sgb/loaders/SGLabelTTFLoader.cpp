/*
 * Creates system-font labels and registers setters for their tint, font, text, alignment and
 * dimensions. The lambdas only adapt the decoded value to the parameter type of the label's
 * method.
 */
#include "extension/sgb/loaders/SGLabelTTFLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

SGLabelTTFLoader* SGLabelTTFLoader::loader()
{
    auto* loader = new SGLabelTTFLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGLabelTTFLoader::createNode(SGNode*, SGBReader*)
{
    return SGLabelTTF::create();
}

SGLabelTTFLoader::SGLabelTTFLoader()
{
    addSetters(tintSetters<SGLabelTTF>());
    // The alignment numbers are cast straight to the enums, so the enum values are part of the
    // document format and renumbering them would change existing documents. The font size is a
    // scaled float: a stored 12 with scale type 1 becomes 24 at a resolution scale of 2.
    addSetters({
        setter<Kind::kFontName, SGLabelTTF>("fontName",
                                            [](SGLabelTTF* label, const std::string& font)
                                            { label->setFontName(font.c_str()); }),
        setter<Kind::kText, SGLabelTTF>("string", [](SGLabelTTF* label, const std::string& text)
                                        { label->setString(text.c_str()); }),
        setter<Kind::kScaledFloat, SGLabelTTF>("fontSize", &SGLabelTTF::setFontSize),
        setter<Kind::kLabeledInteger, SGLabelTTF>(
            "horizontalAlignment", [](SGLabelTTF* label, int alignment)
            { label->setHorizontalAlignment(static_cast<SGTextAlignment>(alignment)); }),
        setter<Kind::kLabeledInteger, SGLabelTTF>(
            "verticalAlignment", [](SGLabelTTF* label, int alignment)
            { label->setVerticalAlignment(static_cast<SGVerticalTextAlignment>(alignment)); }),
        setter<Kind::kSize, SGLabelTTF>("dimensions", &SGLabelTTF::setDimensions),
    });
}

} // namespace engine2d::extension
