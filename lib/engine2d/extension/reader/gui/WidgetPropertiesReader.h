#pragma once

#include "core/base/SGObject.h"

#include <rapidjson/document.h>

#include <string>

namespace engine2d::ui
{
class Widget;
}

namespace engine2d::extension
{

class CSBLoader;
struct CSBNode;
class WidgetReaderProtocol;

// Builds a widget tree from one Studio UI document. The legacy and the current formats each
// have a reader of their own; both read a whole JSON document the same way (sprite sheets,
// design size, the "widgetTree", the "animation" section), which this base does. Widget trees
// nested deeper than kMaxDepth are cut there with a log line. One reader per file read.
class WidgetPropertiesReader : public SGObject
{
public:
    static constexpr int kMaxDepth = 256;

    // The root widget (autoreleased), or null when the tree yields none; then no design size
    // is applied to a root and no action is filed. folder ends in "/" (or is empty).
    virtual ui::Widget* readJsonDocument(const rapidjson::Value& document, const char* folder,
                                         const char* fileName);
    // The widget of one "widgetTree" object with its children; null for a class the reader
    // cannot make.
    virtual ui::Widget* readJsonWidget(const rapidjson::Value& widgetObject) = 0;
    virtual void applyReaderToJson(WidgetReaderProtocol* reader, ui::Widget* widget,
                                   const rapidjson::Value& options) = 0;
    virtual void applyCustomProperties(const std::string& className, ui::Widget* widget,
                                       const rapidjson::Value& customProperties) = 0;
    virtual ui::Widget* readBinaryDocument(const CSBLoader& loader, const CSBNode& root,
                                           const char* fileName) = 0;
    virtual ui::Widget* readBinaryWidget(const CSBLoader& loader, const CSBNode& widgetNode) = 0;
    virtual void applyReaderToBinary(WidgetReaderProtocol* reader, ui::Widget* widget,
                                     const CSBLoader& loader, const CSBNode& options) = 0;

    const std::string& getFilePath() const;

protected:
    // Counts one level of widget nesting for its lifetime; isTooDeep says whether this level
    // passed kMaxDepth (logged once per reader).
    class DepthGuard
    {
    public:
        explicit DepthGuard(WidgetPropertiesReader& reader);
        ~DepthGuard();
        bool isTooDeep() const;

    private:
        WidgetPropertiesReader& m_reader;
    };

    std::string m_filePath;

private:
    int m_depth = 0;
    bool m_hasLoggedDepth = false;
};

} // namespace engine2d::extension
