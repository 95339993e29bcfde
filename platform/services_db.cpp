/*
 * Keeps documents, accounts, provider links, the current session and expiring grants in one SQLite
 * database, on disk or in memory. Opening checks the stored layout number, lays out the tables in
 * one transaction and prepares the fixed statements; statements for queries are built on first use
 * and cached. Methods bind, step and reset these shared statements, so a connection serves one
 * thread at a time. A failing step leaves its reason in lastError_ through fail, and the method
 * returns false or an empty optional. The check functions are separate: the database methods do
 * not call them, so callers validate first.
 */
#include "platform/services_db.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <cmath>
#include <limits>
#include <set>
#include <system_error>

namespace plat {
namespace {

// Kinds as stored in the file. These numbers are part of the file format: never renumber them. The
// order of kinds in a query (null, truth values, numbers, texts) is derived from them in SQL as
// kind - (kind >= 3), which puts integers and doubles in one rank.
enum class StoredKind : int { Null = 0, Bool = 1, Int = 2, Double = 3, Text = 4 };

// 1: documents, fields, accounts, links, session, grants. 2: the ranking's order kept beside them.
constexpr int kSchemaVersion = 2;
// How long SQLite keeps retrying when another connection holds the lock before the call fails as
// busy.
constexpr int kBusyTimeoutMs = 200;
// Counted in bytes, so a text with multi-byte characters reaches the limit with fewer characters.
// It bounds collections, ids and field names alike.
constexpr std::size_t kMaxPathBytes = 1500;

// Run at every open, so each statement must leave an existing table alone. The keys carry rules
// the code relies on: a provider's player belongs to at most one uid, and the session table can
// hold only the row with slot 1. The value column of fields has no declared type, so SQLite keeps
// each value as it was bound.
const char* const kSchema[] = {
    "CREATE TABLE IF NOT EXISTS documents (collection TEXT NOT NULL, id TEXT NOT NULL, "
    "PRIMARY KEY (collection, id)) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS fields (collection TEXT NOT NULL, id TEXT NOT NULL, pos INTEGER NOT NULL, "
    "name TEXT NOT NULL, kind INTEGER NOT NULL, value, PRIMARY KEY (collection, id, pos)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS fields_by_name ON fields (collection, name, id)",
    "CREATE TABLE IF NOT EXISTS accounts (uid TEXT PRIMARY KEY, display_name TEXT NOT NULL, "
    "anonymous INTEGER NOT NULL) WITHOUT ROWID",
    "CREATE TABLE IF NOT EXISTS links (provider TEXT NOT NULL, player_id TEXT NOT NULL, uid TEXT NOT NULL, "
    "PRIMARY KEY (provider, player_id)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS links_by_uid ON links (uid)",
    "CREATE TABLE IF NOT EXISTS session (slot INTEGER PRIMARY KEY CHECK (slot = 1), uid TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS grants (token TEXT PRIMARY KEY, provider TEXT NOT NULL, "
    "player_id TEXT NOT NULL, display_name TEXT NOT NULL, expires_at INTEGER NOT NULL) WITHOUT ROWID",
};

// Layout 2: the ranking's query (stage descending, then time ascending) walks an index instead of
// sorting every document. Triggers keep the two sort keys of each document that has either field, in
// the same order the general query uses (kind rank, then value).
const char* const kRankingOrder[] = {
    "CREATE TABLE IF NOT EXISTS ranking_order (collection TEXT NOT NULL, id TEXT NOT NULL, stage_rank INTEGER, "
    "stage_value, time_rank INTEGER, time_value, PRIMARY KEY (collection, id)) WITHOUT ROWID",
    "CREATE INDEX IF NOT EXISTS ranking_order_top ON ranking_order "
    "(collection, stage_rank DESC, stage_value DESC, time_rank, time_value, id)",
    "CREATE TRIGGER IF NOT EXISTS ranking_order_add AFTER INSERT ON fields WHEN new.name IN ('stage', 'time') BEGIN "
    "INSERT INTO ranking_order (collection, id) VALUES (new.collection, new.id) ON CONFLICT DO NOTHING; "
    "UPDATE ranking_order SET "
    "stage_rank = CASE WHEN new.name = 'stage' THEN new.kind - (new.kind >= 3) ELSE stage_rank END, "
    "stage_value = CASE WHEN new.name = 'stage' THEN new.value ELSE stage_value END, "
    "time_rank = CASE WHEN new.name = 'time' THEN new.kind - (new.kind >= 3) ELSE time_rank END, "
    "time_value = CASE WHEN new.name = 'time' THEN new.value ELSE time_value END "
    "WHERE collection = new.collection AND id = new.id; END",
    "CREATE TRIGGER IF NOT EXISTS ranking_order_drop AFTER DELETE ON fields WHEN old.name IN ('stage', 'time') BEGIN "
    "UPDATE ranking_order SET "
    "stage_rank = CASE WHEN old.name = 'stage' THEN NULL ELSE stage_rank END, "
    "stage_value = CASE WHEN old.name = 'stage' THEN NULL ELSE stage_value END, "
    "time_rank = CASE WHEN old.name = 'time' THEN NULL ELSE time_rank END, "
    "time_value = CASE WHEN old.name = 'time' THEN NULL ELSE time_value END "
    "WHERE collection = old.collection AND id = old.id; "
    "DELETE FROM ranking_order WHERE collection = old.collection AND id = old.id "
    "AND stage_rank IS NULL AND time_rank IS NULL; END",
};
// A file of layout 1 gets the keys of the documents it already holds.
const char* const kRankingOrderFill =
    "INSERT OR REPLACE INTO ranking_order (collection, id, stage_rank, stage_value, time_rank, time_value) "
    "SELECT d.collection, d.id, s.kind - (s.kind >= 3), s.value, t.kind - (t.kind >= 3), t.value "
    "FROM documents AS d "
    "LEFT JOIN fields AS s ON s.collection = d.collection AND s.id = d.id AND s.name = 'stage' "
    "LEFT JOIN fields AS t ON t.collection = d.collection AND t.id = d.id AND t.name = 'time' "
    "WHERE s.name IS NOT NULL OR t.name IS NOT NULL";

// Reverses providerName. A name this build does not know gives an empty optional, and the readers
// below then leave out that link or grant instead of failing.
std::optional<Provider> providerOf(std::string_view name) {
    if (name == providerName(Provider::PlayGames)) return Provider::PlayGames;
    if (name == providerName(Provider::GameCenter)) return Provider::GameCenter;
    return std::nullopt;
}

// Fills two parameters, the kind and the value. The kind has to be stored because SQLite has no
// separate truth type: true and the integer 1 are both kept as 1 and only the kind tells them
// apart on reading.
void bindValue(Statement& s, int kindIndex, int valueIndex, const FieldValue& v) {
    struct Visit {
        Statement& s;
        int k, i;
        void operator()(std::nullptr_t) const {
            s.bindInt(k, int(StoredKind::Null));
            s.bindNull(i);
        }
        void operator()(bool b) const {
            s.bindInt(k, int(StoredKind::Bool));
            s.bindInt(i, b ? 1 : 0);
        }
        void operator()(std::int64_t n) const {
            s.bindInt(k, int(StoredKind::Int));
            s.bindInt(i, n);
        }
        // SQLite keeps a NaN as NULL; it reads back as NaN below and sorts before every number.
        void operator()(double d) const {
            s.bindInt(k, int(StoredKind::Double));
            s.bindDouble(i, d);
        }
        void operator()(const std::string& t) const {
            s.bindInt(k, int(StoredKind::Text));
            s.bindText(i, t);
        }
    };
    std::visit(Visit{s, kindIndex, valueIndex}, v);
}

// The reverse of bindValue. An unknown kind number falls out of the switch and gives an empty
// optional, which is distinct from a stored null.
std::optional<FieldValue> readValue(const Statement& s, int kindColumn, int valueColumn) {
    switch (static_cast<StoredKind>(s.columnInt(kindColumn))) {
        case StoredKind::Null: return FieldValue(nullptr);
        case StoredKind::Bool: return FieldValue(s.columnInt(valueColumn) != 0);
        case StoredKind::Int: return FieldValue(std::int64_t(s.columnInt(valueColumn)));
        case StoredKind::Double:
            // A real null has its own kind, so NULL under the Double kind can only stand for NaN.
            if (s.columnType(valueColumn) == SQLITE_NULL) return FieldValue(std::numeric_limits<double>::quiet_NaN());
            return FieldValue(s.columnDouble(valueColumn));
        case StoredKind::Text: return FieldValue(s.columnText(valueColumn));
    }
    return std::nullopt;
}

}  // namespace

// These texts are stored in the links and grants tables and compared on reading. Changing one
// would cut existing rows off from their provider.
const char* providerName(Provider p) { return p == Provider::GameCenter ? "game-center" : "play-games"; }

// Returns the reason for refusing, or an empty string when both parts will do. The collection is
// looked at first, so its fault is the one reported when both are bad.
std::string checkDocumentPath(std::string_view collection, std::string_view id) {
    for (auto [what, part] : {std::pair{"collection", collection}, std::pair{"document id", id}}) {
        if (part.empty()) return fmt::format("empty {}", what);
        if (part.size() > kMaxPathBytes) return fmt::format("{} longer than {} bytes", what, kMaxPathBytes);
        // Joined as collection/id, "a/b" with "c" and "a" with "b/c" would read the same, so
        // neither part may hold the separator.
        if (part.find('/') != std::string_view::npos) return fmt::format("{} holds a '/'", what);
        if (part == "." || part == "..") return fmt::format("{} is '{}'", what, part);
    }
    return {};
}

std::string checkDocument(const Document& document) {
    // Holds views of the names inside the document, which stays unchanged while the set lives.
    std::set<std::string_view> seen;
    for (const Field& f : document.fields) {
        if (f.name.empty()) return "a field without a name";
        if (f.name.size() > kMaxPathBytes) return "a field name that is too long";
        // The fields table is keyed by position and would accept the same name twice. A query
        // ordering by that name would then join both rows and return the document twice.
        if (!seen.insert(f.name).second) return fmt::format("the field name '{}' appears twice", f.name);
    }
    return {};
}

std::string checkQuery(const Query& query) {
    // The "x" is a stand-alone valid id, so only faults of the collection can come back.
    if (std::string why = checkDocumentPath(query.collection, "x"); !why.empty()) return why;
    if (query.orderBy.size() > Query::kMaxOrderFields)
        return fmt::format("more than {} fields to order by", Query::kMaxOrderFields);
    for (const OrderBy& o : query.orderBy)
        if (o.field.empty()) return "an empty field name to order by";
    // Zero is allowed and means no limit; see runQuery.
    if (query.limit < 0) return "a negative limit";
    return {};
}

// An empty path opens a database in memory. On failure the result is null and `error` says why; on
// success `error` is empty.
std::unique_ptr<ServicesDb> ServicesDb::open(const std::filesystem::path& file, std::string& error) {
    error.clear();
    // A bare file name has no parent path, and then there is no folder to create.
    if (auto parent = file.parent_path(); !file.empty() && !parent.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        // create_directories also returns false when the folder already exists, so the error code
        // is tested and not the result.
        if (ec) {
            error = fmt::format("{}: cannot create folder {}: {}", file.string(), parent.string(), ec.message());
            return nullptr;
        }
    }
    // Owned before the connection is opened: SQLite usually hands out a handle even when opening
    // fails, and the destructor closes it on every return below.
    std::unique_ptr<ServicesDb> db(new ServicesDb(file));
    const std::string name = file.empty() ? ":memory:" : file.string();
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use this
    // object at the same time.
    const int rc = sqlite3_open_v2(name.c_str(), &db->db_,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        // The handle is null only when SQLite could not allocate it; the message then has to come
        // from the code alone.
        error = fmt::format("{}: cannot open: {}", name, db->db_ ? sqlite3_errmsg(db->db_) : sqlite3_errstr(rc));
        return nullptr;
    }
    sqlite3_extended_result_codes(db->db_, 1);
    sqlite3_busy_timeout(db->db_, kBusyTimeoutMs);
    if (!db->setUp(error)) return nullptr;
    return db;
}

// close_v2 lets the statements, finalised after this body, end the connection: no order to keep.
ServicesDb::~ServicesDb() {
    if (db_) sqlite3_close_v2(db_);
}

// Call this before any other SQLite call on the connection, since sqlite3_errmsg describes the
// latest one. It returns false so that a caller can report and return in one statement.
bool ServicesDb::fail(std::string_view doing) {
    lastError_ = fmt::format("{}: {}: {}", file_.empty() ? ":memory:" : file_.string(), doing,
                             db_ ? sqlite3_errmsg(db_) : "no database");
    return false;
}

// The order matters: the version is read before anything is changed, the journal settings come
// before the transaction, and statements are prepared once their tables exist. Any failure makes
// open destroy the object.
bool ServicesDb::setUp(std::string& error) {
    auto execOrFail = [&](const char* sql, std::string_view doing) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        fail(doing);
        // Copied out because lastError_ goes away with the object when open gives up.
        error = lastError_;
        return false;
    };
    // The first read is where a file that is not a database shows, before anything writes to it.
    Statement version;
    if (!version.prepare(db_, "PRAGMA user_version") || version.step() != SQLITE_ROW) {
        fail("cannot read");
        error = lastError_;
        return false;
    }
    const auto stored = version.columnInt(0);
    // Ends the read first, because SQLite does not change the journal mode while a transaction is
    // open.
    version = {};
    // A new file reads as 0. Layouts 0 and 1 are brought up to 2 below; a stored 3 is refused
    // before any write.
    if (stored > kSchemaVersion) {
        error = fmt::format("{}: made by a newer build (layout {}, this build knows {})", file_.string(), stored,
                            kSchemaVersion);
        return false;
    }
    // WAL needs a file, so a database in memory keeps its own journal mode.
    if (!file_.empty() && !execOrFail("PRAGMA journal_mode=WAL", "cannot switch to the WAL journal")) return false;
    if (!execOrFail("PRAGMA synchronous=FULL", "cannot set synchronous writes")) return false;
    // IMMEDIATE takes the write lock at once, so two processes opening the same file lay it out
    // one after the other. Table creation is transactional in SQLite, and a rollback leaves the
    // old layout whole.
    if (!execOrFail("BEGIN IMMEDIATE", "cannot lay out the tables")) return false;
    for (const char* sql : kSchema)
        if (!execOrFail(sql, "cannot lay out the tables")) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    for (const char* sql : kRankingOrder)
        if (!execOrFail(sql, "cannot lay out the ranking's order")) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
    // A layout 2 file has had its keys kept by the triggers and skips this. A new file has no
    // documents, so the fill adds nothing. Replacing rows makes a repeated fill give the same
    // result.
    if (stored < 2 && !execOrFail(kRankingOrderFill, "cannot fill the ranking's order")) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    const std::string setVersion = fmt::format("PRAGMA user_version = {}", kSchemaVersion);
    if (!execOrFail(setVersion.c_str(), "cannot lay out the tables") ||
        !execOrFail("COMMIT", "cannot lay out the tables")) {
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    if (!prepareAll()) {
        error = lastError_;
        return false;
    }
    return true;
}

// SQLite resolves table and column names while preparing, so a file whose tables differ from the
// expected layout is noticed here and not at the first call.
bool ServicesDb::prepareAll() {
    struct Prep {
        Statement* stmt;
        const char* sql;
    };
    // The ?n numbers are the indexes the methods below bind by hand. Renumbering a parameter means
    // changing its method too.
    const Prep preps[] = {
        {&docExists_, "SELECT 1 FROM documents WHERE collection = ?1 AND id = ?2"},
        {&docInsert_, "INSERT OR IGNORE INTO documents (collection, id) VALUES (?1, ?2)"},
        {&docDelete_, "DELETE FROM documents WHERE collection = ?1 AND id = ?2"},
        {&fieldsRead_, "SELECT name, kind, value FROM fields WHERE collection = ?1 AND id = ?2 ORDER BY pos"},
        {&fieldsDelete_, "DELETE FROM fields WHERE collection = ?1 AND id = ?2"},
        {&fieldInsert_, "INSERT INTO fields (collection, id, pos, name, kind, value) VALUES (?1, ?2, ?3, ?4, ?5, ?6)"},
        {&docList_, "SELECT id FROM documents WHERE collection = ?1 ORDER BY id"},
        {&sessionRead_, "SELECT uid FROM session WHERE slot = 1"},
        {&sessionWrite_,
         "INSERT INTO session (slot, uid) VALUES (1, ?1) ON CONFLICT (slot) DO UPDATE SET uid = excluded.uid"},
        {&accountRead_, "SELECT display_name, anonymous FROM accounts WHERE uid = ?1"},
        {&accountInsert_, "INSERT INTO accounts (uid, display_name, anonymous) VALUES (?1, ?2, ?3)"},
        {&accountUpdate_, "UPDATE accounts SET display_name = ?2, anonymous = ?3 WHERE uid = ?1"},
        {&linksOfAccount_, "SELECT provider FROM links WHERE uid = ?1 ORDER BY provider"},
        {&linkRead_, "SELECT uid FROM links WHERE provider = ?1 AND player_id = ?2"},
        {&linkInsert_, "INSERT INTO links (provider, player_id, uid) VALUES (?1, ?2, ?3)"},
        {&accountList_, "SELECT uid FROM accounts ORDER BY uid"},
        {&grantInsert_,
         "INSERT INTO grants (token, provider, player_id, display_name, expires_at) VALUES (?1, ?2, ?3, ?4, ?5)"},
        {&grantRead_, "SELECT provider, player_id, display_name, expires_at FROM grants WHERE token = ?1"},
        {&grantDelete_, "DELETE FROM grants WHERE token = ?1"},
        {&grantExpire_, "DELETE FROM grants WHERE expires_at < ?1"},
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
    };
    for (const Prep& p : preps)
        if (!p.stmt->prepare(db_, p.sql)) return fail("cannot prepare statements (unexpected table layout?)");
    return true;
}

// For statements that give no rows; a returned row counts as failure. Deleting or updating nothing
// still ends in SQLITE_DONE, so true means that the statement ran, not that a row matched.
bool ServicesDb::exec(Statement& s, std::string_view doing) {
    const int rc = s.step();
    if (rc != SQLITE_DONE) fail(doing);  // taken before reset, which may replace the message
    s.reset();
    return rc == SQLITE_DONE;
}

// The write lock is taken here, so a busy file is reported before any row of the change is
// touched.
bool ServicesDb::begin() { return exec(begin_, "cannot begin a transaction"); }
bool ServicesDb::commit() { return exec(commit_, "cannot commit"); }
void ServicesDb::rollback() {
    // SQLite ends the transaction by itself after some errors, such as a full disk. Autocommit is
    // then back on, and a ROLLBACK would only fail.
    if (sqlite3_get_autocommit(db_)) return;
    // Stepped directly and not through exec, so lastError_ keeps the fault that led here.
    rollback_.step();
    rollback_.reset();
}

// ---- documents ----

bool ServicesDb::readFields(std::string_view collection, std::string_view id, Document& out) {
    // Appends to `out` in the order the fields were written and does not clear it, so callers pass
    // an empty document. After a failure it may hold part of the fields.
    fieldsRead_.bindText(1, collection);
    fieldsRead_.bindText(2, id);
    int rc;
    while ((rc = fieldsRead_.step()) == SQLITE_ROW) {
        auto value = readValue(fieldsRead_, 1, 2);
        if (!value) {
            // Left in the file: a newer build may know the kind. The document reads without it.
            continue;
        }
        out.fields.push_back({fieldsRead_.columnText(0), std::move(*value)});
    }
    if (rc != SQLITE_DONE) fail("cannot read a document");
    fieldsRead_.reset();
    return rc == SQLITE_DONE;
}

// Tells three cases apart: an empty optional is a database failure, a snapshot with exists false
// is a missing document, and otherwise the fields are filled in. The separate documents row lets a
// document without fields exist.
std::optional<DocumentSnapshot> ServicesDb::readDocument(std::string_view collection, std::string_view id) {
    DocumentSnapshot snap;
    snap.id = std::string(id);
    docExists_.bindText(1, collection);
    docExists_.bindText(2, id);
    const int rc = docExists_.step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("cannot read a document");
    docExists_.reset();
    if (rc == SQLITE_DONE) return snap;
    if (rc != SQLITE_ROW) return std::nullopt;
    snap.exists = true;
    if (!readFields(collection, id, snap.data)) return std::nullopt;
    return snap;
}

// Replaces the whole document in one transaction: fields missing from `document` are gone
// afterwards, and a reader sees either the old or the new version.
bool ServicesDb::writeDocument(std::string_view collection, std::string_view id, const Document& document) {
    if (!begin()) return false;
    bool ok = true;
    fieldsDelete_.bindText(1, collection);
    fieldsDelete_.bindText(2, id);
    // The old rows must go first. With old fields at positions 0 to 2, inserting a new position 0
    // would break the primary key. The delete trigger also clears the old ranking keys, which the
    // inserts below set again.
    ok = exec(fieldsDelete_, "cannot write a document");
    if (ok) {
        docInsert_.bindText(1, collection);
        docInsert_.bindText(2, id);
        ok = exec(docInsert_, "cannot write a document");
    }
    for (std::size_t pos = 0; ok && pos < document.fields.size(); ++pos) {
        const Field& f = document.fields[pos];
        fieldInsert_.bindText(1, collection);
        fieldInsert_.bindText(2, id);
        fieldInsert_.bindInt(3, std::int64_t(pos));
        fieldInsert_.bindText(4, f.name);
        bindValue(fieldInsert_, 5, 6, f.value);
        ok = exec(fieldInsert_, "cannot write a document");
    }
    // A commit can fail too and leave the transaction open, so that case also goes on to the
    // rollback.
    if (ok && commit()) return true;
    rollback();
    return false;
}

// Deleting a document that does not exist succeeds. No foreign key ties fields to documents, so
// both tables are cleared here in one transaction, and the trigger on fields takes care of the
// ranking row.
bool ServicesDb::deleteDocument(std::string_view collection, std::string_view id) {
    if (!begin()) return false;
    fieldsDelete_.bindText(1, collection);
    fieldsDelete_.bindText(2, id);
    bool ok = exec(fieldsDelete_, "cannot delete a document");
    if (ok) {
        docDelete_.bindText(1, collection);
        docDelete_.bindText(2, id);
        ok = exec(docDelete_, "cannot delete a document");
    }
    if (ok && commit()) return true;
    rollback();
    return false;
}

// Returns a statement owned by the cache, ready for binding, or null with lastError_ set. Callers
// must reset it after use, because the next query of the same shape gets the same one.
Statement* ServicesDb::queryStatement(const Query& query) {
    // Only the number of fields and their directions shape the text; names, the collection and the
    // limit are bound. So there are few shapes, each prepared once.
    std::string shape;
    // One letter for each field: stage descending, then time ascending, gives "DA". No order at
    // all gives an empty shape.
    for (const OrderBy& o : query.orderBy) shape += o.direction == Direction::Descending ? 'D' : 'A';
    if (auto it = queries_.find(shape); it != queries_.end()) return &it->second;

    // The ranking's own shape has an index of its own (layout 2).
    if (shape == "DA" && query.orderBy[0].field == "stage" && query.orderBy[1].field == "time") {
        // Shapes hold only the letters A and D, so this key cannot collide with one.
        shape = "ranking";
        if (auto it = queries_.find(shape); it != queries_.end()) return &it->second;
        Statement s;
        // The general query leaves out documents that lack an ordering field, and a ranking row
        // may have just one of the two. The ranks are tested and not the values, since a stored
        // null or NaN has a NULL value but a real rank.
        if (!s.prepare(db_,
                       "SELECT id FROM ranking_order WHERE collection = ?1 AND stage_rank IS NOT NULL "
                       "AND time_rank IS NOT NULL "
                       "ORDER BY stage_rank DESC, stage_value DESC, time_rank ASC, time_value ASC, id ASC LIMIT ?2")) {
            fail("cannot prepare a query");
            return nullptr;
        }
        return &queries_.emplace(shape, std::move(s)).first->second;
    }
    std::string sql = "SELECT d.id FROM documents AS d";
    // Each ordering field joins its own row of fields, which drops documents without it. For "DA"
    // the names are ?2 and ?3, after the collection at ?1.
    for (std::size_t i = 1; i <= shape.size(); ++i)
        sql += fmt::format(
            " JOIN fields AS o{0} ON o{0}.collection = d.collection AND o{0}.id = d.id"
            " AND o{0}.name = ?{1}",
            i, i + 1);
    sql += " WHERE d.collection = ?1 ORDER BY ";
    // Rank comes before value, so an integer 5 and a double 4.5 share rank 2 and compare by size,
    // while a text has rank 3. The direction applies to both keys.
    for (std::size_t i = 1; i <= shape.size(); ++i) {
        const char* dir = shape[i - 1] == 'D' ? "DESC" : "ASC";
        sql += fmt::format("o{0}.kind - (o{0}.kind >= 3) {1}, o{0}.value {1}, ", i, dir);
    }
    // The id breaks ties, so equal documents come in a fixed order. For "DA" the limit is ?4; for
    // an empty shape the id is the only order and the limit is ?2.
    sql += fmt::format("d.id ASC LIMIT ?{}", shape.size() + 2);

    Statement s;
    if (!s.prepare(db_, sql.c_str())) {
        fail("cannot prepare a query");
        return nullptr;
    }
    return &queries_.emplace(shape, std::move(s)).first->second;
}

std::optional<std::vector<DocumentSnapshot>> ServicesDb::runQuery(const Query& query) {
    Statement* s = queryStatement(query);
    if (!s) return std::nullopt;
    s->bindText(1, query.collection);
    int index = 2;
    const auto ranking = queries_.find("ranking");
    // The ranking statement has its field names in its text, so its limit is ?2. The general one
    // takes the names first: with two fields they fill ?2 and ?3, and the limit moves to ?4.
    // Comparing the statement itself keeps the binding in step with whichever one was chosen.
    if (ranking == queries_.end() || s != &ranking->second)
        for (const OrderBy& o : query.orderBy) s->bindText(index++, o.field);
    // SQLite reads a negative limit as none, so 0 becomes -1 and returns everything.
    s->bindInt(index, query.limit > 0 ? query.limit : -1);
    std::vector<std::string> ids;
    int rc;
    while ((rc = s->step()) == SQLITE_ROW) ids.push_back(s->columnText(0));
    if (rc != SQLITE_DONE) fail("cannot run a query");
    // The ids are complete by now, so the cached statement is freed before the documents are read.
    s->reset();
    if (rc != SQLITE_DONE) return std::nullopt;

    std::vector<DocumentSnapshot> out;
    out.reserve(ids.size());
    for (std::string& id : ids) {
        DocumentSnapshot snap{std::move(id), true, {}};
        // One unreadable document gives up the whole result, so a caller never takes a partial
        // list for a full one.
        if (!readFields(query.collection, snap.id, snap.data)) return std::nullopt;
        out.push_back(std::move(snap));
    }
    return out;
}

std::optional<std::vector<DocumentSnapshot>> ServicesDb::listCollection(std::string_view collection) {
    // Like a query without order or limit: ids are gathered first, then each document is read, and
    // the result is in id order.
    docList_.bindText(1, collection);
    std::vector<std::string> ids;
    int rc;
    while ((rc = docList_.step()) == SQLITE_ROW) ids.push_back(docList_.columnText(0));
    if (rc != SQLITE_DONE) fail("cannot list a collection");
    docList_.reset();
    if (rc != SQLITE_DONE) return std::nullopt;
    std::vector<DocumentSnapshot> out;
    for (std::string& id : ids) {
        DocumentSnapshot snap{std::move(id), true, {}};
        if (!readFields(collection, snap.id, snap.data)) return std::nullopt;
        out.push_back(std::move(snap));
    }
    return out;
}

// ---- accounts ----

bool ServicesDb::sessionUid(std::optional<std::string>& out) {
    // Here and in the readers below, false means a database failure, while true with an empty
    // `out` means that there is no such row.
    out.reset();
    const int rc = sessionRead_.step();
    if (rc == SQLITE_ROW) out = sessionRead_.columnText(0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("cannot read the session");
    sessionRead_.reset();
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

bool ServicesDb::setSessionUid(std::string_view uid) {
    // Overwrites the single session row or creates it. Nothing here checks that the uid has an
    // account.
    sessionWrite_.bindText(1, uid);
    return exec(sessionWrite_, "cannot write the session");
}

// Reads the account row, then the providers linked to it, in the order of their stored names. When
// the second read fails, `out` is already set, so the result must be checked before `out` is used.
bool ServicesDb::account(std::string_view uid, std::optional<Account>& out) {
    out.reset();
    accountRead_.bindText(1, uid);
    const int rc = accountRead_.step();
    if (rc == SQLITE_ROW)
        out = Account{std::string(uid), accountRead_.columnText(0), accountRead_.columnInt(1) != 0, {}};
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("cannot read an account");
    accountRead_.reset();
    // Without an account there are no links to read: a missing row returns true with `out` empty,
    // an error returns false.
    if (rc != SQLITE_ROW) return rc == SQLITE_DONE;

    linksOfAccount_.bindText(1, uid);
    int lrc;
    while ((lrc = linksOfAccount_.step()) == SQLITE_ROW)
        if (auto p = providerOf(linksOfAccount_.columnText(0))) out->providers.push_back(*p);
    if (lrc != SQLITE_DONE) fail("cannot read an account");
    linksOfAccount_.reset();
    return lrc == SQLITE_DONE;
}

// The provider is part of the key, so the same player id under two providers can lead to two
// different users.
bool ServicesDb::linkedUid(Provider provider, std::string_view playerId, std::optional<std::string>& out) {
    out.reset();
    linkRead_.bindText(1, providerName(provider));
    linkRead_.bindText(2, playerId);
    const int rc = linkRead_.step();
    if (rc == SQLITE_ROW) out = linkRead_.columnText(0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("cannot read a link");
    linkRead_.reset();
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// The uid is the primary key, so creating one that already exists fails and leaves the old account
// as it was.
bool ServicesDb::createAccount(std::string_view uid, std::string_view displayName, bool anonymous) {
    accountInsert_.bindText(1, uid);
    accountInsert_.bindText(2, displayName);
    accountInsert_.bindInt(3, anonymous ? 1 : 0);
    return exec(accountInsert_, "cannot create an account");
}

// Sets both columns, so pass the current value for the one that should stay. An unknown uid
// changes nothing and still returns true.
bool ServicesDb::updateAccount(std::string_view uid, std::string_view displayName, bool anonymous) {
    accountUpdate_.bindText(1, uid);
    accountUpdate_.bindText(2, displayName);
    accountUpdate_.bindInt(3, anonymous ? 1 : 0);
    return exec(accountUpdate_, "cannot update an account");
}

// Fails when the player is already linked, even to the same uid. The table does not stop one uid
// from holding two players of a provider; a caller that wants that rule must look at the account
// first.
bool ServicesDb::addLink(Provider provider, std::string_view playerId, std::string_view uid) {
    linkInsert_.bindText(1, providerName(provider));
    linkInsert_.bindText(2, playerId);
    linkInsert_.bindText(3, uid);
    return exec(linkInsert_, "cannot link an account");
}

std::optional<std::vector<ServicesDb::Account>> ServicesDb::listAccounts() {
    std::vector<std::string> uids;
    int rc;
    while ((rc = accountList_.step()) == SQLITE_ROW) uids.push_back(accountList_.columnText(0));
    if (rc != SQLITE_DONE) fail("cannot list the accounts");
    accountList_.reset();
    if (rc != SQLITE_DONE) return std::nullopt;
    std::vector<Account> out;
    for (const std::string& uid : uids) {
        std::optional<Account> a;
        if (!account(uid, a)) return std::nullopt;
        // An account that has gone since the uids were listed is left out and is not an error.
        if (a) out.push_back(std::move(*a));
    }
    return out;
}

// The token is the primary key, so storing one that is already present fails and does not replace
// the earlier grant.
bool ServicesDb::addGrant(std::string_view token, const Grant& g) {
    grantInsert_.bindText(1, token);
    grantInsert_.bindText(2, providerName(g.provider));
    grantInsert_.bindText(3, g.playerId);
    grantInsert_.bindText(4, g.displayName);
    grantInsert_.bindInt(5, g.expiresAt);
    return exec(grantInsert_, "cannot store a grant");
}

// Only looks the grant up: it neither removes it nor compares expiresAt with the time, so both are
// left to the caller. A grant of an unknown provider reads as absent.
bool ServicesDb::grant(std::string_view token, std::optional<Grant>& out) {
    out.reset();
    grantRead_.bindText(1, token);
    const int rc = grantRead_.step();
    if (rc == SQLITE_ROW)
        if (auto p = providerOf(grantRead_.columnText(0)))
            out = Grant{*p, grantRead_.columnText(1), grantRead_.columnText(2), grantRead_.columnInt(3)};
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("cannot read a grant");
    grantRead_.reset();
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

// Returns true for an unknown token as well, so the result does not show whether a grant was
// there.
bool ServicesDb::removeGrant(std::string_view token) {
    grantDelete_.bindText(1, token);
    return exec(grantDelete_, "cannot remove a grant");
}

// The comparison is strict: with `now` at 100, a grant expiring at 99 goes and one expiring at 100
// stays. Use the same time unit as the stored expiresAt.
bool ServicesDb::removeExpiredGrants(std::int64_t now) {
    grantExpire_.bindInt(1, now);
    return exec(grantExpire_, "cannot remove expired grants");
}

}  // namespace plat
