#pragma once

#include "core/actions/SGActionInterval.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/CSBWriter.h"
#include "extension/editor_format/json_document.h"
#include "extension/ui/base/Widget.h"

#include <rapidjson/document.h>

#include <string>
#include <vector>

namespace engine2d_test
{

// An interval action of one second that records every progress its ease hands it. Its
// reverse is another recorder, and so is its copy.
class RecordingAction : public engine2d::SGActionInterval
{
public:
    static RecordingAction* create()
    {
        auto* action = new RecordingAction();
        action->initWithDuration(1.0f);
        action->autorelease();
        return action;
    }

    void update(float time) override
    {
        progress.push_back(time);
    }

    engine2d::SGActionInterval* reverse() override
    {
        return create();
    }

    engine2d::SGObject* copyInto(engine2d::SGCopyTarget* target) override
    {
        auto* copy = copyObjectFor<RecordingAction>(target);
        engine2d::SGCopyTarget base(copy);
        engine2d::SGActionInterval::copyInto(&base);
        return copy;
    }

    float last() const
    {
        return progress.empty() ? -1.0f : progress.back();
    }

    std::vector<float> progress;
};

// A parsed JSON text; the test fails when it does not parse.
inline rapidjson::Document parseJson(const std::string& text)
{
    rapidjson::Document document;
    EXPECT_TRUE(engine2d::extension::parseJsonDocument(document, text.data(), text.size()))
        << text;
    return document;
}

// A CSB file written from a JSON text, held with its loader; the test fails when it cannot be
// read back.
struct CsbFile
{
    explicit CsbFile(const std::string& json)
    {
        rapidjson::Document document = parseJson(json);
        bytes = engine2d::extension::writeCsb(document);
        EXPECT_TRUE(loader.parse(bytes.data(), bytes.size()));
    }

    const engine2d::extension::CSBNode& root() const
    {
        return *loader.getRootNode();
    }

    std::vector<uint8_t> bytes;
    engine2d::extension::CSBLoader loader;
};

// A widget with an action tag, added to parent when there is one; autoreleased.
inline engine2d::ui::Widget* taggedWidget(int actionTag, engine2d::ui::Widget* parent = nullptr)
{
    engine2d::ui::Widget* widget = engine2d::ui::Widget::create();
    widget->setActionTag(actionTag);
    if (parent != nullptr)
    {
        parent->addChild(widget);
    }
    return widget;
}

} // namespace engine2d_test
