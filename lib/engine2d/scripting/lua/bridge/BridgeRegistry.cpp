/*
 * Keeps a process-wide table from class name to selector to callable, which native code fills and
 * the bridge searches by name. The single instance sits in a function-local holder, so it can be
 * dropped and built again on demand. Names are checked once, on registration; lookups simply miss
 * on anything unknown.
 */
#include "scripting/lua/bridge/BridgeRegistry.h"

#include "core/log/SGLog.h"
#include "core/support/utf_conversion.h"

#include <algorithm>
#include <memory>

namespace engine2d
{

namespace
{

std::unique_ptr<BridgeRegistry>& registryHolder()
{
    static std::unique_ptr<BridgeRegistry> holder;
    return holder;
}

} // namespace

BridgeRegistry* BridgeRegistry::sharedRegistry()
{
    std::unique_ptr<BridgeRegistry>& holder = registryHolder();
    if (!holder)
    {
        holder.reset(new BridgeRegistry());
    }
    return holder.get();
}

void BridgeRegistry::purgeSharedRegistry()
{
    // Pointers from sharedRegistry and findMethod dangle after this; the next sharedRegistry call
    // builds an empty registry.
    registryHolder().reset();
}

bool BridgeRegistry::registerMethod(const std::string& className, const std::string& selector,
                                    Method method)
{
    if (!isValidName(className) || !isValidName(selector) || !method)
    {
        SGLogError("BridgeRegistry: cannot register class \"%s\" selector \"%s\": empty, not "
                    "UTF-8, or no method",
                    className.c_str(), selector.c_str());
        return false;
    }
    // The indexing creates the class entry when needed. It runs after the checks, so a refused
    // registration leaves no empty class for hasClass to report.
    m_classes[className][selector] = std::move(method);
    return true;
}

void BridgeRegistry::unregisterClass(const std::string& className)
{
    m_classes.erase(className);
}

bool BridgeRegistry::hasClass(const std::string& className) const
{
    return m_classes.count(className) != 0;
}

const BridgeRegistry::Method* BridgeRegistry::findMethod(const std::string& className,
                                                         const std::string& selector) const
{
    const auto found = m_classes.find(className);
    if (found == m_classes.end())
    {
        return nullptr;
    }
    const auto method = found->second.find(selector);
    // Points into the map's own node, so the callable is not copied.
    return method == found->second.end() ? nullptr : &method->second;
}

bool BridgeRegistry::isValidName(const std::string& name)
{
    if (name.empty() || name.find('\0') != std::string::npos)
    {
        return false;
    }
    const auto* start = reinterpret_cast<const unsigned char*>(name.data());
    return isLegalUtf8String(&start, start + name.size());
}

unsigned int BridgeRegistry::countArguments(const std::string& selector)
{
    return static_cast<unsigned int>(std::count(selector.begin(), selector.end(), ':'));
}

} // namespace engine2d
