/*
 * Keeps the started orders in memory and mirrors them to a JSON file as two parallel arrays, ids
 * and start times. The constructor loads the file once; after that the list in memory leads, and a
 * change to it rewrites the whole file. Loading is strict about ids, where one bad entry gives up
 * the list, and lenient about times, which are replaced by the current time. The clock is shared
 * by all stores in the process, so replacing it changes how each of them stamps and ages orders.
 */
#include "platformkit/payment/PendingOrderStore.h"

#include "core/file_io/atomic_file.h"
#include "core/file_utils/SGFileUtils.h"
#include "core/log/SGLog.h"
#include "platformkit/kit_json.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

namespace platformkit
{

using engine2d::SGLogError;
using engine2d::SGLogInfo;
using engine2d::SGLogWarning;

namespace
{

constexpr const char* kOrdersMember = "orders";
// Beside "orders", so that a program that knows only the ids still reads the file.
constexpr const char* kStartedAtMember = "startedAt";

// The function-local static is built on first use and returned by reference, so setClock can
// assign through it. An empty function means that no replacement is set.
PendingOrderStore::SecondClock& replacedClock()
{
    static PendingOrderStore::SecondClock clock;
    return clock;
}

long long now()
{
    if (replacedClock())
    {
        return replacedClock()();
    }
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// The start time of each of `count` orders, or the reason there is none for some.
bool readStartTimes(const rapidjson::Value* times, size_t count, std::vector<long long>& result,
                    std::string& reason)
{
    if (times == nullptr)
    {
        reason = "none kept";
        return false;
    }
    // Times are matched to orders by index, so the lengths must be equal: 3 orders with 2 times
    // give no usable times at all, not two good ones.
    if (!times->IsArray() || times->Size() != count)
    {
        reason = "no array of " + std::to_string(count) + " numbers";
        return false;
    }
    for (const rapidjson::Value& time : times->GetArray())
    {
        // A value such as 1.5 or "12" in quotes is refused. The entries before it are already in
        // the result, which is why the caller may use the result only when this returns true.
        if (!time.IsInt64())
        {
            reason = "entry " + std::to_string(result.size()) + " is no whole number";
            return false;
        }
        result.push_back(time.GetInt64());
    }
    return true;
}

} // namespace

void PendingOrderStore::setClock(SecondClock clock)
{
    replacedClock() = std::move(clock);
}

PendingOrderStore::PendingOrderStore(std::string path) : m_path(std::move(path))
{
    load();
}

std::string PendingOrderStore::defaultPath()
{
    return engine2d::SGFileUtils::sharedFileUtils()->getWritablePath() + kFileName;
}

std::vector<std::string> PendingOrderStore::getOrderIds() const
{
    std::vector<std::string> ids;
    for (const Order& order : m_orders)
    {
        ids.push_back(order.orderId);
    }
    return ids;
}

std::deque<PendingOrderStore::Order>::iterator PendingOrderStore::find(const std::string& orderId)
{
    return std::find_if(m_orders.begin(), m_orders.end(),
                        [&orderId](const Order& order) { return order.orderId == orderId; });
}

void PendingOrderStore::push(const std::string& orderId)
{
    // One entry per order, so that its result or its overdue report comes once.
    if (find(orderId) != m_orders.end())
    {
        // Returning before the save leaves both the first start time and the file as they are, so
        // pushing an order again does not lengthen its wait.
        return;
    }
    m_orders.push_back({orderId, now()});
    save();
}

bool PendingOrderStore::remove(const std::string& orderId)
{
    const auto found = find(orderId);
    if (found == m_orders.end())
    {
        return false;
    }
    m_orders.erase(found);
    save();
    return true;
}

std::vector<std::string> PendingOrderStore::takeOverdue(long long waitSeconds)
{
    // The clock is read once, so that every order is judged against the same moment.
    const long long current = now();
    std::vector<std::string> overdue;
    // Start times need not rise along the list: a clock set back stamps later orders earlier.
    for (auto order = m_orders.begin(); order != m_orders.end();)
    {
        // The comparison is strict. With a wait of 60, an order started at 100 stays at 160 (60
        // seconds) and is taken at 161.
        if (current - order->startedAt > waitSeconds)
        {
            overdue.push_back(order->orderId);
            // Erasing invalidates the iterator, so the loop goes on from the one erase returns.
            // That one is already the next order, and advancing it again would skip an order.
            order = m_orders.erase(order);
            continue;
        }
        ++order;
    }
    // Nothing is written when nothing was dropped, so frequent calls do not rewrite the file.
    if (!overdue.empty())
    {
        save();
    }
    return overdue;
}

void PendingOrderStore::load()
{
    // A missing file is the normal first start and must not be reported as damage.
    if (!engine2d::ReplacingFileSystem::standard().exists(m_path))
    {
        return;
    }
    std::string reason;
    bool isRestamped = false;
    if (readFile(reason, isRestamped))
    {
        if (!m_orders.empty())
        {
            SGLogInfo("platform kit: pending orders taken up from %s: %zu; each waits for its "
                        "payment result",
                        m_path.c_str(), m_orders.size());
        }
        // The file is rewritten only when loading changed something; a sound file is left
        // untouched.
        if (isRestamped)
        {
            save();
        }
        return;
    }
    // readFile adds ids straight to the list, so a failure at the third entry leaves two behind.
    // They are dropped, because a damaged file gives no orders.
    m_orders.clear();
    // Moved aside, so that the next save starts a sound file and the old one stays for a look.
    const std::string aside = m_path + ".damaged";
    // The warning below reads errno to explain a failed rename, so no call that may change errno
    // can go between the two statements.
    const bool isMoved = std::rename(m_path.c_str(), aside.c_str()) == 0;
    SGLogWarning("platform kit: pending orders file %s is damaged (%s); %s%s", m_path.c_str(),
                reason.c_str(), isMoved ? "moved aside to " : "cannot be moved aside: ",
                isMoved ? aside.c_str() : std::strerror(errno));
}

bool PendingOrderStore::readFile(std::string& reason, bool& isRestamped)
{
    // With an error code argument, file_size reports a failure through it instead of throwing out
    // of the constructor.
    std::error_code failure;
    const uintmax_t size = std::filesystem::file_size(m_path, failure);
    if (failure)
    {
        reason = "its size cannot be read: " + failure.message();
        return false;
    }
    // Checked before the buffer is allocated, so the file's size cannot force a huge allocation. A
    // file of exactly 1048576 bytes still passes.
    if (size > kMaxFileBytes)
    {
        reason = std::to_string(size) + " bytes, more than " + std::to_string(kMaxFileBytes);
        return false;
    }
    std::string text(static_cast<size_t>(size), '\0');
    std::ifstream file(m_path, std::ios::binary);
    // A file that turns out shorter than the size just measured fails here, so a text padded with
    // zero bytes does not reach the parser.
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
        // The explicit length keeps an id whole even if it contains a zero character. The start
        // time 0 is a placeholder until the loop below fills it in.
        m_orders.push_back({std::string(order.GetString(), order.GetStringLength()), 0});
    }
    // The ids are sound; start times that are not (a file of an older program, or one edited)
    // only restart the orders' wait.
    const long long current = now();
    std::vector<long long> times;
    std::string timesReason;
    // The count is taken while repeated ids are still in the list, since the file has one time for
    // each listed entry.
    const bool hasTimes = readStartTimes(findMember(json.get(), kStartedAtMember),
                                         m_orders.size(), times, timesReason);
    if (!hasTimes && !m_orders.empty())
    {
        SGLogWarning("platform kit: pending orders file %s has no usable \"%s\" (%s); its %zu "
                    "orders wait as if started now",
                    m_path.c_str(), kStartedAtMember, timesReason.c_str(), m_orders.size());
    }
    // New start times are saved, or every start would restart the wait.
    isRestamped = !hasTimes && !m_orders.empty();
    for (size_t i = 0; i < m_orders.size(); ++i)
    {
        // The times are indexed only when all of them were read, so the index stays in range.
        m_orders[i].startedAt = hasTimes ? times[i] : current;
        // A time ahead of the clock would stretch the wait without bound.
        if (m_orders[i].startedAt > current)
        {
            // With the clock at 1000, a stored 5000 and a wait of 60, the order would become
            // overdue only at 5061. Stamped 1000, it is overdue at 1061.
            m_orders[i].startedAt = current;
            isRestamped = true;
        }
    }
    // This must follow the pairing of ids with times. Ids A, A, B with times 10, 20, 30 give A at
    // 10 and B at 30; dropping the second A first would pair B with 20.
    dropRepeatedOrders(isRestamped);
    return true;
}

void PendingOrderStore::dropRepeatedOrders(bool& isChanged)
{
    // An order listed twice is one order: it keeps its first entry, and its result or its
    // overdue report comes once.
    std::deque<Order> kept;
    for (Order& order : m_orders)
    {
        const bool isRepeated = std::any_of(kept.begin(), kept.end(), [&order](const Order& earlier)
                                            { return earlier.orderId == order.orderId; });
        if (isRepeated)
        {
            SGLogWarning("platform kit: pending orders file %s lists order %s more than once; "
                         "it is kept once",
                         m_path.c_str(), order.orderId.c_str());
            // The flag is only ever set here, not cleared, so a change already noted by the caller
            // is kept.
            isChanged = true;
            continue;
        }
        kept.push_back(std::move(order));
    }
    m_orders = std::move(kept);
}

void PendingOrderStore::save()
{
    // Both arrays are filled in one pass, so entry i of each belongs to the same order, as
    // readFile expects.
    std::vector<std::string> ids;
    std::vector<long long> times;
    for (const Order& order : m_orders)
    {
        ids.push_back(order.orderId);
        times.push_back(order.startedAt);
    }
    const std::string text =
        KitJsonWriter().add(kOrdersMember, ids).add(kStartedAtMember, times).text();
    // A failed save loses nothing in memory, and since each save writes the complete list, the
    // next one that succeeds also covers the changes missed here.
    if (!engine2d::replaceFileAtomically(m_path, text.data(), text.size()))
    {
        SGLogError("platform kit: the %zu pending orders cannot be saved to %s; they are kept "
                    "until the program ends",
                    m_orders.size(), m_path.c_str());
    }
}

} // namespace platformkit
