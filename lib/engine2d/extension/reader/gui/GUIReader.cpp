#include "extension/reader/gui/GUIReader.h"

#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/director/SGDirector.h"
#include "core/log/SGLog.h"
#include "core/math/geometry_text.h"
#include "core/platform/SGFileUtils.h"
#include "core/platform/file_read_failure.h"
#include "extension/editor_format/CSBLoader.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/editor_format/json_file.h"
#include "extension/editor_format/reader_file_path.h"
#include "extension/editor_format/studio_version.h"
#include "extension/reader/gui/WidgetPropertiesReader0250.h"
#include "extension/reader/gui/WidgetPropertiesReader0300.h"
#include "extension/reader/gui/gui_reader_registration.h"
#include "extension/reader/widgets/ui_document_in_read.h"
#include "extension/ui/base/Widget.h"

#include <cstring>
#include <memory>

namespace engine2d::extension
{

namespace
{

GUIReader* s_sharedReader = nullptr;

// The value text of the root's first "version" child; empty without one.
std::string binaryVersion(const CSBLoader& loader, const CSBNode& root)
{
    for (const CSBNode& child : CSBChildren(loader, root))
    {
        if (std::strcmp(child.getName(loader), "version") == 0)
        {
            return child.getValue(loader);
        }
    }
    return std::string();
}

} // namespace

GUIReader::GUIReader() : m_fileDesignSizes(SGDictionary::create())
{
    registerGUIReaderClasses();
}

GUIReader::~GUIReader()
{
    if (s_sharedReader == this)
    {
        s_sharedReader = nullptr;
    }
    m_fileDesignSizes->removeAllObjects();
}

GUIReader* GUIReader::shareReader()
{
    if (s_sharedReader == nullptr)
    {
        s_sharedReader = new GUIReader();
    }
    return s_sharedReader;
}

void GUIReader::purge()
{
    if (s_sharedReader == nullptr)
    {
        return;
    }
    GUIReader* reader = s_sharedReader;
    s_sharedReader = nullptr;
    reader->release();
}

std::string GUIReader::enterFile(const char* fileName)
{
    const std::string fullPath = SGFileUtils::sharedFileUtils()->fullPathForFilename(fileName);
    const size_t slash = fullPath.rfind('/');
    m_filePath = slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    setReaderFilePath(m_filePath);
    return fullPath;
}

ui::Widget* GUIReader::widgetFromJsonFile(const char* fileName)
{
    if (fileName == nullptr)
    {
        return nullptr;
    }
    const std::string fullPath = enterFile(fileName);
    // The reader's own words lead the line of a file that gives no text, which adds where the
    // file was looked for and why it gave nothing.
    const std::string unreadReader =
        "read json file[" + std::string(fileName) + "] error! UI reader";
    rapidjson::Document document;
    const JsonFileRead read = readJsonFile("UI reader", fullPath, document, unreadReader.c_str());
    if (read == JsonFileRead::kUnparsed)
    {
        // A text that does not parse reads as a document without members: no widget, and the
        // window size stored as its design size. The parse error is its one line, in place of
        // the missing design size the empty document would report.
        storeFileDesignSize(fileName, SGDirector::sharedDirector()->getWinSize());
    }
    if (read != JsonFileRead::kParsed)
    {
        return nullptr;
    }

    const char* version = JsonHelper::sharedHelper()->getStringValue(document, "version", nullptr);
    Retained<WidgetPropertiesReader> reader;
    if (version == nullptr || getVersionInteger(version) < kFirstCurrentUiVersion)
    {
        reader = Retained<WidgetPropertiesReader>::adopt(new WidgetPropertiesReader0250());
    }
    else
    {
        reader = Retained<WidgetPropertiesReader>::adopt(new WidgetPropertiesReader0300());
    }
    const UIDocumentInRead inRead(fullPath);
    return reader->readJsonDocument(document, m_filePath.c_str(), fileName);
}

ui::Widget* GUIReader::widgetFromBinaryFile(const char* fileName)
{
    if (fileName == nullptr)
    {
        return nullptr;
    }
    const std::string fullPath = enterFile(fileName);
    ByteBuffer bytes = SGFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb");
    if (bytes.empty())
    {
        SGLogUnreadFile("UI reader", fullPath);
        return nullptr;
    }
    CSBLoader loader;
    if (!loader.parse(bytes.data(), bytes.size()))
    {
        SGLogLoadFailure("UI reader", fullPath, "damaged binary container: " + loader.getFailure());
        return nullptr;
    }
    const CSBNode& root = *loader.getRootNode();
    const int rootType = root.getType(loader);
    if (rootType != CSBNode::kObject && rootType != CSBNode::kArray)
    {
        SGLogLoadFailure("UI reader", fullPath, "the root is no object or array");
        return nullptr;
    }
    const std::string version = binaryVersion(loader, root);
    if (getVersionInteger(version.c_str()) < kFirstCurrentUiVersion)
    {
        SGLogLoadFailure("UI reader", fullPath,
                         "version \"" + version + "\" is older than 0.2.5.0");
        return nullptr;
    }
    auto reader = Retained<WidgetPropertiesReader>::adopt(new WidgetPropertiesReader0300());
    const UIDocumentInRead inRead(fullPath);
    return reader->readBinaryDocument(loader, root, fileName);
}

int GUIReader::getVersionInteger(const char* version)
{
    return studioVersionInteger(version);
}

void GUIReader::storeFileDesignSize(const char* fileName, const SGSize& size)
{
    if (fileName == nullptr)
    {
        return;
    }
    m_fileDesignSizes->setObject(SGString::createFromFormat("{%f,%f}", size.width, size.height),
                                 fileName);
}

SGSize GUIReader::getFileDesignSize(const char* fileName) const
{
    if (fileName == nullptr)
    {
        return kSGSizeZero;
    }
    const auto* text = dynamic_cast<SGString*>(m_fileDesignSizes->objectForKey(fileName));
    return text != nullptr ? SGSizeFromString(text->getCString()) : kSGSizeZero;
}

std::string GUIReader::getFilePath() const
{
    return m_filePath;
}

void GUIReader::registerTypeAndCallBack(const std::string& className, SGObject* object,
                                        ParseCallback callback)
{
    if (object == nullptr || callback == nullptr)
    {
        return;
    }
    m_parseObjects[className] = object;
    m_parseCallbacks[className] = callback;
}

GUIReader::ParseObjectMap GUIReader::getParseObjectMap() const
{
    return m_parseObjects;
}

GUIReader::ParseCallbackMap GUIReader::getParseCallBackMap() const
{
    return m_parseCallbacks;
}

} // namespace engine2d::extension
