#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"
#include "core/textures/quad_records.h"

#include <cstdint>

namespace engine2d
{

class SGTexture2D;

// An array of textured, coloured quads that share one texture, mirrored in a vertex and an
// index buffer, drawing any run of quads with one draw call. Owns both arrays and both GL
// buffers; retains the texture. Main (GL) thread only.
//
// Indices are 16-bit and reach kQuadsPerDraw quads, so a longer run is drawn in several calls,
// each with the vertex arrays starting at its first quad: an atlas of any size draws. Changed
// quads are tracked as one dirty range, and a draw uploads that whole range, drawn or not; a
// range of half the capacity or more replaces the vertex buffer's storage whole.
class SGTextureAtlas : public SGObject
{
public:
    static constexpr unsigned int kQuadsPerDraw = 16384;

    // Autoreleased; null when init fails.
    static SGTextureAtlas* createWithTexture(SGTexture2D* texture, unsigned int capacity);

    SGTextureAtlas();
    ~SGTextureAtlas() override;

    // False, after logging, when the arrays cannot be allocated; the atlas is then empty with
    // capacity 0.
    bool initWithTexture(SGTexture2D* texture, unsigned int capacity);

    virtual unsigned int getQuadCount() const;
    virtual unsigned int getQuadCapacity() const;
    virtual SGTexture2D* getTexture() const;
    virtual void setTexture(SGTexture2D* texture);
    // The caller may write into the array: every quad counts as changed.
    virtual sgQuad* getQuadArray();
    // Takes the pointer as it is: no copy, nothing marked, the old array not freed (the caller
    // swapped it out). The atlas frees the new one, so it must come from new[] with at least
    // the capacity.
    virtual void setQuadArray(sgQuad* quads);

    // Each operation below refuses, with a log line, indices and amounts past the capacity
    // (or past the quads in use where it moves them), leaving the atlas as it was.
    void setQuadAt(const sgQuad& quad, unsigned int index);
    void insertQuadAt(const sgQuad& quad, unsigned int index);
    void removeQuadAt(unsigned int index);
    void removeQuadsAt(unsigned int index, unsigned int amount);
    void removeAllQuads();
    // False, after logging, when memory runs out (the atlas then empty with capacity 0).
    bool changeCapacity(unsigned int newCapacity);
    // The caller has filled the quads.
    void addToTotalQuads(unsigned int amount);
    void moveQuadBlock(unsigned int oldIndex, unsigned int amount, unsigned int newIndex);
    void shiftQuadsTo(unsigned int index, unsigned int newIndex);
    void clearQuads(unsigned int index, unsigned int amount);

    // The caller has made a program current, applied its uniforms and set the blend function.
    void drawAllQuads();
    void drawQuadRange(unsigned int count, unsigned int start);

    // Whether quads changed since the last upload.
    bool isDirty() const;

private:
    // The quads the index array covers: the capacity, up to kQuadsPerDraw.
    unsigned int indexedQuads() const;
    void fillIndices();
    void uploadDirtyQuads();
    void uploadBuffers();
    void markDirty(unsigned int begin, unsigned int end);
    bool checkRange(const char* operation, unsigned int index, unsigned int amount,
                    unsigned int limit) const;

    uint16_t* m_indices = nullptr;
    uint32_t m_buffers[2] = {0, 0};
    unsigned int m_dirtyBegin = 0;
    unsigned int m_dirtyEnd = 0;
    unsigned int m_totalQuads = 0;
    unsigned int m_capacity = 0;
    Retained<SGTexture2D> m_texture;
    sgQuad* m_quads = nullptr;
};

} // namespace engine2d
