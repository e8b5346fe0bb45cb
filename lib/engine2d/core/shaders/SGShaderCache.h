#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <string>

namespace engine2d
{

class SGDictionary;
class SGGLProgram;

// The process-wide registry of programs by key; builds the ten built-in programs on first
// use. Owns (retains) its programs. Main (GL) thread only.
class SGShaderCache : public SGObject
{
public:
    // Created, with the built-in programs, on first use; needs a current GL context.
    static SGShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    ~SGShaderCache() override;

    bool init();
    // Null for an unknown key.
    SGGLProgram* programForKey(const std::string& key) const;
    // Retains the program; an entry under the key is replaced.
    void addProgram(SGGLProgram* program, const std::string& key);
    void loadBuiltinPrograms();
    // Builds the built-in program of type 0 to 9 into program; other types do nothing. A
    // program that fails to build is logged and left without a usable GL program.
    void loadBuiltinProgram(SGGLProgram* program, int type);

private:
    SGShaderCache() = default;

    Retained<SGDictionary> m_programs;
};

} // namespace engine2d
