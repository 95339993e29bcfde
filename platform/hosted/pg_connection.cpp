/*
 * Drives a PostgreSQL connection through libpq's asynchronous calls, so that waits on the socket
 * end at a deadline or soon after a stop request. open() checks the URL, carries the handshake
 * through and hands over a ready connection. call() and script() each send one request and share
 * finish(), which flushes it, drains the results and builds the Reply; Reply::completion() then
 * turns the server's code into a service error. When finish() gives up waiting it closes the
 * connection, after which every further call fails as lost and the owner has to open another.
 */
#include "platform/hosted/pg_connection.h"

#include <fmt/format.h>
#include <libpq-fe.h>
#include <poll.h>

#include <string>

namespace plat::pg {
namespace {

using Clock = std::chrono::steady_clock;

// One wait on the socket, cut into slices so that a stop request is seen within 100 ms.
enum class Wait { Ready, TimedOut, Stopped, Broken };
// Stop is looked at before the deadline, so it wins when both hold. Ready also covers a socket in
// error or hung up, because poll counts those as events; the libpq call that follows is left to
// find that out. An interrupted poll goes round again with the time left worked out anew.
Wait waitFor(int socket, bool forWrite, Clock::time_point deadline, const std::atomic<bool>* stop) {
    for (;;) {
        if (stop && stop->load()) return Wait::Stopped;
        // The cast drops fractions, so less than 1 ms left counts as timed out instead of spinning
        // on polls of 0 ms.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return Wait::TimedOut;
        pollfd p{socket, short(forWrite ? POLLOUT : POLLIN), 0};
        // With 250 ms left the polls last at most 100, 100 and about 50 ms: the last slice shrinks
        // to meet the deadline.
        const int got = poll(&p, 1, int(std::min<long long>(left, 100)));
        if (got > 0) return Wait::Ready;
        if (got < 0 && errno != EINTR) return Wait::Broken;
    }
}

// Flattens a libpq message for a one-line log entry: "a\nb\n" becomes "a b". Null gives an empty
// string.
std::string firstLine(const char* text) {
    std::string s = text ? text : "";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    for (char& c : s)
        if (c == '\n' || c == '\t') c = ' ';
    return s;
}

// Leaves sqlstate empty, which completion() reads as Unavailable.
Reply failure(std::string message, bool lost) {
    Reply r;
    r.message = std::move(message);
    r.connectionLost = lost;
    return r;
}

}  // namespace

// Looks at the scheme alone; a mistake further on shows up when open() has libpq parse the URI.
std::string checkUrl(std::string_view url) {
    if (!url.starts_with("postgresql://") && !url.starts_with("postgres://"))
        return fmt::format("'{}' is not a postgresql:// URL", redactUrl(url));
    return {};
}

std::string redactUrl(std::string_view url) {
    std::string out(url);
    const std::size_t scheme = out.find("://");
    if (scheme != std::string::npos) {
        const std::size_t start = scheme + 3;
        const std::size_t end = out.find_first_of("/?", start);
        // The last '@' before the path or the parameters ends the user part, so a password with a
        // bare '@' goes whole: `ann:p@w@host` becomes `ann@host`.
        const std::size_t at = out.rfind('@', end == std::string::npos ? out.size() : end);
        if (at != std::string::npos && at >= start) {
            // A first colon after the '@' belongs to the port and stays, as in `ann@host:5432`.
            const std::size_t colon = out.find(':', start);
            if (colon != std::string::npos && colon < at) out.erase(colon, at - colon);
        }
    } else {
        // Not a URI: say nothing of it but that it is not one.
        return "(not a URL)";
    }
    // password=... among the parameters.
    if (const std::size_t q = out.find('?'); q != std::string::npos) {
        std::string kept;
        std::size_t from = q + 1;
        // The last part sets `to` to the size and `from` one past it, which ends the loop.
        while (from <= out.size()) {
            std::size_t to = out.find('&', from);
            if (to == std::string::npos) to = out.size();
            const std::string part = out.substr(from, to - from);
            if (!part.empty() && !part.starts_with("password=")) kept += (kept.empty() ? "" : "&") + part;
            from = to + 1;
        }
        // The '?' goes too when no parameter is kept: `?password=x` disappears, while
        // `?password=x&a=1` becomes `?a=1`.
        out.erase(kept.empty() ? q : q + 1);
        out += kept;
    }
    return out;
}

Completion Reply::completion() const {
    if (ok) return Completion::success();
    // finish() clears the code when the connection drops before a definite answer, so such a loss
    // lands here rather than under Internal.
    if (sqlstate.empty()) return Completion::failure(ServiceError::Unavailable, message);
    auto is = [&](std::string_view code) { return sqlstate == code; };
    if (is("VC401")) return Completion::failure(ServiceError::NotSignedIn, message);
    if (is("42501")) return Completion::failure(ServiceError::PermissionDenied, message);
    if (is("22023")) return Completion::failure(ServiceError::InvalidArgument, message);
    if (is("VC403")) return Completion::failure(ServiceError::InvalidCredential, message);
    if (is("VC409")) return Completion::failure(ServiceError::CredentialAlreadyInUse, message);
    if (is("VC410")) return Completion::failure(ServiceError::ProviderAlreadyLinked, message);
    // Cancelled by the statement time-out, the server going down, or a schema not laid out yet.
    if (is("57014") || sqlstate.starts_with("08") || sqlstate.starts_with("57") || is("42883") || is("3F000"))
        return Completion::failure(ServiceError::Unavailable, message);
    // Whatever has no mapping above ends here, for instance a syntax error or a violated
    // constraint.
    return Completion::failure(ServiceError::Internal, message);
}

// Until the Connection is built at the end, this function owns `conn` and has to call PQfinish on
// every way out.
std::unique_ptr<Connection> Connection::open(const std::string& url, const Limits& limits, std::string& error,
                                             const std::atomic<bool>* stop) {
    error.clear();
    if (std::string why = checkUrl(url); !why.empty()) {
        error = why;
        return nullptr;
    }
    // The URL first: the settings after it win over the same ones in it.
    const std::string timeout = std::to_string(std::max<long long>(1, limits.connect.count() / 1000));
    // PostgreSQL reads a bare number here as milliseconds, and 0 switches the time-out off, as
    // Limits has it.
    const std::string options = fmt::format("-c statement_timeout={}", limits.statement.count());
    const char* keys[] = {"dbname",
                          "connect_timeout",
                          "options",
                          "application_name",
                          "keepalives",
                          "keepalives_idle",
                          "keepalives_interval",
                          "keepalives_count",
                          nullptr};
    // Paired with `keys` by position, both ending in null: a new setting needs an entry at the
    // same place in each.
    const char* values[] = {url.c_str(), timeout.c_str(), options.c_str(), "vellumcairn", "1", "30", "10",
                            "3",         nullptr};
    // The final 1 lets libpq expand the URI passed as dbname; with 0 it would be taken for a plain
    // database name.
    PGconn* conn = PQconnectStartParams(keys, values, 1);
    const std::string shown = redactUrl(url);
    if (!conn) {
        error = fmt::format("cannot connect to {}: out of memory", shown);
        return nullptr;
    }
    const auto deadline = Clock::now() + limits.connect;
    // libpq asks that the first wait be for writing, before PQconnectPoll has been called at all.
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    // The status is tested as well because a connection can be bad from the start, for example
    // when the URI does not parse.
    while (PQstatus(conn) != CONNECTION_BAD && state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        if (state == PGRES_POLLING_READING || state == PGRES_POLLING_WRITING) {
            // The socket is asked for on every round, since libpq may switch to another one while
            // it tries further addresses.
            const Wait w = waitFor(PQsocket(conn), state == PGRES_POLLING_WRITING, deadline, stop);
            if (w != Wait::Ready) {
                error = fmt::format(
                    "cannot connect to {}: {}", shown,
                    w == Wait::TimedOut ? fmt::format("no answer within {} s", timeout) : std::string("stopped"));
                PQfinish(conn);
                return nullptr;
            }
        }
        state = PQconnectPoll(conn);
    }
    if (PQstatus(conn) != CONNECTION_OK) {
        // The message belongs to `conn`, so it is copied before PQfinish frees it.
        error = fmt::format("cannot connect to {}: {}", shown, firstLine(PQerrorMessage(conn)));
        PQfinish(conn);
        return nullptr;
    }
    // Otherwise sending a large parameter could block inside libpq, out of reach of the deadline.
    // The price is that finish() must flush what is still queued.
    PQsetnonblocking(conn, 1);
    // The server's notices ("already exists, skipping") are not the player's or the operator's business.
    PQsetNoticeProcessor(
        conn, [](void*, const char*) {}, nullptr);
    return std::unique_ptr<Connection>(new Connection(conn, limits, stop));
}

Connection::~Connection() {
    if (conn_) PQfinish(conn_);
}

bool Connection::healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

Reply Connection::call(std::string_view sql, const std::vector<std::optional<std::string>>& params) {
    if (!conn_) return failure("the connection was lost", true);
    std::vector<const char*> values;
    values.reserve(params.size());
    // The pointers refer to the strings in `params`, which must stay unchanged until the send has
    // copied them. A null pointer is sent as SQL NULL.
    for (const auto& p : params) values.push_back(p ? p->c_str() : nullptr);
    // A string_view need not end in NUL, which libpq requires.
    const std::string text(sql);
    // The null arrays leave the types to the server and mark the parameters as text; the last 0
    // asks for text results too.
    if (!PQsendQueryParams(conn_, text.c_str(), int(values.size()), nullptr, values.data(), nullptr, nullptr, 0))
        return failure(firstLine(PQerrorMessage(conn_)), !healthy());
    return finish();
}

Reply Connection::script(std::string_view sql) {
    if (!conn_) return failure("the connection was lost", true);
    const std::string text(sql);
    // The simple protocol takes several statements in one string, which PQsendQueryParams refuses.
    // Each statement yields its own result, and finish() reduces them to one Reply.
    if (!PQsendQuery(conn_, text.c_str())) return failure(firstLine(PQerrorMessage(conn_)), !healthy());
    return finish();
}

// One deadline spans the flush and all results, a whole script included. With a statement limit of
// 10 s it falls at 12 s, so the server's own time-out error normally arrives first and the
// connection survives. Reading goes on until PQgetResult gives null, because libpq accepts no new
// command before that.
Reply Connection::finish() {
    // The server ends a statement at its time-out; this deadline is for a server that went silent.
    const auto deadline = limits_.statement.count() > 0 ? Clock::now() + limits_.statement + std::chrono::seconds(2)
                                                        : Clock::time_point::max();
    // Breaking out on a stop or a passed deadline reports nothing yet: the read wait below meets
    // the same condition and gives up there.
    while (PQflush(conn_) == 1)
        if (waitFor(PQsocket(conn_), true, deadline, stop_) != Wait::Ready) break;
    Reply reply;
    bool gotResult = false;
    for (;;) {
        // PQgetResult would block while libpq is still busy, without regard to deadline or stop.
        while (PQisBusy(conn_)) {
            const Wait w = waitFor(PQsocket(conn_), false, deadline, stop_);
            if (w != Wait::Ready) {
                // Ask the server to stop, then give the connection up: its state is unknown.
                if (PGcancel* cancel = PQgetCancel(conn_)) {
                    char buffer[256];
                    PQcancel(cancel, buffer, sizeof buffer);
                    PQfreeCancel(cancel);
                }
                PQfinish(conn_);
                // Null marks the connection as gone: healthy() turns false, later calls fail at
                // once and the destructor has nothing left to close.
                conn_ = nullptr;
                return failure(w == Wait::TimedOut ? "the server did not answer in time" : "stopped", true);
            }
            if (!PQconsumeInput(conn_)) return failure(firstLine(PQerrorMessage(conn_)), true);
        }
        PGresult* res = PQgetResult(conn_);
        if (!res) break;
        const ExecStatusType status = PQresultStatus(res);
        const bool good = status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK;
        // Rows come from the first result alone. For a script answering good, good, error, error,
        // the first sets `ok`, the second changes nothing, the third replaces the reply, and the
        // fourth is ignored because `ok` is false by then.
        if (good && !gotResult) {
            // The first result is the answer...
            reply.ok = true;
            for (int r = 0; r < PQntuples(res); ++r) {
                auto& row = reply.rows.emplace_back();
                for (int c = 0; c < PQnfields(res); ++c)
                    row.push_back(PQgetisnull(res, r, c) ? std::nullopt
                                                         : std::optional<std::string>(PQgetvalue(res, r, c)));
            }
        } else if (!good && (reply.ok || !gotResult)) {
            // ...unless a statement of the script failed: then the first failure is.
            reply = {};
            const char* state = PQresultErrorField(res, PG_DIAG_SQLSTATE);
            reply.sqlstate = state ? state : "";
            const char* primary = PQresultErrorField(res, PG_DIAG_MESSAGE_PRIMARY);
            // The primary text leaves out the detail and context fields, which can quote row
            // values.
            reply.message = primary ? primary : firstLine(PQresultErrorMessage(res));
        }
        gotResult = true;
        PQclear(res);
    }
    if (!healthy()) {
        reply.connectionLost = true;
        // A good result does not count once the connection is lost, and it becomes a failure
        // without a code. An error the server did send keeps its code and message, with
        // connectionLost set beside them.
        if (reply.ok || reply.sqlstate.empty()) {
            reply.ok = false;
            reply.sqlstate.clear();
            if (reply.message.empty())
                reply.message =
                    "the connection was lost: " + (conn_ ? firstLine(PQerrorMessage(conn_)) : std::string());
        }
    }
    return reply;
}

}  // namespace plat::pg
