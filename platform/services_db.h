#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/document.h"
#include "platform/sign_in_service.h"
#include "platform/sqlite_statement.h"

struct sqlite3;

namespace plat {

// The file behind the local online services, services.db: the documents of the local document
// database and the accounts of the local sign-in service. It is the "server side": nothing here
// applies the players' rules, which belong to the local services in front of it (and to the back
// office, which acts as the operator). Main thread only.
//
// Documents keep their fields in order with their kinds. A file that is not a database, one made by
// a newer build, or one that is damaged (fails SQLite's integrity check, lost a table) is refused and
// left as it is. A session, link or account with an empty user id is refused when read.
class ServicesDb {
public:
    // `file` empty: a database in memory, gone with the object (tests).
    static std::unique_ptr<ServicesDb> open(const std::filesystem::path& file, std::string& error);
    ServicesDb(const ServicesDb&) = delete;
    ServicesDb& operator=(const ServicesDb&) = delete;
    ~ServicesDb();

    const std::filesystem::path& file() const { return file_; }
    // Why the last call that answered false (or none) failed: "<file>: <doing>: <cause>".
    const std::string& lastError() const { return lastError_; }

    // Documents. A read that fails answers none; one that finds nothing answers a snapshot with
    // `exists` false. Callers check paths and documents with the helpers below first.
    std::optional<DocumentSnapshot> readDocument(std::string_view collection, std::string_view id);
    bool writeDocument(std::string_view collection, std::string_view id, const Document& document);
    bool deleteDocument(std::string_view collection, std::string_view id);
    std::optional<std::vector<DocumentSnapshot>> runQuery(const Query& query);
    // Every document of a collection, by id.
    std::optional<std::vector<DocumentSnapshot>> listCollection(std::string_view collection);

    // Accounts of the sign-in service.
    struct Account {
        std::string uid;
        std::string displayName;
        bool anonymous = false;
        std::vector<Provider> providers;
    };
    // The platform player a grant vouches for, until it is redeemed or expires.
    struct Grant {
        Provider provider = Provider::PlayGames;
        std::string playerId;
        std::string displayName;
        std::int64_t expiresAt = 0;  // seconds since the epoch
    };

    // `out` is left empty when there is none; false only when the read failed.
    bool sessionUid(std::optional<std::string>& out);
    bool setSessionUid(std::string_view uid);
    bool account(std::string_view uid, std::optional<Account>& out);
    bool linkedUid(Provider provider, std::string_view playerId, std::optional<std::string>& out);
    bool createAccount(std::string_view uid, std::string_view displayName, bool anonymous);
    bool updateAccount(std::string_view uid, std::string_view displayName, bool anonymous);
    bool addLink(Provider provider, std::string_view playerId, std::string_view uid);
    std::optional<std::vector<Account>> listAccounts();

    bool addGrant(std::string_view token, const Grant& grant);
    bool grant(std::string_view token, std::optional<Grant>& out);
    bool removeGrant(std::string_view token);
    // Drops grants that expired before `now`.
    bool removeExpiredGrants(std::int64_t now);

    // Groups writes so that they land together or not at all.
    bool begin();
    bool commit();
    void rollback();

private:
    explicit ServicesDb(std::filesystem::path file) : file_(std::move(file)) {}
    bool setUp(std::string& error);
    bool prepareAll();
    // Why a file laid out before cannot be used as it is (a failed integrity check, a table or index
    // gone), or empty.
    std::string damage();
    bool refuseEmptyUid(std::optional<std::string>& out, std::string_view what);
    bool fail(std::string_view doing);  // sets lastError_, answers false
    bool readFields(std::string_view collection, std::string_view id, Document& out);
    bool exec(Statement& s, std::string_view doing);  // steps to DONE and resets
    Statement* queryStatement(const Query& query);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::string lastError_;

    Statement docExists_, docInsert_, docDelete_, fieldsRead_, fieldsDelete_, fieldInsert_, docList_;
    Statement sessionRead_, sessionWrite_, accountRead_, accountInsert_, accountUpdate_, linksOfAccount_, linkRead_,
        linkInsert_, accountList_;
    Statement grantInsert_, grantRead_, grantDelete_, grantExpire_;
    Statement begin_, commit_, rollback_;
    std::map<std::string, Statement, std::less<>> queries_;  // by shape: how many fields, which directions
};

// Why a collection and id cannot name a document ("" when they can): both non-empty, at most 1500
// bytes, UTF-8, no "/", and neither "." nor "..". The back office checks user ids with it too.
std::string checkDocumentPath(std::string_view collection, std::string_view id);
// Why a document cannot be stored ("" when it can): every field named, no name twice.
std::string checkDocument(const Document& document);
// Why a query cannot run ("" when it can).
std::string checkQuery(const Query& query);

}  // namespace plat
