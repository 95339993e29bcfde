#pragma once
#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/service_result.h"

struct pg_conn;

namespace plat::pg {

// Whether `url` is a libpq connection URI (postgresql://... or postgres://...); "" when it is,
// otherwise why not, without the password.
std::string checkUrl(std::string_view url);
// The URI as it may be shown or logged: without a password in the user part or in the parameters.
std::string redactUrl(std::string_view url);

struct Limits {
    std::chrono::milliseconds connect{5000};
    // 0: none (the operator's commands, which may build an index over every document).
    std::chrono::milliseconds statement{10000};
};

// What a statement answered. A text cell that is SQL NULL is none.
struct Reply {
    bool ok = false;
    std::string sqlstate;  // on failure: the server's code, or "" when the connection failed
    std::string message;   // on failure: for the log; never a parameter's value
    bool connectionLost = false;
    std::vector<std::vector<std::optional<std::string>>> rows;

    // The kind of failure the game's callers know.
    Completion completion() const;
};

// One connection to the server, used from one thread at a time. Every call waits with a deadline
// and gives up early when `stop` becomes true, so nothing waits on a silent server for ever.
class Connection {
public:
    // On failure answers null and `error` names the URL without its password.
    static std::unique_ptr<Connection> open(const std::string& url, const Limits& limits, std::string& error,
                                            const std::atomic<bool>* stop = nullptr);
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection();

    // Runs one statement with text parameters ($1, $2... in order; none is SQL NULL), all bound.
    Reply call(std::string_view sql, const std::vector<std::optional<std::string>>& params = {});
    // Runs a script of statements without parameters (the schema steps).
    Reply script(std::string_view sql);
    bool healthy() const;
    pg_conn* raw() { return conn_; }

private:
    Connection(pg_conn* conn, Limits limits, const std::atomic<bool>* stop)
        : conn_(conn), limits_(limits), stop_(stop) {}
    Reply finish();

    pg_conn* conn_;
    Limits limits_;
    const std::atomic<bool>* stop_;
};

}  // namespace plat::pg
