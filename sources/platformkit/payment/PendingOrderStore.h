#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace platformkit
{

// The kit order ids whose channel payment has started and has not yet reported a result,
// each once, oldest first, each with the time its payment started. They are kept in a file so
// that a result arriving after a restart still finds its order. Every change replaces the file
// atomically. Main thread only.
class PendingOrderStore
{
public:
    // The file's name in the writable folder.
    static constexpr const char* kFileName = "platformkit-pending-orders.json";
    // A longer file is no list of pending orders.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Seconds since the epoch (the system clock unless replaced).
    using SecondClock = std::function<long long()>;
    // Null restores the system clock; for tests.
    static void setClock(SecondClock clock);

    // Reads the orders kept at `path`; none when there is no file. A file that cannot be read
    // as the list is logged and moved aside to `path` + ".damaged", and gives no orders.
    // Orders kept without usable start times start now.
    explicit PendingOrderStore(std::string path);

    // The file in the engine's writable folder.
    static std::string defaultPath();

    // The pending order ids, oldest first.
    std::vector<std::string> getOrderIds() const;
    // Keeps the order as started now; one already pending keeps its start.
    void push(const std::string& orderId);
    // Drops the order; false when it is not pending.
    bool remove(const std::string& orderId);
    // Drops the orders started more than `waitSeconds` ago and returns their ids, oldest first.
    std::vector<std::string> takeOverdue(long long waitSeconds);

private:
    struct Order
    {
        std::string orderId;
        long long startedAt;
    };

    std::deque<Order>::iterator find(const std::string& orderId);
    void load();
    // isRestamped: the orders differ from what the file holds (a start time other than the
    // one it gave, or a repeated id dropped), so they are saved again.
    bool readFile(std::string& reason, bool& isRestamped);
    // Keeps the first entry of each order id; isChanged is set when one is dropped.
    void dropRepeatedOrders(bool& isChanged);
    // Logs a failure; the orders stay in memory either way.
    void save();

    std::string m_path;
    std::deque<Order> m_orders;
};

} // namespace platformkit
