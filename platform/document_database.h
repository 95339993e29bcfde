#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/document.h"
#include "platform/service_result.h"

namespace plat {

// The cloud document database as the game sees it: collections of documents keyed by id. Every call
// returns at once and completes later, always through the main-thread queue (never inside the call),
// so a completion may touch game state. The caller is the user currently signed in to the sign-in
// service; the database's rules decide what that caller may write:
//   - only documents whose id is the caller's own user id,
//   - never in the collections "banned" and "version", which the back office keeps,
//   - nothing at all without a signed-in user.
// Reads are open. A refused write completes with ServiceError::PermissionDenied and changes nothing.
class DocumentDatabase {
public:
    using ReadDone = std::function<void(const Answer<DocumentSnapshot>&)>;
    using WriteDone = std::function<void(const Completion&)>;
    using QueryDone = std::function<void(const Answer<std::vector<DocumentSnapshot>>&)>;

    virtual ~DocumentDatabase() = default;

    // A missing document is a successful read with `exists` false.
    virtual void get(const std::string& collection, const std::string& id, ReadDone done) = 0;
    // Replaces the whole document: fields that the new one lacks are gone afterwards.
    virtual void set(const std::string& collection, const std::string& id, Document document, WriteDone done) = 0;
    // See Query for the order; every snapshot in the answer exists.
    virtual void query(const Query& query, QueryDone done) = 0;
};

}  // namespace plat
