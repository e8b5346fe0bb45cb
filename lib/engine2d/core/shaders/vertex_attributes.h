#pragma once

namespace engine2d
{

// Vertex attribute indices that every program binds and every draw path feeds.
constexpr unsigned int kSGVertexAttrib_Position = 0;
constexpr unsigned int kSGVertexAttrib_Color = 1;
constexpr unsigned int kSGVertexAttrib_TexCoords = 2;

// Bits of glStateEnableVertexAttribs, one per attribute index.
constexpr unsigned int kSGVertexAttribFlag_None = 0;
constexpr unsigned int kSGVertexAttribFlag_Position = 1 << 0;
constexpr unsigned int kSGVertexAttribFlag_Color = 1 << 1;
constexpr unsigned int kSGVertexAttribFlag_TexCoords = 1 << 2;
constexpr unsigned int kSGVertexAttribFlag_PosColorTex =
    kSGVertexAttribFlag_Position | kSGVertexAttribFlag_Color | kSGVertexAttribFlag_TexCoords;

// Attribute names the built-in programs declare.
constexpr const char* kSGAttributeNamePosition = "a_position";
constexpr const char* kSGAttributeNameColor = "a_color";
constexpr const char* kSGAttributeNameTexCoord = "a_texCoord";

} // namespace engine2d
