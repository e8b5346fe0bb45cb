/*
 * Turns an object's dynamic type into a short readable name, built at the first request for that
 * type and served from a static map afterwards. The returned pointer stays usable because
 * rehashing an unordered_map doesn't move its entries.
 */
#include "core/base/SGElementClass.h"

#include "core/base/SGObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <string>
#include <typeinfo>
#include <unordered_map>

namespace engine2d
{

const char* elementClassNameOf(const SGObject* object)
{
    if (object == nullptr)
    {
        return "null";
    }
    // The names are made once per class and kept, so messages can hold them as they are.
    static std::unordered_map<const std::type_info*, std::string> names;
    const std::type_info& type = typeid(*object);
    auto found = names.find(&type);
    if (found == names.end())
    {
        int status = 0;
        char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
        std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
        std::free(demangled);
        // Keeps only the text after the last scope: "engine2d::SGString" has "::" at 8, so 10
        // characters go.
        const size_t lastScope = name.rfind("::");
        if (lastScope != std::string::npos)
        {
            name.erase(0, lastScope + 2);
        }
        found = names.emplace(&type, std::move(name)).first;
    }
    return found->second.c_str();
}

} // namespace engine2d
