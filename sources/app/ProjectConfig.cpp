/*
 * Brings a project's paths into one stored form: the constructor runs normalize over the defaults,
 * and normalize sends the paths it stores as relative through makeProjectRelative. Slashes are
 * settled first, because the prefix test and the cut there rely on projectDir ending in "/".
 */
#include "app/ProjectConfig.h"

#include <algorithm>

namespace
{

const std::string kProjectDirToken = "$PROJDIR";

void useForwardSlashes(std::string& path)
{
    std::replace(path.begin(), path.end(), '\\', '/');
}

bool startsWith(const std::string& text, const std::string& prefix)
{
    return text.compare(0, prefix.size(), prefix) == 0;
}

} // namespace

ProjectConfig::ProjectConfig()
{
    normalize();
}

std::string ProjectConfig::makeProjectRelative(const std::string& path) const
{
    if (path.empty())
    {
        return path;
    }
    if (path[0] == '/')
    {
        if (!projectDir.empty() && startsWith(path, projectDir))
        {
            // The cut takes projectDir's final "/" too, so one is put back: with "/work/game/",
            // "/work/game/res/a.png" becomes "$PROJDIR/res/a.png".
            return kProjectDirToken + "/" + path.substr(projectDir.size());
        }
        return path;
    }
    if (startsWith(path, kProjectDirToken))
    {
        return path;
    }
    return kProjectDirToken + "/" + path;
}

void ProjectConfig::normalize()
{
    for (std::string* path : {&projectDir, &scriptFile, &writablePath, &packagePath})
    {
        useForwardSlashes(*path);
    }
    if (!projectDir.empty() && projectDir.back() != '/')
    {
        projectDir += '/';
    }
    if (writablePath.empty())
    {
        writablePath = projectDir;
    }
    else if (writablePath.back() != '/')
    {
        writablePath += '/';
    }
    writablePath = makeProjectRelative(writablePath);
    scriptFile = makeProjectRelative(scriptFile);

    std::string joined;
    size_t start = 0;
    // With "<=" an empty packagePath still makes one pass, so joined holds a ";" for pop_back to
    // remove. A trailing empty entry survives as well: "a;" becomes "$PROJDIR/a;".
    while (start <= packagePath.size())
    {
        size_t end = packagePath.find(';', start);
        if (end == std::string::npos)
        {
            end = packagePath.size();
        }
        joined += makeProjectRelative(packagePath.substr(start, end - start)) + ";";
        start = end + 1;
    }
    joined.pop_back();
    packagePath = joined;
}
