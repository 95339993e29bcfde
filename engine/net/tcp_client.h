#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class CancelToken;

enum class FetchError {
    None,
    Resolve,         // the host name gave no address (or its lookup ran past the connect time-out)
    Refused,         // every address refused the connection
    ConnectTimeout,  // no address accepted within the connect time-out
    ReadTimeout,     // the peer did not finish its answer within the read time-out
    TooLarge,        // the answer went past maxBytes; reading stopped there
    Cancelled,       // the token was cancelled
    Network,         // any other socket failure (unreachable network, reset connection, ...)
};

const char* fetchErrorName(FetchError e);

struct FetchOptions {
    std::chrono::milliseconds connectTimeout{5000};  // name lookup and connection together
    std::chrono::milliseconds readTimeout{5000};     // the whole answer, from connection to close
    std::size_t maxBytes = 4096;
};

struct FetchResult {
    FetchError error = FetchError::None;
    std::string bytes;    // the whole answer when ok(); empty otherwise
    std::string message;  // names the host, the port and the cause; empty when ok()
    bool ok() const { return error == FetchError::None; }
};

// A one-shot TCP client for short-answer protocols such as Daytime: connect, read until the peer
// closes, return what it sent. Blocking; meant for a worker thread, never the main thread. IPv4 and
// IPv6 addresses are tried in the order the resolver gives them.
//
// With a token, cancel() from another thread makes a blocked fetch return Cancelled within
// milliseconds, also while the host name is still being looked up. Nothing throws.
class TcpClient {
public:
    static FetchResult fetch(std::string_view host, std::uint16_t port, const FetchOptions& options,
                             const CancelToken* cancel = nullptr);
};

}  // namespace eng
