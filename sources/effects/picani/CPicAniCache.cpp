/*
 * Makes animations from sprite frames read out of picture-animation files, keeping the frame
 * arrays in a dictionary. animationByName() looks a range up, calls addAnimation() on a miss and
 * wraps the frames in a new animation. A failed read is not cached, so the next call for that
 * range reads the file again.
 */
#include "effects/picani/CPicAniCache.h"

#include "core/base/SGArray.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGString.h"
#include "core/sprite_frames/SGAnimation.h"
#include "core/sprite_frames/SGSpriteFrame.h"
#include "core/textures/SGTextureCache.h"
#include "effects/picani/picture_list.h"
#include "effects/xml/CXmlReader.h"

#include <vector>

namespace qkfx
{

namespace
{

// Returns the pointer by reference, so getInstance() and purgeForTests() change the same variable.
CPicAniCache*& instance()
{
    static CPicAniCache* cache = nullptr;
    return cache;
}

} // namespace

CPicAniCache* CPicAniCache::getInstance()
{
    if (instance() == nullptr)
    {
        instance() = new CPicAniCache();
    }
    return instance();
}

void CPicAniCache::purgeForTests()
{
    if (instance() != nullptr)
    {
        instance()->release();
        instance() = nullptr;
    }
}

CPicAniCache::CPicAniCache() : m_animations(engine2d::SGDictionary::create())
{
}

CPicAniCache::~CPicAniCache() = default;

engine2d::SGAnimation* CPicAniCache::animationByName(const char* file, int32_t first, int32_t last,
                                                     float fps)
{
    if (file == nullptr)
    {
        return nullptr;
    }
    // Leading slashes go before the key is made, so "/a/b.xml" and "a/b.xml" share one entry.
    while (*file == '/')
    {
        ++file;
    }
    if (*file == '\0')
    {
        return nullptr;
    }
    // The frame rate stays out of the key because it only sets the animation's delay: "a/b.xml"
    // with 0 and 4 gives "a/b.xml_0_4".
    const std::string key =
        std::string(file) + "_" + std::to_string(first) + "_" + std::to_string(last);
    auto* frames = static_cast<engine2d::SGArray*>(m_animations->objectForKey(key));
    if (frames == nullptr)
    {
        frames = addAnimation(key, file, first, last, fps);
    }
    return engine2d::SGAnimation::createWithSpriteFrames(frames, 1.0f / fps);
}

engine2d::SGArray* CPicAniCache::addAnimation(const std::string& key, const char* file,
                                              int32_t first, int32_t last, float /*fps*/)
{
    const std::string name(file);
    const size_t slash = name.rfind('/');
    // The prefix keeps its slash: "a/b.xml" gives "a/", and a name without a slash gives an empty
    // prefix.
    const std::string directory = slash == std::string::npos ? "" : name.substr(0, slash + 1);

    // A file that cannot be loaded leaves root empty, so its pic_count reads as 0 and the range
    // check fails. The reader must outlive root, which points into its document; the picture
    // entries are copies.
    QKXML::CXmlReader reader;
    reader.load(file);
    QKXML::CXmlNode root;
    reader.getRoot(root);
    std::vector<PictureEntry> pictures;
    if (!readPictureRange(root, first, last, pictures))
    {
        return nullptr;
    }
    // Not autoreleased: the dictionary holds the only reference from the start, so
    // removeUnusedAnimation can drop the entry in the frame that made it.
    auto* frames = new engine2d::SGArray();
    frames->resetWithCapacity(static_cast<unsigned int>(pictures.size()));
    engine2d::SGTextureCache* textures = engine2d::SGTextureCache::sharedTextureCache();
    for (const PictureEntry& picture : pictures)
    {
        engine2d::SGTexture2D* texture = textures->addImage((directory + picture.file).c_str());
        engine2d::SGSpriteFrame* frame = engine2d::SGSpriteFrame::createWithTexture(
            texture, engine2d::SGRect(0.0f, 0.0f, static_cast<float>(picture.width),
                                      static_cast<float>(picture.height)));
        // Integer halves, truncated toward zero, as the pictures were laid out.
        const int64_t centreX = int64_t{picture.offsetX} + picture.width / 2;
        // The y axis turns from down to up: offsetY 10 and height 5 give -10 - 2 = -12. The 64-bit
        // type keeps the negation and the sum from overflowing.
        const int64_t centreY = -int64_t{picture.offsetY} - picture.height / 2;
        frame->setOffsetInPixels(
            engine2d::SGPoint(static_cast<float>(centreX), static_cast<float>(centreY)));
        frames->addObject(frame);
    }
    m_animations->setObject(frames, key);
    // From here the dictionary owns the array, so the returned pointer is good only while the
    // entry stays.
    frames->release();
    return frames;
}

void CPicAniCache::removeUnusedAnimation()
{
    if (m_animations->count() == 0)
    {
        return;
    }
    engine2d::SGArray* keys = m_animations->allKeys();
    std::vector<std::string> unused;
    for (unsigned int i = 0; i < keys->count(); ++i)
    {
        const std::string key =
            static_cast<engine2d::SGString*>(keys->objectAtIndex(i))->getCString();
        if (m_animations->objectForKey(key)->retainCount() == 1)
        {
            unused.push_back(key);
        }
    }
    // Removal waits for the end of the scan, so the dictionary does not change while its entries
    // are being checked.
    for (const std::string& key : unused)
    {
        m_animations->removeObjectForKey(key);
    }
}

} // namespace qkfx
