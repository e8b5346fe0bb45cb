/*
 * Keeps engine settings in one dictionary, with GL capabilities also held in plain fields for the
 * typed getters. sharedConfiguration creates the store and init gives it the built-in keys;
 * gatherGPUInfo overwrites the gl.* values, while a loaded configuration adds only keys that are
 * absent. The lookups getCString, getBool and getNumber go through getObject and fall back to the
 * caller's default. Before gatherGPUInfo has run, the capability getters answer 0 or false.
 */
#include "core/config/SGConfiguration.h"

#include "core/base/SGBool.h"
#include "core/base/SGDictionary.h"
#include "core/base/SGDouble.h"
#include "core/base/SGInteger.h"
#include "core/base/SGString.h"
#include "core/config/engine_version.h"
#include "core/log/SGLog.h"
#include "core/director_services/DirectorServices.h"

#include <GLES2/gl2.h>

#include <cstdio>

namespace engine2d
{

namespace
{
// GL_MAX_SAMPLES_APPLE; GLES 3 answers the same value as GL_MAX_SAMPLES.
constexpr GLenum kMaxSamplesQuery = 0x8D57;

// The process's one instance, owned through this pointer until purgeConfiguration releases it.
SGConfiguration* sharedConfigurationInstance = nullptr;

std::string glText(GLenum name)
{
    // glGetString answers null on failure, for instance without a current context, and a
    // std::string must not be built from null.
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : std::string();
}

// The major version of an OpenGL ES version text ("OpenGL ES 3.2 Mesa …"); 0 when unknown.
int glesMajorVersion(const std::string& version)
{
    int major = 0;
    int minor = 0;
    // Both numbers must parse: "OpenGL ES-CM 1.1" stops at the hyphen and gives 0.
    if (std::sscanf(version.c_str(), "OpenGL ES %d.%d", &major, &minor) == 2)
    {
        return major;
    }
    return 0;
}

// Null for a null dictionary, an absent key or a value of another class, so lookups can be chained
// and checked once at the end.
template <typename T> T* dictionaryValue(SGDictionary* dictionary, const char* key)
{
    return dictionary != nullptr ? dynamic_cast<T*>(dictionary->objectForKey(key)) : nullptr;
}
} // namespace

SGConfiguration* SGConfiguration::sharedConfiguration()
{
    if (sharedConfigurationInstance == nullptr)
    {
        sharedConfigurationInstance = new SGConfiguration();
        sharedConfigurationInstance->init();
    }
    return sharedConfigurationInstance;
}

void SGConfiguration::purgeConfiguration()
{
    // The pointer is cleared before the release, so code that asks for the store during
    // destruction does not get the dying object.
    SGConfiguration* configuration = sharedConfigurationInstance;
    sharedConfigurationInstance = nullptr;
    if (configuration != nullptr)
    {
        configuration->release();
    }
}

SGConfiguration::~SGConfiguration()
{
    // Covers a release that did not come through purgeConfiguration, which would otherwise leave
    // the pointer dangling.
    if (sharedConfigurationInstance == this)
    {
        sharedConfigurationInstance = nullptr;
    }
}

bool SGConfiguration::init()
{
    m_valueDict = Retained<SGDictionary>::adopt(new SGDictionary());
    SGDictionary* values = m_valueDict.get();
    values->setObject(SGString::create(engineVersionText()), "engine2d.version");
    values->setObject(SGBool::create(false), "engine2d.compiled_with_profiler");
    values->setObject(SGBool::create(true), "engine2d.compiled_with_gl_state_cache");
    return true;
}

void SGConfiguration::gatherGPUInfo()
{
    SGDictionary* values = m_valueDict.get();
    const std::string version = glText(GL_VERSION);
    values->setObject(SGString::create(glText(GL_VENDOR)), "gl.vendor");
    values->setObject(SGString::create(glText(GL_RENDERER)), "gl.renderer");
    values->setObject(SGString::create(version), "gl.version");

    // The extension text must be stored before the first checkForGLExtension call below; a null
    // answer is remembered as unknown.
    const GLubyte* extensions = glGetString(GL_EXTENSIONS);
    m_hasGLExtensions = extensions != nullptr;
    m_glExtensions = m_hasGLExtensions ? reinterpret_cast<const char*>(extensions) : "";

    // A failed glGetIntegerv leaves its target unwritten, so value is zeroed before each query
    // lest an earlier answer be taken for this one.
    GLint value = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    m_maxTextureSize = value;
    values->setObject(SGInteger::create(m_maxTextureSize), "gl.max_texture_size");

    value = 0;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &value);
    m_maxTextureUnits = value;
    values->setObject(SGInteger::create(m_maxTextureUnits), "gl.max_texture_units");

    // Plain GLES 2 without the multisample extension refuses this query with an error that
    // would stay pending and fail a later, unrelated check; such a context has no samples.
    value = 0;
    if (glesMajorVersion(version) >= 3 || checkForGLExtension("GL_APPLE_framebuffer_multisample"))
    {
        glGetIntegerv(kMaxSamplesQuery, &value);
    }
    m_maxSamplesAllowed = value;
    values->setObject(SGInteger::create(m_maxSamplesAllowed), "gl.max_samples_allowed");

