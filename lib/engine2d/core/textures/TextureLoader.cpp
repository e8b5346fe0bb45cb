#include "core/textures/TextureLoader.h"

#include "core/base/SGObject.h"

#include <utility>

namespace engine2d
{

namespace
{

void releaseTarget(TextureLoadRequest& request)
{
    if (request.target != nullptr)
    {
        request.target->release();
        request.target = nullptr;
    }
}

// The loader thread's work: reads and decodes one file.
TextureLoadResult decodeRequest(TextureLoadRequest&& request)
{
    TextureLoadResult result;
    result.request = std::move(request);
    if (result.request.isResolved)
    {
        // The image's creation reference goes to the main thread with the result; the
        // image is not shared before that.
        result.image = new SGImage();
        result.isDecoded = result.image->initWithImageFileThreadSafe(
            result.request.fullPath.c_str(), result.request.format);
    }
    return result;
}

} // namespace

TextureLoader::TextureLoader() : m_queue(&decodeRequest)
{
}

TextureLoader::~TextureLoader()
{
    stop();
}

void TextureLoader::push(TextureLoadRequest request)
{
    m_queue.push(std::move(request));
}

bool TextureLoader::popResult(TextureLoadResult& result)
{
    return m_queue.popResult(result);
}

int TextureLoader::stop()
{
    auto leftovers = m_queue.stop();
    int dropped = 0;
    for (TextureLoadRequest& request : leftovers.requests)
    {
        releaseTarget(request);
        ++dropped;
    }
    for (TextureLoadResult& result : leftovers.results)
    {
        if (result.image != nullptr)
        {
            result.image->release();
        }
        releaseTarget(result.request);
        ++dropped;
    }
    return dropped;
}

} // namespace engine2d
