#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/math/SGSize.h"

#include <rapidjson/document.h>

#include <map>
#include <string>

namespace engine2d
{
class SGDictionary;
}

namespace engine2d::ui
{
class Widget;
}

namespace engine2d::extension
{

// The entry point for Studio UI files: resolves and reads a JSON or CSB file, picks the property
// reader that understands its version (legacy below 250, current from 250 on), lets it build the
// widget tree and file the file's UI actions. Keeps the folder of the file last opened (resource
// names resolve against it), the design size of every file read, and the registries through
// which a program can parse the custom properties of its own widget classes. Main thread only.
class GUIReader : public SGObject
{
public:
    // Called on a parse object with (class name, widget, custom properties).
    using ParseCallback = void (SGObject::*)(const std::string& className, SGObject* widget,
                                             const rapidjson::Value& customProperties);
    using ParseObjectMap = std::map<std::string, SGObject*>;
    using ParseCallbackMap = std::map<std::string, ParseCallback>;

    // Registers the UI widget and widget reader classes with the object factory.
    GUIReader();
    ~GUIReader() override;

    // The singleton, made on first use. purge deletes it; the next shareReader makes a new one.
    static GUIReader* shareReader();
    static void purge();

    // The root widget (autoreleased), or null. A file that cannot be read or parsed, a damaged
    // binary file and one older than 0.2.5.0 each log one "UI reader: cannot load" line with the
    // cause (an unread JSON file leads it with "read json file[<name>] error!").
    ui::Widget* widgetFromJsonFile(const char* fileName);
    ui::Widget* widgetFromBinaryFile(const char* fileName);

    // 1000a + 100b + 10c + d of a version text "a.b.c.d"; 0 for a text of fewer than seven
    // characters. Parts are read with atoi, so a part that is no number counts 0.
    static int getVersionInteger(const char* version);

    // Sizes are kept as "{w,h}" text, so a size reads back to six decimals. A name never stored
    // reads as the zero size.
    void storeFileDesignSize(const char* fileName, const SGSize& size);
    SGSize getFileDesignSize(const char* fileName) const;

    // The folder of the file last opened, through its last "/" (empty when the path has none).
    std::string getFilePath() const;

    // Fills both registries under one class name; a null object or callback is ignored.
    void registerTypeAndCallBack(const std::string& className, SGObject* object,
                                 ParseCallback callback);
    ParseObjectMap getParseObjectMap() const;
    ParseCallbackMap getParseCallBackMap() const;

private:
    // Resolves the name and keeps its folder as this reader's and the widget readers' folder.
    std::string enterFile(const char* fileName);

    std::string m_filePath;
    Retained<SGDictionary> m_fileDesignSizes;
    ParseCallbackMap m_parseCallbacks;
    ParseObjectMap m_parseObjects;
};

} // namespace engine2d::extension
