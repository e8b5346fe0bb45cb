#pragma once

#include "core/base/Retained.h"
#include "core/layers/SGLayer.h"

#include <cstdarg>
#include <vector>

namespace engine2d
{

class SGArray;

// A layer that shows one of several layers at a time as its child.
class SGLayerMultiplex : public SGLayer
{
public:
    SGLayerMultiplex() = default;

    // Autoreleased; null when there is no director or no layer. The list ends with null.
    static SGLayerMultiplex* create();
    static SGLayerMultiplex* create(SGLayer* layer, ...);
    static SGLayerMultiplex* createWithLayer(SGLayer* layer);
    static SGLayerMultiplex* createWithArray(SGArray* layers);

    // The first layer becomes the child. False when there is no director or no first layer.
    bool initWithLayers(SGLayer* layer, va_list layers);
    bool initWithArray(SGArray* layers);

    void addLayer(SGLayer* layer);
    // Replaces the shown layer (cleaned up) by layer n. A bad index, or a slot emptied by
    // switchToAndReleaseMe, is refused with a log line.
    void switchTo(unsigned int n);
    // As switchTo, and the layer switched away from is let go.
    void switchToAndReleaseMe(unsigned int n);

    unsigned int getEnabledLayer() const;
    unsigned int getLayerCount() const;

private:
    bool isUsableIndex(unsigned int n, const char* operation) const;
    void switchLayers(unsigned int n, bool releaseCurrent);

    unsigned int m_enabledLayer = 0;
    std::vector<Retained<SGLayer>> m_layers;
};

} // namespace engine2d
