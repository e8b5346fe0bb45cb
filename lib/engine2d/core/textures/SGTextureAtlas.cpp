/*
 * Keeps an array of quads in memory with a copy in a GL vertex buffer, and draws ranges of it as
 * indexed triangles. Edits by index change the array and widen one dirty range; the next draw
 * sends that range to the buffer before its draw calls. checkRange comes first in those edits, so
 * a refused one changes nothing. m_capacity sizes the arrays and both buffers and has to be set
 * before they are filled and uploaded, while m_totalQuads only says how many quads drawAllQuads
 * draws.
 */
#include "core/textures/SGTextureAtlas.h"

#include "core/log/SGLog.h"
#include "core/renderer/RenderServices.h"
#include "core/renderer/gl_state_cache.h"
#include "core/shaders/vertex_attributes.h"
#include "core/textures/SGTexture2D.h"
#include "core/textures/quad_vertex_pointers.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>

namespace engine2d
{

namespace
{

constexpr size_t kIndicesPerQuad = 6;

} // namespace

SGTextureAtlas* SGTextureAtlas::createWithTexture(SGTexture2D* texture, unsigned int capacity)
{
    auto* atlas = new SGTextureAtlas();
    if (!atlas->initWithTexture(texture, capacity))
    {
        delete atlas;
        return nullptr;
    }
    atlas->autorelease();
    return atlas;
}

SGTextureAtlas::SGTextureAtlas() = default;

SGTextureAtlas::~SGTextureAtlas()
{
    delete[] m_quads;
    delete[] m_indices;
    if (m_buffers[0] != 0)
    {
        glDeleteBuffers(2, m_buffers);
    }
}

bool SGTextureAtlas::initWithTexture(SGTexture2D* texture, unsigned int capacity)
{
    m_totalQuads = 0;
    m_capacity = capacity;
    m_texture.reset(texture);
    m_quads = new (std::nothrow) sgQuad[capacity]();
    m_indices = new (std::nothrow) uint16_t[indexedQuads() * kIndicesPerQuad]();
    if (m_quads == nullptr || m_indices == nullptr)
    {
        SGLogError("SGTextureAtlas: no memory for %u quads", capacity);
        delete[] m_quads;
        delete[] m_indices;
        m_quads = nullptr;
        m_indices = nullptr;
        m_texture.reset();
        m_capacity = 0;
        return false;
    }
    fillIndices();
    glGenBuffers(2, m_buffers);
    uploadBuffers();
    markDirty(0, m_capacity);
    return true;
}

unsigned int SGTextureAtlas::getQuadCount() const
{
    return m_totalQuads;
}

unsigned int SGTextureAtlas::getQuadCapacity() const
{
    return m_capacity;
}

SGTexture2D* SGTextureAtlas::getTexture() const
{
    return m_texture.get();
}

void SGTextureAtlas::setTexture(SGTexture2D* texture)
{
    m_texture.reset(texture);
}

sgQuad* SGTextureAtlas::getQuadArray()
{
    // Marked at the time of the call, not of the write: once a draw has uploaded the range, writes
    // through a pointer kept from before go unnoticed. Fetch it again for each round of edits.
    markDirty(0, m_capacity);
    return m_quads;
}

void SGTextureAtlas::setQuadArray(sgQuad* quads)
{
    m_quads = quads;
}

void SGTextureAtlas::setQuadAt(const sgQuad& quad, unsigned int index)
{
    if (!checkRange("setQuadAt", index, 1, m_capacity))
    {
        return;
    }
    m_quads[index] = quad;
    // Writing past the end raises the count over the gap: with 4 quads in use, setting index 9
    // makes it 10, and quads 4 to 8 are drawn with what the array holds.
    m_totalQuads = std::max(m_totalQuads, index + 1);
    markDirty(index, index + 1);
}

void SGTextureAtlas::insertQuadAt(const sgQuad& quad, unsigned int index)
{
    if (!checkRange("insertQuadAt", index, 0, m_totalQuads) ||
        !checkRange("insertQuadAt", m_totalQuads, 1, m_capacity))
    {
        return;
    }
    // With 3 quads in use and index 1, quads 1 and 2 move to 2 and 3 and the new one lands at 1.
    // Source and target overlap, which memcpy does not allow.
    std::memmove(&m_quads[index + 1], &m_quads[index],
                 (m_totalQuads - index) * sizeof(sgQuad));
    ++m_totalQuads;
    m_quads[index] = quad;
    markDirty(index, m_totalQuads);
}

void SGTextureAtlas::removeQuadAt(unsigned int index)
{
    removeQuadsAt(index, 1);
}

void SGTextureAtlas::removeQuadsAt(unsigned int index, unsigned int amount)
{
    if (!checkRange("removeQuadsAt", index, amount, m_totalQuads))
    {
        return;
    }
    // With 10 quads, removing 3 at index 2 moves quads 5 to 9 down to 2 to 6. Removing the tail
    // moves none, and markDirty ignores the empty range.
    const unsigned int moved = m_totalQuads - index - amount;
    std::memmove(&m_quads[index], &m_quads[index + amount], moved * sizeof(sgQuad));
    m_totalQuads -= amount;
    markDirty(index, index + moved);
}

void SGTextureAtlas::removeAllQuads()
{
    m_totalQuads = 0;
}

bool SGTextureAtlas::changeCapacity(unsigned int newCapacity)
{
    if (newCapacity == m_capacity)
    {
        return true;
    }
    auto* quads = new (std::nothrow) sgQuad[newCapacity]();
    auto* indices =
        new (std::nothrow) uint16_t[std::min(newCapacity, kQuadsPerDraw) * kIndicesPerQuad]();
    const unsigned int kept = std::min(newCapacity, m_capacity);
    if (quads == nullptr || indices == nullptr)
    {
        SGLogError("SGTextureAtlas: no memory for %u quads", newCapacity);
        delete[] quads;
        delete[] indices;
        // The old arrays go as well, so a failed call loses the quads; capacity 0 makes checkRange
        // refuse later writes and lets another changeCapacity start afresh.
        delete[] m_quads;
        delete[] m_indices;
        m_quads = nullptr;
        m_indices = nullptr;
        m_capacity = 0;
        m_totalQuads = 0;
        m_dirtyBegin = m_dirtyEnd = 0;
        return false;
    }
    // After a failed allocation m_quads is null and the capacity 0; memcpy must not get a null
    // pointer even for no bytes.
    if (kept != 0)
    {
        std::memcpy(quads, m_quads, kept * sizeof(sgQuad));
    }
    delete[] m_quads;
    delete[] m_indices;
    m_quads = quads;
    m_indices = indices;
    m_capacity = newCapacity;
    m_totalQuads = std::min(m_totalQuads, newCapacity);
    fillIndices();
    if (m_buffers[0] == 0)
    {
        glGenBuffers(2, m_buffers);
    }
    uploadBuffers();
    markDirty(0, m_capacity);
    return true;
}

// Only raises the count and marks nothing, so the quads must have been written in a way that marks
// them, such as through a fresh getQuadArray.
void SGTextureAtlas::addToTotalQuads(unsigned int amount)
{
    if (!checkRange("addToTotalQuads", m_totalQuads, amount, m_capacity))
    {
        return;
    }
    m_totalQuads += amount;
}

// Takes the block out, slides the quads between the two places over the hole, and puts the block
// back so that it starts at newIndex. Moving 2 quads from 5 to 1 shifts quads 1 to 4 up to 3 to 6;
// moving them from 1 to 5 shifts quads 3 to 6 down to 1 to 4.
void SGTextureAtlas::moveQuadBlock(unsigned int oldIndex, unsigned int amount,
                                   unsigned int newIndex)
{
    if (oldIndex == newIndex || !checkRange("moveQuadBlock", oldIndex, amount, m_capacity) ||
        !checkRange("moveQuadBlock", newIndex, amount, m_capacity))
    {
        return;
    }
    auto* block = new (std::nothrow) sgQuad[amount];
    if (block == nullptr)
    {
        SGLogError("SGTextureAtlas: no memory to move %u quads", amount);
        return;
    }
    std::memcpy(block, &m_quads[oldIndex], amount * sizeof(sgQuad));
    if (newIndex < oldIndex)
    {
        std::memmove(&m_quads[newIndex + amount], &m_quads[newIndex],
                     (oldIndex - newIndex) * sizeof(sgQuad));
    }
    else
    {
        std::memmove(&m_quads[oldIndex], &m_quads[oldIndex + amount],
                     (newIndex - oldIndex) * sizeof(sgQuad));
    }
    std::memcpy(&m_quads[newIndex], block, amount * sizeof(sgQuad));
    delete[] block;
    markDirty(std::min(oldIndex, newIndex), std::max(oldIndex, newIndex) + amount);
}

// Moves the quads from index to the end of those in use, opening or closing a gap. The count
// stays: after opening a gap of 3, drawAllQuads reaches the last 3 quads only once
// addToTotalQuads(3) has run.
void SGTextureAtlas::shiftQuadsTo(unsigned int index, unsigned int newIndex)
{
    if (!checkRange("shiftQuadsTo", index, 0, m_totalQuads))
    {
        return;
    }
    const unsigned int amount = m_totalQuads - index;
    if (!checkRange("shiftQuadsTo", newIndex, amount, m_capacity))
    {
        return;
    }
    std::memmove(&m_quads[newIndex], &m_quads[index], amount * sizeof(sgQuad));
    markDirty(newIndex, newIndex + amount);
}

void SGTextureAtlas::clearQuads(unsigned int index, unsigned int amount)
{
    if (!checkRange("clearQuads", index, amount, m_capacity))
    {
        return;
    }
    std::memset(static_cast<void*>(&m_quads[index]), 0, amount * sizeof(sgQuad));
    markDirty(index, index + amount);
}

void SGTextureAtlas::drawAllQuads()
{
    drawQuadRange(m_totalQuads, 0);
}

void SGTextureAtlas::drawQuadRange(unsigned int count, unsigned int start)
{
    if (count == 0 || !checkRange("drawQuadRange", start, count, m_capacity))
    {
        return;
    }
    glStateBindTexture2D(m_texture.get() != nullptr ? m_texture->getName() : 0);
    // Has to be bound before uploadDirtyQuads, which writes to whatever array buffer is bound.
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    if (isDirty())
    {
        uploadDirtyQuads();
    }
    glStateEnableVertexAttribs(kSGVertexAttribFlag_PosColorTex);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    // One call per kQuadsPerDraw quads: the indices count from each call's first quad.
    for (unsigned int drawn = 0; drawn < count;)
    {
        // 40000 quads take three calls, of 16384, 16384 and 7232.
        const unsigned int quads = std::min(count - drawn, kQuadsPerDraw);
        pointAttributesAtBufferedQuads(start + drawn);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * kIndicesPerQuad),
                       GL_UNSIGNED_SHORT, nullptr);
        RenderServices::current()->addDrawCall();
        drawn += quads;
    }
    // While a buffer is bound, GL reads attribute and index pointers as offsets into it, so later
    // code drawing from client memory needs both unbound.
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void SGTextureAtlas::uploadDirtyQuads()
{
    // Everything changed goes up, drawn or not: a later draw of another range must not find
    // stale quads. When most of the array changed (sprites moving every frame), the whole array
    // goes into new storage: the driver keeps the old one for draws still reading it instead
    // of waiting for them, as writing into the old storage would.
    const unsigned int dirty = m_dirtyEnd - m_dirtyBegin;
    // With a capacity of 100, changing quads 5 and 80 gives a range of 76 quads, so the whole
    // array goes up; changing quads 10 to 29 gives 20, written in place.
    if (dirty >= m_capacity / 2)
    {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity * sizeof(sgQuad)),
                     m_quads, GL_DYNAMIC_DRAW);
    }
    else
    {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(m_dirtyBegin * sizeof(sgQuad)),
                        static_cast<GLsizeiptr>(dirty * sizeof(sgQuad)), &m_quads[m_dirtyBegin]);
    }
    m_dirtyBegin = m_dirtyEnd = 0;
}

