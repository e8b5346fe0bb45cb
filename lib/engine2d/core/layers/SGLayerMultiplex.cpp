/*
 * Keeps a list of retained layers and makes one of them at a time a child of this node, so that
 * only that one is in the tree. The create functions fill the list through initWithLayers or
 * initWithArray, which show slot 0, and addLayer appends to it later. Both switch calls check the
 * index with isUsableIndex and then share switchLayers. A released layer leaves an empty slot
 * behind, so the indexes of the other layers never shift.
 */
#include "core/layers/SGLayerMultiplex.h"

#include "core/base/SGArray.h"
#include "core/layers/create_initialised.h"
#include "core/log/SGLog.h"

namespace engine2d
{

namespace
{
constexpr size_t kListCapacity = 5;
} // namespace

SGLayerMultiplex* SGLayerMultiplex::create()
{
    // Only the base initialisation runs and the list stays empty, so every switch is refused until
    // addLayer has supplied a layer.
    return createInitialised<SGLayerMultiplex>([](SGLayerMultiplex* multiplex)
                                               { return multiplex->SGLayer::init(); });
}

SGLayerMultiplex* SGLayerMultiplex::create(SGLayer* layer, ...)
{
    va_list layers;
    va_start(layers, layer);
    SGLayerMultiplex* multiplex =
        createInitialised<SGLayerMultiplex>([layer, &layers](SGLayerMultiplex* created)
                                            { return created->initWithLayers(layer, layers); });
    va_end(layers);
    return multiplex;
}

SGLayerMultiplex* SGLayerMultiplex::createWithLayer(SGLayer* layer)
{
    return create(layer, nullptr);
}

SGLayerMultiplex* SGLayerMultiplex::createWithArray(SGArray* layers)
{
    return createInitialised<SGLayerMultiplex>([layers](SGLayerMultiplex* multiplex)
                                               { return multiplex->initWithArray(layers); });
}

bool SGLayerMultiplex::initWithLayers(SGLayer* layer, va_list layers)
{
    if (layer == nullptr || !SGLayer::init())
    {
        return false;
    }
    m_layers.clear();
    m_layers.reserve(kListCapacity);
    // The named argument comes first and the rest are read up to the null: create(a, b, nullptr)
    // stores a and b. Without that null the loop would read past the arguments.
    for (SGLayer* next = layer; next != nullptr; next = va_arg(layers, SGLayer*))
    {
        m_layers.emplace_back(next);
    }
    m_enabledLayer = 0;
    addChild(m_layers[0].get());
    return true;
}

bool SGLayerMultiplex::initWithArray(SGArray* layers)
{
    // An empty array is refused here because slot 0 is used below without a further check.
    if (layers == nullptr || layers->count() == 0 || !SGLayer::init())
    {
        return false;
    }
    m_layers.clear();
    m_layers.reserve(layers->count());
    for (SGObject* object : *layers)
    {
        auto* layer = dynamic_cast<SGLayer*>(object);
        if (layer == nullptr)
        {
            SGLogError("SGLayerMultiplex: initWithArray refused an element that is no layer");
            m_layers.clear();
            return false;
        }
        m_layers.emplace_back(layer);
    }
    m_enabledLayer = 0;
    addChild(m_layers[0].get());
    return true;
}

void SGLayerMultiplex::addLayer(SGLayer* layer)
{
    if (layer == nullptr)
    {
        SGLogError("SGLayerMultiplex: addLayer refused a null layer");
        return;
    }
    // The layer is stored but not shown; its index is the layer count before the call.
    m_layers.emplace_back(layer);
}

bool SGLayerMultiplex::isUsableIndex(unsigned int n, const char* operation) const
{
    // The range test must come first, as it guards the indexing after it.
    if (n >= m_layers.size() || !m_layers[n])
    {
        SGLogError("SGLayerMultiplex: %s(%u) refused: %s", operation, n,
                    n >= m_layers.size() ? "no such layer" : "the layer was released");
        return false;
    }
    return true;
}

void SGLayerMultiplex::switchLayers(unsigned int n, bool releaseCurrent)
{
    if (m_enabledLayer < m_layers.size() && m_layers[m_enabledLayer])
    {
        // The slot still holds the layer during the removal, so the pointer stays valid until the
        // reset below.
        removeChild(m_layers[m_enabledLayer].get(), true);
        if (releaseCurrent)
        {
            m_layers[m_enabledLayer].reset();
        }
    }
    m_enabledLayer = n;
    // Switching to the layer just let go leaves nothing to show.
    if (m_layers[n])
    {
        addChild(m_layers[n].get());
    }
}

void SGLayerMultiplex::switchTo(unsigned int n)
{
    if (isUsableIndex(n, "switchTo"))
    {
        switchLayers(n, false);
    }
}

void SGLayerMultiplex::switchToAndReleaseMe(unsigned int n)
{
    if (isUsableIndex(n, "switchToAndReleaseMe"))
    {
        switchLayers(n, true);
    }
}

unsigned int SGLayerMultiplex::getEnabledLayer() const
{
    return m_enabledLayer;
}

// Slots emptied by switchToAndReleaseMe still count.
unsigned int SGLayerMultiplex::getLayerCount() const
{
    return static_cast<unsigned int>(m_layers.size());
}

} // namespace engine2d
