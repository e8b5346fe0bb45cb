/*
 * Reads a whole JSON UI document and counts widget nesting for the readers derived from it. Sprite
 * sheets are loaded first, so that their frames are there for the widgets, then the design size is
 * stored, and the tree is built through the derived reader's readJsonWidget. Animation data is
 * filed last because it needs the finished root.
 */
#include "extension/reader/gui/WidgetPropertiesReader.h"

#include "core/director/SGDirector.h"
#include "core/log/SGLog.h"
#include "core/sprite_frames/SGSpriteFrameCache.h"
#include "extension/editor_format/JsonHelper.h"
#include "extension/reader/gui/GUIReader.h"
#include "extension/ui/base/Widget.h"
#include "extension/uiaction/ActionManager.h"

namespace engine2d::extension
{

ui::Widget* WidgetPropertiesReader::readJsonDocument(const rapidjson::Value& document,
                                                     const char* folder, const char* fileName)
{
    const JsonHelper& json = *JsonHelper::sharedHelper();
    m_filePath = folder != nullptr ? folder : "";
    const int textureCount = json.getArrayCount(document, "textures", 0);
    for (int i = 0; i < textureCount; ++i)
    {
        const char* sheet = json.getStringFromArray(document, "textures", i, nullptr);
        if (sheet != nullptr)
        {
            SGSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(
                (m_filePath + sheet).c_str());
        }
    }

    const float width = json.getFloatValue(document, "designWidth", 0.0f);
    const float height = json.getFloatValue(document, "designHeight", 0.0f);
    // Both sides must be positive: 960 by 0 counts as no design size, and the window size is
    // stored whole in its place.
    if (width > 0.0f && height > 0.0f)
    {
        GUIReader::shareReader()->storeFileDesignSize(fileName, SGSize(width, height));
    }
    else
    {
        SGLogError("Read design size error! (UI file \"%s\")", fileName != nullptr ? fileName : "");
        GUIReader::shareReader()->storeFileDesignSize(fileName,
                                                      SGDirector::sharedDirector()->getWinSize());
    }

    // Without a tree there is no widget; the GUI reader reports the file.
    const rapidjson::Value& tree = json.getSubDict(document, "widgetTree");
    if (!tree.IsObject())
    {
        return nullptr;
    }
    ui::Widget* root = readJsonWidget(tree);
    if (root == nullptr)
    {
        return nullptr;
    }
    // The size read, not the window size stored above: a root sized by its file keeps it.
    if (root->getContentSize().equals(kSGSizeZero))
    {
        root->setSize(SGSize(width, height));
    }
    ActionManager::shareManager()->initWithDictionary(
        fileName, json.getSubDict(document, "animation"), root);
    return root;
}

const std::string& WidgetPropertiesReader::getFilePath() const
{
    return m_filePath;
}

WidgetPropertiesReader::DepthGuard::DepthGuard(WidgetPropertiesReader& reader) : m_reader(reader)
{
    // Counted before the test, so the root is level 1, level 256 is still read and level 257 is
    // the first to be cut.
    ++m_reader.m_depth;
    if (isTooDeep() && !m_reader.m_hasLoggedDepth)
    {
        m_reader.m_hasLoggedDepth = true;
        SGLogError("GUIReader: widgets nested deeper than %d levels are skipped", kMaxDepth);
    }
}

WidgetPropertiesReader::DepthGuard::~DepthGuard()
{
    // Runs for levels that were too deep as well, since the constructor counted them too; the
    // count is back at its old value on every way out of a read.
    --m_reader.m_depth;
}

bool WidgetPropertiesReader::DepthGuard::isTooDeep() const
{
    return m_reader.m_depth > kMaxDepth;
}

} // namespace engine2d::extension
