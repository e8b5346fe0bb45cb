/*
 * Creates bitmap-font labels and registers setters for their tint, font file and text. Setters run
 * in the order of the document's records, not in the order of registration here.
 */
#include "extension/sgb/loaders/SGLabelBMFontLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

SGLabelBMFontLoader* SGLabelBMFontLoader::loader()
{
    auto* loader = new SGLabelBMFontLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGLabelBMFontLoader::createNode(SGNode*, SGBReader*)
{
    return SGLabelBMFont::create();
}

SGLabelBMFontLoader::SGLabelBMFontLoader()
{
    // The TTF label and colour layer loaders use the same helper, so a change to it affects them
    // too.
    addSetters(tintSetters<SGLabelBMFont>());
    addSetters({
        setter<Kind::kFontFile, SGLabelBMFont>("fntFile",
                                               [](SGLabelBMFont* label, const std::string& file)
                                               { label->setFntFile(file.c_str()); }),
        setter<Kind::kText, SGLabelBMFont>("string",
                                           [](SGLabelBMFont* label, const std::string& text)
                                           { label->setString(text.c_str()); }),
    });
}

} // namespace engine2d::extension
