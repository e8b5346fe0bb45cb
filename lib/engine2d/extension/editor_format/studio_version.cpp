/*
 * Turns a dotted version text into one comparable integer, cutting off a part at each dot and
 * adding it with its decimal weight.
 */
#include "extension/editor_format/studio_version.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

namespace engine2d::extension
{

int studioVersionInteger(const char* version)
{
    if (version == nullptr || std::strlen(version) < 7)
    {
        return 0;
    }
    std::string rest = version;
    long long result = 0;
    for (const long long weight : {1000LL, 100LL, 10LL, 1LL})
    {
        const size_t dot = rest.find('.');
        std::string piece;
        if (dot != std::string::npos)
        {
            piece = rest.substr(0, dot);
            rest = rest.substr(dot + 1);
        }
        else
        {
            // Without a dot the whole rest is the part, and the next cut sees it one
            // character shorter.
            piece = rest;
            if (!rest.empty())
            {
                rest.pop_back();
            }
        }
        const long long part =
            std::clamp<long long>(std::strtoll(piece.c_str(), nullptr, 10), INT_MIN, INT_MAX);
        result = std::clamp<long long>(result + weight * part, INT_MIN, INT_MAX);
    }
    return static_cast<int>(result);
}

} // namespace engine2d::extension
