#include "core/support/xml_nesting.h"

#include <cstring>

namespace engine2d
{

namespace
{

// The end of a construct that starts at text and closes with the terminator, or null.
const char* skipPast(const char* text, const char* terminator)
{
    const char* end = std::strstr(text, terminator);
    return end == nullptr ? nullptr : end + std::strlen(terminator) - 1;
}

// The last character of the comment, CDATA section, processing instruction or declaration
// that starts at p with "<!" or "<?", found as the parser finds it; null when it does not end.
const char* skipUnparsed(const char* p)
{
    if (std::strncmp(p, "<!--", 4) == 0)
    {
        return skipPast(p + 4, "-->");
    }
    if (std::strncmp(p, "<![CDATA[", 9) == 0)
    {
        return skipPast(p + 9, "]]>");
    }
    if (p[1] == '?')
    {
        return skipPast(p + 2, "?>");
    }
    // A document type's bracketed subset may hold '>'; any other declaration ends at the
    // first one.
    const bool isDocumentType =
        std::strncmp(p, "<!DOCTYPE", 9) == 0 && p[9] != '\0' && std::strchr(" \t\r\n", p[9]);
    int brackets = 0;
    for (const char* end = p + 2; *end != '\0'; ++end)
    {
        if (isDocumentType && *end == '[')
        {
            ++brackets;
        }
        else if (*end == ']' && brackets > 0)
        {
            --brackets;
        }
        else if (*end == '>' && brackets == 0)
        {
            return end;
        }
    }
    return nullptr;
}

} // namespace

bool xmlNestsDeeperThan(const char* text, int limit)
{
    int depth = 0;
    for (const char* p = text; *p != '\0'; ++p)
    {
        if (*p != '<')
        {
            continue;
        }
        if (p[1] == '/')
        {
            depth = depth > 0 ? depth - 1 : 0;
            continue;
        }
        if (p[1] == '!' || p[1] == '?')
        {
            const char* end = skipUnparsed(p);
            // Unterminated: the parser fails on it.
            if (end == nullptr)
            {
                return false;
            }
            p = end;
            continue;
        }
        const char* end = p + 1;
        char quote = '\0';
        for (; *end != '\0'; ++end)
        {
            if (quote != '\0')
            {
                quote = *end == quote ? '\0' : quote;
            }
            else if (*end == '"' || *end == '\'')
            {
                quote = *end;
            }
            else if (*end == '>')
            {
                break;
            }
        }
        if (*end == '\0')
        {
            return false;
        }
        if (end[-1] != '/' && ++depth > limit)
        {
            return true;
        }
        p = end;
    }
    return false;
}

} // namespace engine2d
