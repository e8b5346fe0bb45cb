#pragma once

#include <rapidjson/document.h>

namespace engine2d::ui
{
class Widget;
}

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;

// What the UI property reader asks of a widget reader: apply a widget's "options", from a
// JSON UI file or from a CSB one, to a widget made from the node's class name. A reader never
// fails: absent or unusable members keep their defaults, and a null widget is ignored.
class WidgetReaderProtocol
{
public:
    virtual ~WidgetReaderProtocol() = default;

    virtual void applyJsonOptions(engine2d::ui::Widget* widget,
                                  const rapidjson::Value& options) = 0;
    // options is a node of loader's tree (the widget's "options" object).
    virtual void applyBinaryOptions(engine2d::ui::Widget* widget, const CSBLoader& loader,
                                    const CSBNode& options) = 0;
};

} // namespace engine2d::extension
