/*
 * Turns Studio UI files, JSON or binary, into widget trees. Both loading paths resolve the name
 * and record its folder, check the content, choose or refuse by version number, and mark the file
 * as the one in read while a property reader builds the tree. A missing root is then explained in
 * the log, unless the legacy reader has already done so. The shared instance also keeps design
 * sizes by file name, which the property readers store through it during a read, and the parse
 * callbacks registered by class name.
 */
#include "extension/reader/gui/GUIReader.h"

#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/director/SGDirector.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/file_utils/file_read_failure.h"
#include "core/log/SGLog.h"
#include "core/math/geometry_text.h"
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

// Owns the reference from `new` until purge releases it.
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

// The child of `node` under `key`; null without one.
const CSBNode* binaryMember(const CSBLoader& loader, const CSBNode& node, const char* key)
{
    for (const CSBNode& child : CSBChildren(loader, node))
    {
        if (std::strcmp(child.getName(loader), key) == 0)
        {
            return &child;
        }
    }
    return nullptr;
}

std::string noWidgetClass(const std::string& className)
{
    return "the root widget's class \"" + className + "\" is no widget class";
}

// Why a JSON UI document gave no root widget: no widget tree, or a root without a class the
// factory knows. Empty when the document has a tree whose class is a text and `isClassChecked`
// is false (the legacy reader reports classes itself).
std::string describeMissingJsonRoot(const rapidjson::Value& document, bool isClassChecked)
{
    // The order of the tests matters: rapidjson allows member lookup only on an object, and
    // operator[] only for a key that exists.
    if (!document.IsObject() || !document.HasMember("widgetTree") ||
        !document["widgetTree"].IsObject())
    {
        return "it has no \"widgetTree\" object";
    }
    const rapidjson::Value& tree = document["widgetTree"];
    const auto className = tree.FindMember("classname");
    // FindMember reports a missing key as MemberEnd, where operator[] would assert.
    if (className == tree.MemberEnd())
    {
        return "its \"widgetTree\" has no \"classname\"";
    }
    if (!className->value.IsString())
    {
        return "the \"classname\" of its \"widgetTree\" is no text";
    }
    return isClassChecked ? noWidgetClass(className->value.GetString()) : std::string();
}

std::string describeMissingBinaryRoot(const CSBLoader& loader, const CSBNode& root)
{
    const CSBNode* tree = binaryMember(loader, root, "widgetTree");
    if (tree == nullptr || tree->getType(loader) != CSBNode::kObject)
    {
        return "it has no \"widgetTree\" object";
    }
    const CSBNode* className = binaryMember(loader, *tree, "classname");
    // An empty name is reported as missing here, while the JSON variant would quote it as an
    // unknown class.
    if (className == nullptr || className->getValue(loader)[0] == '\0')
    {
        return "its \"widgetTree\" has no \"classname\"";
    }
    return noWidgetClass(className->getValue(loader));
}

} // namespace

GUIReader::GUIReader() : m_fileDesignSizes(SGDictionary::create())
{
    registerGUIReaderClasses();
}

GUIReader::~GUIReader()
{
    // After purge the pointer is already null or names a newer reader, and a reader made outside
    // shareReader must leave the shared one in place. Only the current shared instance clears it.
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
    // Cleared before the release, so that code running during the destruction cannot get the dying
    // reader from shareReader.
    s_sharedReader = nullptr;
    reader->release();
}

// The folder keeps its last slash so that names can be appended directly. For "res/ui/main.json"
// the slash is at 6 and the first 7 characters, "res/ui/", are kept. The folder changes before the
// file is read, so a failed load leaves the new folder in place too.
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
    // An unread file also ends here, but without storing a size, so a design size kept earlier
    // under its name stays as it was.
    if (read != JsonFileRead::kParsed)
    {
        return nullptr;
    }

    const char* version = JsonHelper::sharedHelper()->getStringValue(document, "version", nullptr);
    const bool isLegacy = version == nullptr || getVersionInteger(version) < kFirstCurrentUiVersion;
    Retained<WidgetPropertiesReader> reader;
    if (isLegacy)
    {
        reader = Retained<WidgetPropertiesReader>::adopt(new WidgetPropertiesReader0250());
    }
    else
    {
        reader = Retained<WidgetPropertiesReader>::adopt(new WidgetPropertiesReader0300());
    }
    // Has to be a named local made before the read: it lasts until the method returns, so messages
    // logged while widgets are built can name this file.
    const UIDocumentInRead inRead(fullPath);
    ui::Widget* root = reader->readJsonDocument(document, m_filePath.c_str(), fileName);
    if (root == nullptr)
    {
        // The property readers return null without a reason, so the document is examined again to
        // find one. For a legacy file with an unknown root class the cause is empty, because
        // readJsonWidget has already logged that class.
        const std::string cause = describeMissingJsonRoot(document, !isLegacy);
        if (!cause.empty())
        {
            SGLogLoadFailure("UI reader", fullPath, cause);
        }
    }
    return root;
}

ui::Widget* GUIReader::widgetFromBinaryFile(const char* fileName)
{
    if (fileName == nullptr)
    {
        return nullptr;
    }
    const std::string fullPath = enterFile(fileName);
    // Declared before the loader, so the buffer is destroyed after it and stays in place for the
    // whole read.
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
    // The version lookup walks the root's children next, so a root of a type without children
    // stops here.
    if (rootType != CSBNode::kObject && rootType != CSBNode::kArray)
    {
        SGLogLoadFailure("UI reader", fullPath, "the root is no object or array");
        return nullptr;
    }
    const std::string version = binaryVersion(loader, root);
    // A missing version gives an empty text, which counts 0 and is refused as well. Unlike the
    // JSON path there is no legacy reader to fall back on, since that one has no binary form.
    if (getVersionInteger(version.c_str()) < kFirstCurrentUiVersion)
    {
        SGLogLoadFailure("UI reader", fullPath,
                         "version \"" + version + "\" is older than 0.2.5.0");
        return nullptr;
    }
    auto reader = Retained<WidgetPropertiesReader>::adopt(new WidgetPropertiesReader0300());
    const UIDocumentInRead inRead(fullPath);
    ui::Widget* widget = reader->readBinaryDocument(loader, root, fileName);
    if (widget == nullptr)
    {
        // Every branch of the description returns a text, so a null widget is always logged here.
        SGLogLoadFailure("UI reader", fullPath, describeMissingBinaryRoot(loader, root));
    }
    return widget;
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
    // A size of 960 by 640 is kept as "{960.000000,640.000000}", the form that SGSizeFromString
    // reads back in getFileDesignSize.
    m_fileDesignSizes->setObject(SGString::createFromFormat("{%f,%f}", size.width, size.height),
                                 fileName);
}

SGSize GUIReader::getFileDesignSize(const char* fileName) const
{
    if (fileName == nullptr)
    {
        return kSGSizeZero;
    }
    // The cast also turns a null entry into null, so an unknown name falls through to the zero
    // size.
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
    // The map holds a plain pointer and does not retain the object, so the caller must keep it
    // alive while it is registered. Both maps are written together, which keeps their class names
    // the same; registering a name again replaces its pair.
    m_parseObjects[className] = object;
    m_parseCallbacks[className] = callback;
}

// Returns a copy: later registrations do not appear in a map already taken, and changes to the
// copy do not reach the reader.
GUIReader::ParseObjectMap GUIReader::getParseObjectMap() const
{
    return m_parseObjects;
}

GUIReader::ParseCallbackMap GUIReader::getParseCallBackMap() const
{
    return m_parseCallbacks;
}

} // namespace engine2d::extension
