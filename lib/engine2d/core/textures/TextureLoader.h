#pragma once

#include "core/image/SGImage.h"
#include "core/workers/WorkerQueue.h"

#include <string>

namespace engine2d
{

class SGObject;

// Member function of a target that takes the loaded texture (null when loading failed).
using SGTextureLoadedCallback = void (SGObject::*)(SGObject*);

template <typename T> SGTextureLoadedCallback textureLoadedCallbackOf(void (T::*method)(SGObject*))
{
    return static_cast<SGTextureLoadedCallback>(method);
}

// One asynchronous texture request: the resolved path, and who to tell. The target's
// reference and the callback belong to the main thread; the loader thread reads only the
// path, whether it was resolved and the format.
struct TextureLoadRequest
{
    std::string fullPath;
    // False when no file was found: the path is then relative, which only the main thread
    // may resolve, and the request fails without a read.
    bool isResolved = false;
    SGImage::ImageFormat format = SGImage::kFmtUnKnown;
    SGObject* target = nullptr;
    SGTextureLoadedCallback callback = nullptr;
    int handler = 0;
};

// A request after decoding: the image (reference count 1, handed to the main thread, which
// releases it; null when nothing was read) and whether it decoded.
struct TextureLoadResult
{
    TextureLoadRequest request;
    SGImage* image = nullptr;
    bool isDecoded = false;
};

// The background decoder of the texture cache: a thread that takes requests in order, reads
// and decodes each file into a new image, and queues the result, failures included. Reads
// files and decodes only: no GL, no reference counts, no scheduler. The thread starts with
// the first request and is joined by stop or the destructor.
class TextureLoader
{
public:
    TextureLoader();
    ~TextureLoader();

    TextureLoader(const TextureLoader&) = delete;
    TextureLoader& operator=(const TextureLoader&) = delete;

    // Queues the request and wakes the thread, starting it on first use. Main thread.
    void push(TextureLoadRequest request);

    // The oldest finished request; false when none is ready. Main thread.
    bool popResult(TextureLoadResult& result);

    // Ends the thread after the file it is decoding and joins it, then drops every request
    // not delivered: their images and targets are released and no callback runs. Returns how
    // many were dropped. The loader starts again with the next push. Main thread.
    int stop();

private:
    WorkerQueue<TextureLoadRequest, TextureLoadResult> m_queue;
};

} // namespace engine2d
