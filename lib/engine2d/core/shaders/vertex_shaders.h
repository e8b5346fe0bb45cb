#pragma once

namespace engine2d
{

// The vertex shaders that several programs share: the built-in programs and the filters.
// Each is compiled behind the program class's precision line and built-in uniform header, and
// places a_position by SG_MVPMatrix.

// Passes a_color on as v_fragmentColor and a_texCoord as v_texCoord.
extern const char* const kPositionTextureColorVert;
// Passes a_color on as v_fragmentColor.
extern const char* const kPositionColorVert;
// Passes a_texCoord on as v_texCoord.
extern const char* const kPositionTextureVert;

} // namespace engine2d
