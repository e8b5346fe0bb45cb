#pragma once

#include "gui/graphic/buffer/IBuffer.h"

#include <vector>

namespace gui
{

// One vertex as it lies in the GL vertex buffer (stride 24): position (z always 0), texture
// coordinate, and a colour as normalised bytes.
struct UIVertex
{
    float x;
    float y;
    float z;
    float u;
    float v;
    Color color;
};
static_assert(sizeof(UIVertex) == 24, "the vertex layout is fixed");

// The quads of one texture batch: client arrays (four vertices and six 16-bit indices per
// quad) and the GL buffers they are uploaded to, which grow to the largest frame and are
// reused. Quads are cut to their clip rectangle as they are appended.
//
// 16-bit indices reach at most 65,536 vertices, so the quads are kept in segments of at most
// that many vertices, each indexed from its own first vertex; drawing issues one draw call
// per segment with the attribute pointers moved to it.
class CBuffer : public IBuffer
{
public:
    static constexpr int kMaxSegmentVertices = 65536;

    ~CBuffer() override;

    void upload() override;
    void clear(int mode) override;
    int getIndexCount() const override;
    int getUploadedIndexCount() const override;
    const uint16_t* getIndexData() const override;
    void addQuad(const Block& block, const Atlasmap& atlas, const Block& clip) override;
    void addQuad(const Block& block, const Atlasmap& atlas, const Block& clip,
                 const Color& color) override;
    void addQuad(const Block& block, const Atlasmap& atlas, const Block& clip, const Color& c1,
                 const Color& c2, const Color& c3, const Color& c4) override;
    void bindAttributes(IShader* shader) override;
    void unbindAttributes(IShader* shader) override;
    void setMatrix(const float* matrix) override;
    void setClip(const Block* clip) override;
    void bindIndexBuffer() override;
    void bindVertexBuffer() override;
    void unbindVertexBuffer() override;
    void unbindIndexBuffer() override;

    // Draws the uploaded indices with the attributes bound by bindAttributes: one draw call
    // per segment. Returns the number of draw calls.
    int _drawSegments();

    int getVertexCount() const
    {
        return static_cast<int>(m_vertices.size());
    }
    const UIVertex* getVertexData() const
    {
        return m_vertices.data();
    }

private:
    // Where a segment starts in the client arrays.
    struct Segment
    {
        int firstVertex;
        int firstIndex;
    };

    // The clip that applies: the buffer's own when set, else the one passed in.
    const Block& _make_clip(const Block& clip) const;
    void _pointAttributes(int firstVertex);

    unsigned int m_vertexBuffer = 0;
    int m_uploadedVertexCount = 0;
    int m_vertexCapacity = 0;
    unsigned int m_indexBuffer = 0;
    int m_uploadedIndexCount = 0;
    int m_indexCapacity = 0;
    std::vector<UIVertex> m_vertices;
    std::vector<uint16_t> m_indices;
    std::vector<Segment> m_segments;
    std::vector<Segment> m_uploadedSegments;
    const float* m_matrix = nullptr;
    const Block* m_clip = nullptr;
    // Attribute locations of the program bound by bindAttributes; -1 when absent.
    int m_locations[3] = {-1, -1, -1};
};

} // namespace gui
