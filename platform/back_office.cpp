/*
 * Runs the operator's commands on the services database in two steps: parseBackOfficeCommand turns
 * words into a checked command, and runBackOffice carries it out and returns the text and exit
 * code to show. All checking of arguments happens in the parser; the second step writes what the
 * command holds without looking again, so a command built by hand must keep the same rules.
 * Commands that concern only a hosted server are parsed here as well, but runBackOffice answers
 * them with a pointer to the --server form.
 */
#include "platform/back_office.h"

#include <chrono>

#include <fmt/format.h>

#include "platform/document.h"
#include "platform/services_db.h"
#include "platform/version_text.h"

namespace plat {
namespace {

constexpr std::size_t kMaxUidBytes = 128;

// A user id names the player's documents, so whatever the document path check refuses is no user id
// either (empty, "..", not UTF-8): a ban that could never be read must not be written.
std::string checkUid(const std::string& uid) {
    // Any collection name would do here; "banned" is the one the id will be used in. The check
    // returns the reason for refusal, empty when the path is good.
    if (std::string why = checkDocumentPath("banned", uid); !why.empty()) return "not a user id: " + why;
    if (uid.size() > kMaxUidBytes) return fmt::format("a user id has 1 to {} characters", kMaxUidBytes);
    // Taken as unsigned so that the bytes of non-ASCII letters, 0x80 and up, are not negative
    // where char is signed and so caught by the `<= ' '` test.
    for (unsigned char c : uid)
        if (c <= ' ' || c == 0x7f || c == '/') return "a user id holds no spaces, control characters or '/'";
    return {};
}

}  // namespace

// An anonymous account reads "guest" whatever providers it lists. Otherwise the first provider
// follows a space and the rest follow commas: providers a and b give "linked a,b", and none gives
// plain "linked".
std::string formatAccountLine(const BackOfficeAccount& a) {
    std::string kind = "guest";
    if (!a.anonymous) {
        kind = "linked";
        for (std::size_t i = 0; i < a.providers.size(); ++i) kind += (i ? "," : " ") + a.providers[i];
    }
    return fmt::format("{} {} name={}\n", a.uid, kind, formatFieldValue(FieldValue(a.displayName)));
}

namespace {

// YYYY-MM-DD naming a day of the calendar.
bool isUtcDay(const std::string& text) {
    // The length is tested first, which keeps every index below in bounds.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    // Only digits are left at these places, so std::stoi cannot throw. ok() then tests the
    // calendar: 2024-02-29 passes, 2023-02-29 and 2024-13-01 do not.
    const std::chrono::year_month_day day{std::chrono::year(std::stoi(text.substr(0, 4))),
                                          std::chrono::month(unsigned(std::stoi(text.substr(5, 2)))),
                                          std::chrono::day(unsigned(std::stoi(text.substr(8, 2))))};
    return day.ok();
}

}  // namespace

const char* backOfficeUsage() {
    return "usage: vellumcairn [--data-dir DIR] services COMMAND\n"
           "       vellumcairn services --server URL COMMAND   (the hosted services: a postgresql:// URL)\n"
           "  init                   --server only: create or upgrade the schema and the role vellumcairn_player\n"
           "                         (its password from VELLUMCAIRN_PLAYER_PASSWORD)\n"
           "  ban UID refund|cheat   ban a player (the document banned/UID)\n"
           "  unban UID              lift a ban\n"
           "  set-version X.Y.Z      name the current store version (the document version/version)\n"
           "  list COLLECTION        print every document of a collection, by id\n"
           "  accounts               print the sign-in accounts: user id, guest or linked, name\n"
           "  events [--since YYYY-MM-DD] [--name NAME]\n"
           "                         --server only: print the analytics events in the order stored, one a line\n"
           "                         (time stored, user id, event id, name, then name=value parameters)\n";
}

// On failure returns nothing and puts the reason in `error`; on success `error` is empty.
std::optional<BackOfficeCommand> parseBackOfficeCommand(const std::vector<std::string>& words, std::string& error) {
    error.clear();
    // `n` counts the words after the command: "ban UID refund" is three words and matches
    // wants(2). It reads words[0] for its message, so it may be called only once `words` is known
    // not to be empty.
    auto wants = [&](std::size_t n, const char* shape) {
        if (words.size() == n + 1) return true;
        error = fmt::format("services {} takes {}", words[0], shape);
        return false;
    };
    if (words.empty()) {
        error = "services needs a command";
        return std::nullopt;
    }
    BackOfficeCommand c;
    const std::string& verb = words[0];
    if (verb == "ban") {
        if (!wants(2, "a user id and a reason (refund or cheat)")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::Ban;
        c.uid = words[1];
        c.reason = words[2];
        if (c.reason != "refund" && c.reason != "cheat") {
            error = fmt::format("a ban's reason is refund or cheat, not '{}'", c.reason);
            return std::nullopt;
        }
    } else if (verb == "unban") {
        if (!wants(1, "a user id")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::Unban;
        c.uid = words[1];
    } else if (verb == "set-version") {
        if (!wants(1, "a version such as 1.2.3")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::SetVersion;
        c.version = words[1];
        // Checked here because runBackOffice stores the text as given.
        if (!ParseVersion(c.version)) {
            error = fmt::format("a version is 1 to 4 dotted whole numbers such as 1.2.3, not '{}'", c.version);
            return std::nullopt;
        }
        return c;
    } else if (verb == "list") {
        if (!wants(1, "a collection name")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::List;
        c.collection = words[1];
        // "x" merely fills the place of a document id, so that the collection name alone decides
        // the result.
        if (std::string why = checkDocumentPath(c.collection, "x"); !why.empty()) {
            error = "services list: " + why;
            return std::nullopt;
        }
        return c;
    } else if (verb == "init") {
        if (!wants(0, "nothing more")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::Init;
        return c;
    } else if (verb == "events") {
        c.verb = BackOfficeCommand::Verb::Events;
        // Options are read in pairs, so a trailing "--since" without a value has i + 1 equal to
        // words.size() and is refused. An option given twice keeps its last value.
        for (std::size_t i = 1; i < words.size(); i += 2) {
            const bool since = words[i] == "--since";
            if ((!since && words[i] != "--name") || i + 1 >= words.size()) {
                error = "services events takes --since YYYY-MM-DD and --name NAME, each with its value";
                return std::nullopt;
            }
            (since ? c.since : c.eventName) = words[i + 1];
        }
        // An empty `since` means no day was given, so `--since ""` is the same as leaving the
        // option out.
        if (!c.since.empty() && !isUtcDay(c.since)) {
            error = fmt::format("services events --since takes a day as YYYY-MM-DD, not '{}'", c.since);
            return std::nullopt;
        }
        return c;
    } else if (verb == "accounts") {
        if (!wants(0, "nothing more")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::Accounts;
        return c;
    } else {
        error = fmt::format("unknown services command '{}'", verb);
        return std::nullopt;
    }
    // Only ban and unban get this far; the other commands return in their own branch. A new
    // command without a user id must do so too, or its empty uid would be refused here.
    if (std::string why = checkUid(c.uid); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    return c;
}

BackOfficeOutput runBackOffice(ServicesDb& db, const BackOfficeCommand& c) {
    BackOfficeOutput r;
    // Replaces whatever `err` held, such as the note about a missing account, with the database's
    // message. It reads lastError() when called, so each case calls it straight after the call
    // that failed.
    auto failed = [&] {
        r.exitCode = 1;
        r.err = db.lastError() + "\n";
        return r;
    };
    using Verb = BackOfficeCommand::Verb;
    switch (c.verb) {
        case Verb::Ban: {
            std::optional<ServicesDb::Account> account;
            // A false return is a failed lookup and ends the command; an empty `account` only
            // means there is none. The ban is then still written, and the note goes to `err`
            // without changing the exit code.
            if (!db.account(c.uid, account)) return failed();
            if (!account) r.err = fmt::format("note: no account {} on this machine; banned all the same\n", c.uid);
            if (!db.writeDocument("banned", c.uid, Document().add("reason", textValue(c.reason)))) return failed();
            r.out = fmt::format("banned {} ({})\n", c.uid, c.reason);
            return r;
        }
        case Verb::Unban: {
            // Read first so that the answer can tell a lifted ban from one that never was. A
            // missing ban is no failure, and nothing is deleted for it. `snap` still holds the
            // state from before the deletion when the message is chosen.
            auto snap = db.readDocument("banned", c.uid);
            if (!snap || (snap->exists && !db.deleteDocument("banned", c.uid))) return failed();
            r.out = snap->exists ? fmt::format("unbanned {}\n", c.uid) : fmt::format("{} was not banned\n", c.uid);
            return r;
        }
        case Verb::SetVersion:
            if (!db.writeDocument("version", "version", Document().add("version_google", textValue(c.version))))
                return failed();
            r.out = fmt::format("current version {}\n", c.version);
            return r;
        case Verb::List: {
            // No result means the read failed; an empty list is a success that prints nothing.
            auto docs = db.listCollection(c.collection);
            if (!docs) return failed();
            for (const DocumentSnapshot& d : *docs) r.out += fmt::format("{} {}\n", d.id, formatDocument(d.data));
            return r;
        }
        case Verb::Accounts: {
            auto accounts = db.listAccounts();
            if (!accounts) return failed();
            for (const auto& a : *accounts) {
                // Copied into the plain form that formatAccountLine takes, with providers as
                // names, so that the formatting does not depend on the database's own types.
                BackOfficeAccount line{a.uid, a.displayName, a.anonymous, {}};
                for (Provider p : a.providers) line.providers.push_back(providerName(p));
                r.out += formatAccountLine(line);
            }
            return r;
        }
        // Init and Events return without touching `db`. Exit code 2 sets a command that does not
        // apply here apart from the 1 of a database failure.
        case Verb::Init:
            r.exitCode = 2;
            r.err = "services init lays out a server: services --server URL init\n";
            return r;
        case Verb::Events:
            r.exitCode = 2;
            r.err =
                "services events reads a server's events: services --server URL events (here they stay in "
                "analytics.jsonl)\n";
            return r;
    }
    // Each case above returns, so only a verb without a case gets here, and it yields an untouched
    // output.
    return r;
}

// True for the verbs whose case in runBackOffice writes or deletes a document, including an unban
// that finds nothing to lift. A new verb that changes documents has to be added here as well.
bool backOfficeWrites(const BackOfficeCommand& command) {
    using Verb = BackOfficeCommand::Verb;
    return command.verb == Verb::Ban || command.verb == Verb::Unban || command.verb == Verb::SetVersion;
}

}  // namespace plat
