#pragma once
#include <string>
#include <utility>

namespace plat {

// How a call to an online service ended. A hosted service can also end a call by cancelling it (the
// app went to the background, a sign-in sheet was dismissed); callers treat that apart from failures.
enum class Outcome { Ok, Failed, Cancelled };

// Why a call failed, so that callers (and tests) can tell a refused write from a lost connection.
enum class ServiceError {
    None,
    Unavailable,             // the service cannot be reached or its store cannot be opened
    NotSignedIn,             // the call needs a signed-in user and there is none
    PermissionDenied,        // the service's rules refuse this caller
    InvalidArgument,         // a malformed id, field or query
    InvalidCredential,       // unknown, used up, expired, or meant for another provider
    CredentialAlreadyInUse,  // the platform account already belongs to another user
    ProviderAlreadyLinked,   // the current user already has an account of that provider
    Internal,                // the service failed on its own side
};

const char* serviceErrorName(ServiceError e);

// The end of a call without a value. `message` is for the log: it never carries a credential, a
// code or a user id.
struct Completion {
    Outcome outcome = Outcome::Ok;
    ServiceError error = ServiceError::None;
    std::string message;

    bool ok() const { return outcome == Outcome::Ok; }
    bool failed() const { return outcome == Outcome::Failed; }
    bool cancelled() const { return outcome == Outcome::Cancelled; }

    static Completion success() { return {}; }
    static Completion failure(ServiceError e, std::string why) { return {Outcome::Failed, e, std::move(why)}; }
    static Completion cancel() { return {Outcome::Cancelled, ServiceError::None, "cancelled"}; }
};

// The end of a call that gives a value on success; `value` is default-built otherwise.
template <class T>
struct Answer : Completion {
    T value{};

    static Answer success(T v) {
        Answer a;
        a.value = std::move(v);
        return a;
    }
    static Answer from(Completion c) {
        Answer a;
        static_cast<Completion&>(a) = std::move(c);
        return a;
    }
};

}  // namespace plat
