#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/textures/TextureLoader.h"

#include <memory>
#include <string>
#include <unordered_set>

namespace engine2d
{

class SGDictionary;
class SGImage;
class SGTexture2D;

// The shared registry of textures by resolved file path, so each image file is decoded and
// uploaded once. Retains every texture it holds. Can also decode files in the background:
// a loader thread decodes, and one finished request per frame becomes a texture on the main
// thread and is reported to its requester, failures included. Main (GL) thread only.
class SGTextureCache : public SGObject
{
public:
    SGTextureCache();
    // Stops and joins the loader; undelivered requests are dropped without callbacks.
    ~SGTextureCache() override;

    // The shared instance, created on first use.
    static SGTextureCache* sharedTextureCache();
    // Drops every pending asynchronous request, joins the loader and releases the shared
    // instance; the next sharedTextureCache builds a new one. Tests call it between cases.
    static void purgeSharedTextureCache();

    // The texture of the file, loaded and cached on first use; null when the path is empty
    // or the file cannot be read, decoded or uploaded. A failed path is remembered: later
    // calls return null without reading the file again, until removeAllTextures or a purge.
    // Paths containing ".pvr" or ".pkm" (in any case) take the compressed-texture loaders.
    SGTexture2D* addImage(const char* path);

    // Loads the file in the background. When the texture is ready (or at once when it is
    // cached), calls callback on target with it and, for a non-zero handler, the script
    // function with "addImageAsync" and the texture; on failure both get null. Results come
    // one per frame through the installed scheduler. The target stays retained until then.
    void addImageAsync(const char* path, SGObject* target, SGTextureLoadedCallback callback,
                       int handler = 0);
    void addImageAsync(const char* path, int handler);

    // A texture of the image. With a key: cached under the key's full path (an existing
    // texture there is returned instead) and autoreleased. Without a key: not cached, and
    // returned with its creation reference, which the caller must release.
    SGTexture2D* addUIImage(SGImage* image, const char* key);

    // Compressed textures, cached under the path as given; null when loading fails, and at
    // once for a path that failed before.
    SGTexture2D* addPVRImage(const char* path);
    SGTexture2D* addETCImage(const char* path);

    // The texture cached under the key's full path, or null.
    SGTexture2D* textureForKey(const char* key);

    // Removes every key of the texture; null does nothing.
    void removeTexture(SGTexture2D* texture);
    // Removes the key's full path; null does nothing.
    void removeTextureForKey(const char* key);
    // Also forgets the paths that failed to load, so each is tried again.
    void removeAllTextures();
    // Removes the textures nothing but the cache holds.
    void removeUnusedTextures();

    // An autoreleased dictionary of the same keys and textures.
    SGDictionary* snapshotTextures();

    // Logs each texture's size and memory, and the total.
    void dumpCachedTextureInfo();
    // GL contexts are never lost on this platform: nothing to reload.
    static void reloadAllTextures();

    // Per-frame delivery of one finished asynchronous request; scheduled while requests are
    // pending.
    void addImageAsyncCallBack(float seconds);

private:
    // Calls the requester back with the texture, or null for a failure.
    static void notifyRequester(SGObject* target, SGTextureLoadedCallback callback, int handler,
                                SGTexture2D* texture);
    // Drops the pending requests and stops the delivery.
    void stopAsyncLoading();
    SGTexture2D* storeNewTexture(SGImage* image, const std::string& key);
    SGTexture2D* addCompressedImage(const char* path,
                                    bool (SGTexture2D::*initFromFile)(const char*));

    Retained<SGDictionary> m_textures;
    // Keys whose load failed; a caller asking each frame must not read and log each frame.
    std::unordered_set<std::string> m_failedKeys;
    std::unique_ptr<TextureLoader> m_loader;
    int m_pendingCount = 0;
};

} // namespace engine2d
