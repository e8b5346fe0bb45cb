#include "platformkit/payment/PendingOrderStore.h"

#include "core/log/SGLog.h"
#include "core/platform/SGFileUtils.h"
#include "core/file_io/atomic_file.h"
#include "platformkit/kit_json.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

namespace platformkit
{

using engine2d::SGLogFormat;

namespace
{

constexpr const char* kOrdersMember = "orders";

} // namespace

PendingOrderStore::PendingOrderStore(std::string path) : m_path(std::move(path))
{
    load();
}

std::string PendingOrderStore::defaultPath()
{
    return engine2d::SGFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
}

const std::deque<std::string>& PendingOrderStore::getOrders() const
{
    return m_orders;
}

void PendingOrderStore::push(const std::string& orderId)
{
    m_orders.push_back(orderId);
    save();
}

void PendingOrderStore::pop()
{
    if (m_orders.empty())
    {
        return;
    }
    m_orders.pop_front();
    save();
}

void PendingOrderStore::load()
{
    if (!engine2d::ReplacingFileSystem::standard().exists(m_path))
    {
        return;
    }
    std::string reason;
    if (readFile(reason))
    {
        if (!m_orders.empty())
        {
            SGLogFormat("platform kit: pending orders taken up from %s: %zu; each waits for its "
                        "payment result",
                        m_path.c_str(), m_orders.size());
        }
        return;
    }
    m_orders.clear();
    // Moved aside, so that the next save starts a sound file and the old one stays for a look.
    const std::string aside = m_path + ".damaged";
    const bool isMoved = std::rename(m_path.c_str(), aside.c_str()) == 0;
    SGLogFormat("platform kit: pending orders file %s is damaged (%s); %s%s", m_path.c_str(),
                reason.c_str(), isMoved ? "moved aside to " : "cannot be moved aside: ",
                isMoved ? aside.c_str() : std::strerror(errno));
}

bool PendingOrderStore::readFile(std::string& reason)
{
    std::error_code failure;
    const uintmax_t size = std::filesystem::file_size(m_path, failure);
    if (failure)
    {
        reason = "its size cannot be read: " + failure.message();
        return false;
    }
    if (size > kMaxFileBytes)
    {
        reason = std::to_string(size) + " bytes, more than " + std::to_string(kMaxFileBytes);
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    std::ifstream file(m_path, std::ios::binary);
    if (!file.read(text.data(), static_cast<std::streamsize>(size)))
    {
        reason = "it cannot be read";
        return false;
    }
    const std::shared_ptr<KitJson> json = parseJsonObject(text);
    const rapidjson::Value* orders = findMember(json.get(), kOrdersMember);
    if (orders == nullptr || !orders->IsArray())
    {
        reason = "no JSON object with an array \"orders\"";
        return false;
    }
    for (const rapidjson::Value& order : orders->GetArray())
    {
        if (!order.IsString())
        {
            reason = "order " + std::to_string(m_orders.size()) + " is no string";
            return false;
        }
        m_orders.emplace_back(order.GetString(), order.GetStringLength());
    }
    return true;
}

void PendingOrderStore::save()
{
    const std::vector<std::string> orders(m_orders.begin(), m_orders.end());
    const std::string text = KitJsonWriter().add(kOrdersMember, orders).text();
    if (!engine2d::replaceFileAtomically(m_path, text.data(), text.size()))
    {
        SGLogFormat("platform kit: the %zu pending orders cannot be saved to %s; they are kept "
                    "until the program ends",
                    m_orders.size(), m_path.c_str());
    }
}

} // namespace platformkit