unsigned int SGTextureAtlas::indexedQuads() const
{
    return std::min(m_capacity, kQuadsPerDraw);
}

bool SGTextureAtlas::isDirty() const
{
    return m_dirtyEnd > m_dirtyBegin;
}

void SGTextureAtlas::fillIndices()
{
    fillQuadIndices(m_indices, indexedQuads());
}

void SGTextureAtlas::uploadBuffers()
{
    glBindBuffer(GL_ARRAY_BUFFER, m_buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_capacity * sizeof(sgQuad)), m_quads,
                 GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexedQuads() * kIndicesPerQuad * sizeof(uint16_t)),
                 m_indices, GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

// The end is exclusive. One range covers all edits: 2 to 4 joined with 10 to 12 becomes 2 to 12,
// and the unchanged quads between go up too.
void SGTextureAtlas::markDirty(unsigned int begin, unsigned int end)
{
    end = std::min(end, m_capacity);
    if (begin >= end)
    {
        return;
    }
    if (!isDirty())
    {
        m_dirtyBegin = begin;
        m_dirtyEnd = end;
        return;
    }
    m_dirtyBegin = std::min(m_dirtyBegin, begin);
    m_dirtyEnd = std::max(m_dirtyEnd, end);
}

bool SGTextureAtlas::checkRange(const char* operation, unsigned int index, unsigned int amount,
                                unsigned int limit) const
{
    // Testing the index first keeps limit - index from wrapping below zero. Adding index and
    // amount instead could wrap: index 2 with amount 4294967295 gives 1, which would pass.
    if (index > limit || amount > limit - index)
    {
        SGLogError("SGTextureAtlas %s: quads %u to %u + %u are past the limit %u", operation,
                    index, index, amount, limit);
        return false;
    }
    return true;
}

} // namespace engine2d
