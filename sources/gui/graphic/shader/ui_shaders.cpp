/*
 * Holds the GLSL sources of the UI programs and the shader classes that load them, which differ in
 * cache key, fragment source and isFontShader answer. Each key must stay unique, because a key
 * found in the cache returns its program whatever sources are passed.
 */
#include "gui/graphic/shader/ui_shaders.h"

namespace gui
{

namespace
{
// The name projetion must match the string in BaseShader::setProjection; otherwise the lookup
// gives -1 and the matrix is silently not set.
const char* const kVertexSource = R"(
attribute vec3 in_vertex;
attribute vec4 in_color;
attribute vec2 in_texcoord0;
uniform mat4 projetion;
varying vec4 v_color;
varying vec2 v_texcoord;
void main()
{
    gl_Position = projetion * vec4(in_vertex, 1.0);
    v_color = in_color;
    v_texcoord = in_texcoord0;
}
)";

const char* const kWidgetFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texcoord;
uniform sampler2D in_texture;
void main()
{
    gl_FragColor = texture2D(in_texture, v_texcoord) * v_color;
}
)";

// The weights add up to 1, so white stays white, while pure red becomes 0.299. Alpha is kept, and
// premultiplied input stays premultiplied.
const char* const kGreyWidgetFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texcoord;
uniform sampler2D in_texture;
void main()
{
    vec4 c = texture2D(in_texture, v_texcoord) * v_color;
    float grey = dot(c.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, c.a);
}
)";

// The sampler is called texture here but in_texture in the widget programs, so code that sets it
// must choose the name by kind of program.
const char* const kFontFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texcoord;
uniform sampler2D texture;
void main()
{
    gl_FragColor = vec4(v_color.rgb, v_color.a * texture2D(texture, v_texcoord).a);
}
)";

const char* const kGreyFontFragment = R"(
#ifdef GL_ES
precision mediump float;
#endif
varying vec4 v_color;
varying vec2 v_texcoord;
uniform sampler2D texture;
void main()
{
    float grey = dot(v_color.rgb, vec3(0.299, 0.587, 0.114));
    gl_FragColor = vec4(grey, grey, grey, v_color.a * texture2D(texture, v_texcoord).a);
}
)";
} // namespace

WidgetShader::WidgetShader()
{
    // Virtual calls in a constructor do not reach a derived class, and the qualified name makes
    // that plain.
    WidgetShader::load();
}

bool WidgetShader::isFontShader() const
{
    return false;
}

void WidgetShader::load()
{
    _loadProgram("widgetshader", kVertexSource, kWidgetFragment);
}

FontShader::FontShader()
{
    FontShader::load();
}

bool FontShader::isFontShader() const
{
    return true;
}

void FontShader::load()
{
    _loadProgram("fontshader", kVertexSource, kFontFragment);
}

GreyWidgetShader::GreyWidgetShader()
{
    GreyWidgetShader::load();
}

bool GreyWidgetShader::isFontShader() const
{
    return false;
}

void GreyWidgetShader::load()
{
    _loadProgram("greywidgetshader", kVertexSource, kGreyWidgetFragment);
}

GreyFontShader::GreyFontShader()
{
    GreyFontShader::load();
}

bool GreyFontShader::isFontShader() const
{
    return true;
}

void GreyFontShader::load()
{
    _loadProgram("greyfontshader", kVertexSource, kGreyFontFragment);
}

} // namespace gui
