/*
 * Loads images into textures and shares them under keys made from file paths, so later requests
 * find the texture already loaded. addImage decodes and uploads at once; addImageAsync hands the
 * decoding to a TextureLoader, and a scheduled callback later uploads one finished image per call
 * and tells the requester. Both ways store into m_textures and note failures in m_failedKeys,
 * which makes the synchronous loads give up early. m_pendingCount counts undelivered requests, and
 * the callback is unscheduled when it reaches zero. Until then the scheduler holds the cache too,
 * so stopAsyncLoading has to come before the last release.
 */
#include "core/textures/SGTextureCache.h"

#include "core/base/SGDictionary.h"
#include "core/base/SGScriptEngineHolder.h"
#include "core/director_services/DirectorServices.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/image/SGImage.h"
#include "core/log/SGLog.h"
#include "core/scheduler/SGScheduler.h"
#include "core/textures/SGTexture2D.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine2d
{

namespace
{

SGTextureCache* sharedCache = nullptr;

const char* const kAsyncEventName = "addImageAsync";
const char* const kTextureTypeName = "SGTexture2D";

std::string fullPathOf(const char* path)
{
    return SGFileUtils::sharedFileUtils()->fullPathForFilename(path);
}

// The lambda takes unsigned char because tolower is undefined for negative values, which bytes of
// non-ASCII paths would be where char is signed.
std::string lowerCased(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The decoder hint of a lower-cased path, by the first extension found anywhere in it; other
// paths are recognised from their bytes. Used by the synchronous and the background loads
// alike, so both take the same files.
SGImage::ImageFormat imageFormatOf(const std::string& lowerPath)
{
    struct Extension
    {
        const char* text;
        SGImage::ImageFormat format;
    };
    static const Extension extensions[] = {
        {".png", SGImage::kFmtPng},  {".jpg", SGImage::kFmtJpg},   {".jpeg", SGImage::kFmtJpg},
        {".tif", SGImage::kFmtTiff}, {".webp", SGImage::kFmtWebp},
    };
    // Table order decides, not the place in the path: "icon.jpg.png" gives kFmtPng, as ".png" is
    // tried first. ".tif" also matches ".tiff".
    for (const Extension& extension : extensions)
    {
        if (lowerPath.find(extension.text) != std::string::npos)
        {
            return extension.format;
        }
    }
    return SGImage::kFmtUnKnown;
}

SGScheduler* deliveryScheduler()
{
    DirectorServices* services = DirectorServices::current();
    return services != nullptr ? services->getScheduler() : nullptr;
}

} // namespace

SGTextureCache::SGTextureCache() : m_textures(Retained<SGDictionary>::adopt(new SGDictionary()))
{
}

SGTextureCache::~SGTextureCache()
{
    stopAsyncLoading();
}

SGTextureCache* SGTextureCache::sharedTextureCache()
{
    if (sharedCache == nullptr)
    {
        sharedCache = new SGTextureCache();
    }
    return sharedCache;
}

void SGTextureCache::purgeSharedTextureCache()
{
    if (sharedCache == nullptr)
    {
        return;
    }
    // While requests are pending the scheduler holds the cache too: stop the delivery first
    // so that this release is the last one.
    SGTextureCache* cache = sharedCache;
    sharedCache = nullptr;
    cache->stopAsyncLoading();
    cache->release();
}

// Gives the cached texture if there is one, else decodes and uploads before returning. The texture
// belongs to the cache: a caller that needs it beyond a removal has to retain it.
SGTexture2D* SGTextureCache::addImage(const char* path)
{
    if (path == nullptr)
    {
        return nullptr;
    }
    const std::string key = fullPathOf(path);
    if (key.empty())
    {
        return nullptr;
    }
    if (auto* cached = static_cast<SGTexture2D*>(m_textures->objectForKey(key)))
    {
        return cached;
    }
    if (m_failedKeys.count(key) != 0)
    {
        return nullptr;
    }
    const std::string lowerKey = lowerCased(key);
    // Matched anywhere in the path, so "a.pvr.gz" goes this way too.
    if (lowerKey.find(".pvr") != std::string::npos)
    {
        return addPVRImage(key.c_str());
    }
    if (lowerKey.find(".pkm") != std::string::npos)
    {
        return addETCImage(key.c_str());
    }

    auto* image = new SGImage();
    // The key is the resolved path: the image reads it as it is, without a second search.
    if (!image->initWithImageFileThreadSafe(key.c_str(), imageFormatOf(lowerKey)))
    {
        // The image logged the cause; the key is not tried again until the cache is emptied.
        m_failedKeys.insert(key);
        image->release();
        return nullptr;
    }
    auto* texture = new SGTexture2D();
    const bool isUploaded = texture->initFromImage(image);
    image->release();
    if (!isUploaded)
    {
        SGLogLoadFailure("texture", key, "the picture does not become a texture");
        m_failedKeys.insert(key);
        texture->release();
        return nullptr;
    }
    m_textures->setObject(texture, key);
    texture->release();
    return texture;
}

void SGTextureCache::addImageAsync(const char* path, int handler)
{
    addImageAsync(path, nullptr, nullptr, handler);
}

// Answers at once for a cached texture or a missing scheduler; otherwise queues the request and
// answers from addImageAsyncCallBack. The callback may therefore run before this method returns,
// and the requester has to be ready for it. m_failedKeys is not consulted: a new request tries a
// failed file again.
void SGTextureCache::addImageAsync(const char* path, SGObject* target,
                                   SGTextureLoadedCallback callback, int handler)
{
    const std::string key = path != nullptr ? fullPathOf(path) : std::string();
    if (auto* cached = static_cast<SGTexture2D*>(m_textures->objectForKey(key)))
    {
        notifyRequester(target, callback, handler, cached);
        return;
    }
    SGScheduler* scheduler = deliveryScheduler();
    if (scheduler == nullptr)
    {
        SGLogError("texture cache: no scheduler to deliver %s on; the load fails", key.c_str());
        notifyRequester(target, callback, handler, nullptr);
        return;
    }
    // Scheduling again only sets the same interval, so a scheduler that dropped the delivery
    // (unscheduleAll) gets it back with the next request.
    scheduler->scheduleCallback(scheduleCallbackOf(&SGTextureCache::addImageAsyncCallBack), this,
                                0.0f, false);
    if (!m_loader)
    {
        m_loader = std::make_unique<TextureLoader>();
    }
    ++m_pendingCount;
    if (target != nullptr)
    {
        // Keeps the target alive until its answer; addImageAsyncCallBack releases it after
        // notifying. The early returns above notify directly and need no such reference.
        target->retain();
    }
    TextureLoadRequest request;
    request.fullPath = key;
    // Carried along so that the delivery knows who logs a failure: an unresolved name is reported
    // there as not found.
    request.isResolved = SGFileUtils::sharedFileUtils()->isAbsolutePath(key);
    request.format = imageFormatOf(lowerCased(key));
    request.target = target;
    request.callback = callback;
    request.handler = handler;
    m_loader->push(std::move(request));
}

// Takes at most one result per call, so the uploads of many finished images spread over several
// calls. Finding none is normal while the loader is still decoding.
void SGTextureCache::addImageAsyncCallBack(float seconds)
{
    (void)seconds;
    TextureLoadResult result;
    if (!m_loader || !m_loader->popResult(result))
    {
        return;
    }
    SGTexture2D* texture = nullptr;
    if (result.isDecoded)
    {
        texture = storeNewTexture(result.image, result.request.fullPath);
    }
    else
    {
        // A resolved file was read by the image, which logged the cause.
        if (!result.request.isResolved)
        {
            SGLogLoadFailure("image", result.request.fullPath, "not found");
        }
        m_failedKeys.insert(result.request.fullPath);
    }
    if (result.image != nullptr)
    {
        result.image->release();
    }

    --m_pendingCount;
    if (m_pendingCount <= 0)
    {
        m_pendingCount = 0;
        if (SGScheduler* scheduler = deliveryScheduler())
        {
            scheduler->unscheduleCallback(
                scheduleCallbackOf(&SGTextureCache::addImageAsyncCallBack), this);
        }
    }
    // Last, as the requester may call back into the cache, even purge it.
    notifyRequester(result.request.target, result.request.callback, result.request.handler,
                    texture);
    if (result.request.target != nullptr)
    {
        result.request.target->release();
    }
}

// Works from its arguments alone, without members, so the script handler is still told after a
// callback that purged the cache. A null texture means failure, and handler 0 means no script
// handler.
void SGTextureCache::notifyRequester(SGObject* target, SGTextureLoadedCallback callback,
                                     int handler, SGTexture2D* texture)
{
    if (target != nullptr && callback != nullptr)
    {
        (target->*callback)(texture);
    }
    if (handler != 0)
    {
        if (SGScriptEngineProtocol* engine =
                SGScriptEngineHolder::sharedHolder()->getScriptEngine())
        {
            engine->handleGenericEvent(handler, kAsyncEventName, texture, kTextureTypeName);
        }
    }
}

// Runs from both the purge and the destructor. The first run sets the count to 0, so the second
// leaves the scheduler alone.
void SGTextureCache::stopAsyncLoading()
{
    if (!m_loader)
    {
        return;
    }
    m_loader->stop();
    if (m_pendingCount > 0)
    {
        m_pendingCount = 0;
        if (SGScheduler* scheduler = deliveryScheduler())
        {
            scheduler->unscheduleCallback(
                scheduleCallbackOf(&SGTextureCache::addImageAsyncCallBack), this);
        }
    }
}

SGTexture2D* SGTextureCache::storeNewTexture(SGImage* image, const std::string& key)
{
    // Kept even when the upload is refused (too large): the texture then has no GL image,
    // and callers see the same object as before.
    auto* texture = new SGTexture2D();
    texture->initFromImage(image);
    m_textures->setObject(texture, key);
    // Without this, addImage would refuse the key once the texture is removed, though it has
    // loaded since it failed.
    m_failedKeys.erase(key);
    // Autoreleasing rather than releasing keeps the texture valid for the caller even if the key
    // is removed before the pool drains.
    texture->autorelease();
    return texture;
}

SGTexture2D* SGTextureCache::addUIImage(SGImage* image, const char* key)
{
    if (image == nullptr)
    {
        SGLogError("texture cache: addUIImage without an image");
        return nullptr;
    }
    // Without a key nothing is cached, and the reference from new passes to the caller, who has to
    // release it; with a key the cache owns the texture.
    if (key == nullptr)
    {
        auto* texture = new SGTexture2D();
        texture->initFromImage(image);
        return texture;
    }
    const std::string fullKey = fullPathOf(key);
    if (auto* cached = static_cast<SGTexture2D*>(m_textures->objectForKey(fullKey)))
    {
        return cached;
    }
    return storeNewTexture(image, fullKey);
}

SGTexture2D* SGTextureCache::addPVRImage(const char* path)
{
    return addCompressedImage(path, &SGTexture2D::initFromPVRFile);
}

SGTexture2D* SGTextureCache::addETCImage(const char* path)
{
    return addCompressedImage(path, &SGTexture2D::initFromETCFile);
}

// Shared by the PVR and ETC loads, which differ only in the init method passed. The path serves as
// the key just as given; addImage passes one already resolved.
SGTexture2D* SGTextureCache::addCompressedImage(const char* path,
                                                bool (SGTexture2D::*initFromFile)(const char*))
{
    if (path == nullptr)
    {
        return nullptr;
    }
    if (auto* cached = static_cast<SGTexture2D*>(m_textures->objectForKey(path)))
    {
        return cached;
    }
    if (m_failedKeys.count(path) != 0)
    {
        return nullptr;
    }
    auto* texture = new SGTexture2D();
    const std::string fullPath = fullPathOf(path);
    if (!(texture->*initFromFile)(fullPath.c_str()))
    {
        // Reads the file once more only to word the log line: bytes present mean the content was
        // refused, none that the file could not be read.
        const ByteBuffer bytes =
            SGFileUtils::sharedFileUtils()->getFileData(fullPath.c_str(), "rb");
        SGLogLoadFailure("texture", fullPath,
                         !bytes.empty() ? "not a compressed texture this device can use"
                               : SGFileUtils::sharedFileUtils()->describeReadFailure(fullPath));
        m_failedKeys.insert(path);
        texture->release();
        return nullptr;
    }
    m_textures->setObject(texture, path);
    texture->autorelease();
    return texture;
}

SGTexture2D* SGTextureCache::textureForKey(const char* key)
{
    if (key == nullptr)
    {
        return nullptr;
    }
    return static_cast<SGTexture2D*>(m_textures->objectForKey(fullPathOf(key)));
}

void SGTextureCache::removeTexture(SGTexture2D* texture)
{
    if (texture == nullptr)
    {
        return;
    }
    // One texture can sit under several keys. They are gathered first, because removing entries
    // inside the loop would disturb the dictionary being walked.
    std::vector<std::string> keys;
    for (const SGDictElement& element : *m_textures)
    {
        if (element.getObject() == texture)
        {
            keys.push_back(element.getStringKey());
        }
    }
    for (const std::string& key : keys)
    {
        m_textures->removeObjectForKey(key);
    }
}

void SGTextureCache::removeTextureForKey(const char* key)
{
    if (key == nullptr)
    {
        return;
    }
    m_textures->removeObjectForKey(fullPathOf(key));
}

void SGTextureCache::removeAllTextures()
{
    m_textures->removeAllObjects();
    // Forgetting the failures lets files that were missing or broken be tried again; the other
    // removals leave m_failedKeys as it is.
    m_failedKeys.clear();
}

void SGTextureCache::removeUnusedTextures()
{
    std::vector<std::string> unused;
    for (const SGDictElement& element : *m_textures)
    {
        // A count of 1 is the dictionary's own reference. A texture still waiting in the
        // autorelease pool counts as used and survives this pass.
        if (element.getObject()->retainCount() == 1)
        {
            unused.push_back(element.getStringKey());
        }
    }
    for (const std::string& key : unused)
    {
        m_textures->removeObjectForKey(key);
    }
}

// The copy holds references of its own, so entries can leave the cache while a caller walks it,
// and removeUnusedTextures meanwhile finds its textures in use.
SGDictionary* SGTextureCache::snapshotTextures()
{
    SGDictionary* snapshot = SGDictionary::create();
    for (const SGDictElement& element : *m_textures)
    {
        snapshot->setObject(element.getObject(), element.getStringKey());
    }
    return snapshot;
}

void SGTextureCache::dumpCachedTextureInfo()
{
    unsigned long long totalBytes = 0;
    for (const SGDictElement& element : *m_textures)
    {
        auto* texture = static_cast<SGTexture2D*>(element.getObject());
        const unsigned long long bytes =
            static_cast<unsigned long long>(texture->bitsPerPixelForFormat()) / 8 *
            texture->getPixelsWide() * texture->getPixelsHigh();
        SGLogInfo("texture cache: \"%s\" %u x %u, %u bits per pixel, %llu KB",
                    element.getStrKey(), texture->getPixelsWide(), texture->getPixelsHigh(),
                    texture->bitsPerPixelForFormat(), bytes / 1024);
        // Adds bytes, not the rounded figures: two textures of 1536 bytes log 1 KB each but 3 KB
        // in total.
        totalBytes += bytes;
    }
    SGLogInfo("texture cache: %u textures, %llu KB", m_textures->count(), totalBytes / 1024);
}

void SGTextureCache::reloadAllTextures()
{
}

} // namespace engine2d
