/*
 * Makes scroll views and registers the setters that fill them, including one that takes the root
 * of a nested document as the scrolled content.
 */
#include "extension/sgb/loaders/SGScrollViewLoader.h"

namespace engine2d::extension
{

using Kind = sgb::PropertyKind;

SGScrollViewLoader* SGScrollViewLoader::loader()
{
    auto* loader = new SGScrollViewLoader();
    loader->autorelease();
    return loader;
}

SGNode* SGScrollViewLoader::createNode(SGNode*, SGBReader*)
{
    return SGScrollView::create();
}

SGScrollViewLoader::SGScrollViewLoader()
{
    // Setters are found by kind and name together. "contentSize" has the base's kind, so it
    // replaces that setter and the size goes to the view; "scale" is a single float here, a
    // different kind from the base's pair of factors, so the two do not collide.
    addSetters({
        setter<Kind::kSize, SGScrollView>("contentSize", &SGScrollView::setViewSize),
        setter<Kind::kFlag, SGScrollView>("clipsToBounds", &SGScrollView::setClippingToBounds),
        setter<Kind::kFlag, SGScrollView>("bounces", &SGScrollView::setBounceable),
        setter<Kind::kSubDocument, SGScrollView>(
            "container",
            [](SGScrollView* view, const Retained<SGNode>& root)
            {
                // The container goes in first because updateInset has to work with the new one.
                view->setContainer(root.get());
                view->updateInset();
            }),
        setter<Kind::kFloat, SGScrollView>("scale", [](SGScrollView* view, float scale)
                                           { view->setScale(scale); }),
        setter<Kind::kLabeledInteger, SGScrollView>("direction", &SGScrollView::setDirection),
    });
}

} // namespace engine2d::extension
