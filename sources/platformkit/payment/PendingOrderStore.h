#pragma once

#include <deque>
#include <string>

namespace platformkit
{

// The kit order ids whose channel payment has started and has not yet reported a result,
// oldest first, kept in a file so that a result arriving after a restart still finds its
// order. Every change replaces the file atomically. Main thread only.
class PendingOrderStore
{
public:
    // The file's name in the writable folder.
    static constexpr const char* kFileName = "platformkit-pending-orders.json";
    // A longer file is no list of pending orders.
    static constexpr size_t kMaxFileBytes = 1024 * 1024;

    // Reads the orders kept at `path`; none when there is no file. A file that cannot be read
    // as the list is logged and moved aside to `path` + ".damaged", and gives no orders.
    explicit PendingOrderStore(std::string path);

    // The file in the engine's writable folder.
    static std::string defaultPath();

    const std::deque<std::string>& getOrders() const;
    void push(const std::string& orderId);
    // Drops the oldest order; nothing when there is none.
    void pop();

private:
    void load();
    bool readFile(std::string& reason);
    // Logs a failure; the orders stay in memory either way.
    void save();

    std::string m_path;
    std::deque<std::string> m_orders;
};

} // namespace platformkit