    m_supportsPVRTC = checkForGLExtension("GL_IMG_texture_compression_pvrtc");
    values->setObject(SGBool::create(m_supportsPVRTC), "gl.supports_PVRTC");
    // GLES 2 itself accepts textures whose sides are not powers of two, with edge clamping and no
    // mipmaps, so no extension is asked for.
    m_supportsNPOT = true;
    values->setObject(SGBool::create(m_supportsNPOT), "gl.supports_NPOT");
    m_supportsBGRA8888 = checkForGLExtension("GL_IMG_texture_format_BGRA888");
    values->setObject(SGBool::create(m_supportsBGRA8888), "gl.supports_BGRA8888");
    m_supportsDiscardFramebuffer = checkForGLExtension("GL_EXT_discard_framebuffer");
    values->setObject(SGBool::create(m_supportsDiscardFramebuffer),
                      "gl.supports_discard_framebuffer");
    // Named without a vendor prefix, so GL_OES_vertex_array_object matches as well as another
    // vendor's.
    m_supportsShareableVAO = checkForGLExtension("vertex_array_object");
    values->setObject(SGBool::create(m_supportsShareableVAO), "gl.supports_vertex_array_object");

    // glGetError also resets the flag it returns; the error may have been raised before these
    // queries.
    const GLenum error = glGetError();
    if (error != GL_NO_ERROR)
    {
        SGLogWarning("configuration: GL error 0x%04X pending after the capability queries", error);
    }
}

bool SGConfiguration::checkForGLExtension(const std::string& name) const
{
    // A substring search: a name that is part of a longer extension name counts as present too.
    return m_hasGLExtensions && m_glExtensions.find(name) != std::string::npos;
}

int SGConfiguration::getMaxTextureSize() const
{
    return m_maxTextureSize;
}

int SGConfiguration::getMaxModelviewStackDepth() const
{
    return m_maxModelviewStackDepth;
}

int SGConfiguration::getMaxTextureUnits() const
{
    return m_maxTextureUnits;
}

bool SGConfiguration::supportsNPOT() const
{
    return m_supportsNPOT;
}

bool SGConfiguration::supportsPVRTC() const
{
    return m_supportsPVRTC;
}

bool SGConfiguration::supportsBGRA8888() const
{
    return m_supportsBGRA8888;
}

bool SGConfiguration::supportsDiscardFramebuffer() const
{
    return m_supportsDiscardFramebuffer;
}

bool SGConfiguration::supportsShareableVAO() const
{
    return m_supportsShareableVAO;
}

const char* SGConfiguration::getCString(const char* key, const char* defaultValue) const
{
    if (auto* text = dynamic_cast<SGString*>(getObject(key)))
    {
        return text->getCString();
    }
    return defaultValue;
}

bool SGConfiguration::getBool(const char* key, bool defaultValue) const
{
    // A null object fails both casts, so a null or absent key ends at the default. An integer 1
    // does as well: only bools and strings are converted.
    SGObject* object = getObject(key);
    if (auto* boolean = dynamic_cast<SGBool*>(object))
    {
        return boolean->getValue();
    }
    if (auto* text = dynamic_cast<SGString*>(object))
    {
        return text->boolValue();
    }
    return defaultValue;
}

double SGConfiguration::getNumber(const char* key, double defaultValue) const
{
    SGObject* object = getObject(key);
    if (auto* number = dynamic_cast<SGDouble*>(object))
    {
        return number->getValue();
    }
    if (auto* integer = dynamic_cast<SGInteger*>(object))
    {
        return integer->getValue();
    }
    if (auto* text = dynamic_cast<SGString*>(object))
    {
        return text->doubleValue();
    }
    return defaultValue;
}

// The caller gets a borrowed pointer and must retain it to keep it past a replacement.
SGObject* SGConfiguration::getObject(const char* key) const
{
    if (key == nullptr)
    {
        return nullptr;
    }
    return m_valueDict->objectForKey(key);
}

void SGConfiguration::setObject(const char* key, SGObject* object)
{
    if (key == nullptr || object == nullptr)
    {
        SGLogError("configuration: setObject refused a null %s", key == nullptr ? "key" : "value");
        return;
    }
    m_valueDict->setObject(object, key);
}

void SGConfiguration::loadConfigFile(const char* path)
{
    if (path == nullptr)
    {
        return;
    }
    // Null for a file that cannot be read as a dictionary; nothing changes then.
    loadConfigDictionary(SGDictionary::createWithContentsOfFile(path));
}

void SGConfiguration::loadConfigDictionary(SGDictionary* root)
{
    // A null root needs no check of its own: dictionaryValue passes null along until format is
    // found missing.
    auto* metadata = dictionaryValue<SGDictionary>(root, "metadata");
    auto* format = dictionaryValue<SGString>(metadata, "format");
    if (format == nullptr || format->intValue() != 1)
    {
        return;
    }
    auto* data = dictionaryValue<SGDictionary>(root, "data");
    // The loop below reads string keys, which an integer-keyed dictionary does not have.
    if (data == nullptr || data->getKeyKind() == SGDictionary::KeyKind::kInteger)
    {
        return;
    }
    for (const SGDictElement& element : *data)
    {
        const std::string& key = element.getStringKey();
        // The first value stored wins: if engine2d.fps is 30 already, a file with 60 leaves 30.
        if (m_valueDict->objectForKey(key) == nullptr)
        {
            m_valueDict->setObject(element.getObject(), key);
        }
    }
    // Without an installed director there is nothing to refresh; a director created later reads
    // the store in its own init.
    if (DirectorServices* director = DirectorServices::current())
    {
        director->applyConfigurationDefaults();
    }
}

void SGConfiguration::dumpInfo() const
{
}

} // namespace engine2d
