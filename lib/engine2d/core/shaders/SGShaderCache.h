#pragma once

#include "core/base/Retained.h"
#include "core/base/SGObject.h"

#include <string>

namespace engine2d
{

class SGDictionary;
class SGGLProgram;

// The process-wide registry of programs by key; builds each of the ten built-in programs when
// its key is first asked for. Owns (retains) its programs. Main (GL) thread only.
class SGShaderCache : public SGObject
{
public:
    // Created on first use; the programs it builds need a current GL context.
    static SGShaderCache* sharedShaderCache();
    static void purgeSharedShaderCache();

    ~SGShaderCache() override;

    bool init();
    // The program under the key, building a built-in one the first time it is asked for (a
    // program that fails to build is logged then, and kept); null for an unknown key.
    SGGLProgram* programForKey(const std::string& key);
    // Retains the program; an entry under the key is replaced.
    void addProgram(SGGLProgram* program, const std::string& key);
    // Builds all ten built-in programs now, replacing the entries under their keys.
    void loadBuiltinPrograms();
    // Builds the built-in program of type 0 to 9 into program; other types do nothing. A
    // program that fails to build is logged and left without a usable GL program.
    void loadBuiltinProgram(SGGLProgram* program, int type);

private:
    SGShaderCache() = default;

    Retained<SGDictionary> m_programs;
};

} // namespace engine2d
