#include "core/shaders/SGShaderCache.h"

#include "core/base/SGDictionary.h"
#include "core/log/SGLog.h"
#include "core/renderer/SGGLProgram.h"
#include "core/shaders/builtin_shaders.h"

namespace engine2d
{

namespace
{

SGShaderCache* sharedInstance = nullptr;

} // namespace

SGShaderCache* SGShaderCache::sharedShaderCache()
{
    if (sharedInstance == nullptr)
    {
        // Recorded before init: building a program may look the cache up again.
        sharedInstance = new SGShaderCache();
        sharedInstance->init();
    }
    return sharedInstance;
}

void SGShaderCache::purgeSharedShaderCache()
{
    if (sharedInstance != nullptr)
    {
        SGShaderCache* instance = sharedInstance;
        sharedInstance = nullptr;
        instance->release();
    }
}

SGShaderCache::~SGShaderCache() = default;

bool SGShaderCache::init()
{
    m_programs = Retained<SGDictionary>::adopt(new SGDictionary());
    loadBuiltinPrograms();
    return true;
}

SGGLProgram* SGShaderCache::programForKey(const std::string& key) const
{
    return static_cast<SGGLProgram*>(m_programs->objectForKey(key));
}

void SGShaderCache::addProgram(SGGLProgram* program, const std::string& key)
{
    m_programs->setObject(program, key);
}

void SGShaderCache::loadBuiltinPrograms()
{
    for (int type = 0; type < kSGBuiltinShaderCount; ++type)
    {
        SGGLProgram* program = new SGGLProgram();
        loadBuiltinProgram(program, type);
        addProgram(program, builtinShader(type)->key);
        program->release();
    }
}

void SGShaderCache::loadBuiltinProgram(SGGLProgram* program, int type)
{
    const BuiltinShader* shader = builtinShader(type);
    if (shader == nullptr || program == nullptr)
    {
        return;
    }
    if (!program->initWithShaderSources(shader->vertexSource, shader->fragmentSource))
    {
        SGLogError("SGShaderCache: built-in program \"%s\" did not compile", shader->key);
        return;
    }
    for (size_t i = 0; i < shader->attributeCount; ++i)
    {
        program->bindAttribLocation(shader->attributes[i].name, shader->attributes[i].index);
    }
    if (!program->linkAndReleaseShaders())
    {
        SGLogError("SGShaderCache: built-in program \"%s\" did not link", shader->key);
        return;
    }
    program->fetchBuiltinUniformLocations();
}

} // namespace engine2d
