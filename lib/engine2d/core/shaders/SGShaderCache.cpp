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

// The type of the built-in program under the key; -1 for a key of no built-in program.
int builtinTypeOf(const std::string& key)
{
    for (int type = 0; type < kSGBuiltinShaderCount; ++type)
    {
        if (key == builtinShader(type)->key)
        {
            return type;
        }
    }
    return -1;
}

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
    return true;
}

SGGLProgram* SGShaderCache::programForKey(const std::string& key)
{
    if (auto* program = static_cast<SGGLProgram*>(m_programs->objectForKey(key)))
    {
        return program;
    }
    // A built-in program is built when first asked for: a game draws with a few of the ten,
    // and building each costs a compile and a link before the first frame.
    const int type = builtinTypeOf(key);
    if (type < 0)
    {
        return nullptr;
    }
    SGGLProgram* program = new SGGLProgram();
    loadBuiltinProgram(program, type);
    // Kept even when it failed to build, so the failure is logged once.
    addProgram(program, key);
    program->release();
    return program;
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
