/*
 * Maps error codes to fixed English texts; the returned pointers are to string literals, so
 * callers need not free them.
 */
#include "platform/service_result.h"

namespace plat {

const char* serviceErrorName(ServiceError e) {
    switch (e) {
        case ServiceError::None: return "none";
        case ServiceError::Unavailable: return "unavailable";
        case ServiceError::NotSignedIn: return "not signed in";
        case ServiceError::PermissionDenied: return "permission denied";
        case ServiceError::InvalidArgument: return "invalid argument";
        case ServiceError::InvalidCredential: return "invalid credential";
        case ServiceError::CredentialAlreadyInUse: return "credential already in use";
        case ServiceError::ProviderAlreadyLinked: return "provider already linked";
        case ServiceError::Internal: return "internal";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer, so the
    // result is never null.
    return "unknown";
}

}  // namespace plat
