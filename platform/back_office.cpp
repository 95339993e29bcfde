#include "platform/back_office.h"

#include <fmt/format.h>

#include "platform/document.h"
#include "platform/services_db.h"
#include "platform/version_text.h"

namespace plat {
namespace {

constexpr std::size_t kMaxUidBytes = 128;

std::string checkUid(const std::string& uid) {
    if (uid.empty() || uid.size() > kMaxUidBytes) return fmt::format("a user id has 1 to {} characters", kMaxUidBytes);
    for (unsigned char c : uid)
        if (c <= ' ' || c == 0x7f || c == '/') return "a user id holds no spaces, control characters or '/'";
    return {};
}

}  // namespace

std::string formatAccountLine(const BackOfficeAccount& a) {
    std::string kind = "guest";
    if (!a.anonymous) {
        kind = "linked";
        for (std::size_t i = 0; i < a.providers.size(); ++i) kind += (i ? "," : " ") + a.providers[i];
    }
    return fmt::format("{} {} name={}\n", a.uid, kind, formatFieldValue(FieldValue(a.displayName)));
}

const char* backOfficeUsage() {
    return "usage: vellumcairn [--data-dir DIR] services COMMAND\n"
           "       vellumcairn services --server URL COMMAND   (the hosted services: a postgresql:// URL)\n"
           "  init                   --server only: create or upgrade the schema and the role vellumcairn_player\n"
           "                         (its password from VELLUMCAIRN_PLAYER_PASSWORD)\n"
           "  ban UID refund|cheat   ban a player (the document banned/UID)\n"
           "  unban UID              lift a ban\n"
           "  set-version X.Y.Z      name the current store version (the document version/version)\n"
           "  list COLLECTION        print every document of a collection, by id\n"
           "  accounts               print the sign-in accounts: user id, guest or linked, name\n";
}

std::optional<BackOfficeCommand> parseBackOfficeCommand(const std::vector<std::string>& words, std::string& error) {
    error.clear();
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
        if (!ParseVersion(c.version)) {
            error = fmt::format("a version is 1 to 4 dotted whole numbers such as 1.2.3, not '{}'", c.version);
            return std::nullopt;
        }
        return c;
    } else if (verb == "list") {
        if (!wants(1, "a collection name")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::List;
        c.collection = words[1];
        if (std::string why = checkDocumentPath(c.collection, "x"); !why.empty()) {
            error = "services list: " + why;
            return std::nullopt;
        }
        return c;
    } else if (verb == "init") {
        if (!wants(0, "nothing more")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::Init;
        return c;
    } else if (verb == "accounts") {
        if (!wants(0, "nothing more")) return std::nullopt;
        c.verb = BackOfficeCommand::Verb::Accounts;
        return c;
    } else {
        error = fmt::format("unknown services command '{}'", verb);
        return std::nullopt;
    }
    if (std::string why = checkUid(c.uid); !why.empty()) {
        error = why;
        return std::nullopt;
    }
    return c;
}

BackOfficeOutput runBackOffice(ServicesDb& db, const BackOfficeCommand& c) {
    BackOfficeOutput r;
    auto failed = [&] {
        r.exitCode = 1;
        r.err = db.lastError() + "\n";
        return r;
    };
    using Verb = BackOfficeCommand::Verb;
    switch (c.verb) {
        case Verb::Ban: {
            std::optional<ServicesDb::Account> account;
            if (!db.account(c.uid, account)) return failed();
            if (!account) r.err = fmt::format("note: no account {} on this machine; banned all the same\n", c.uid);
            if (!db.writeDocument("banned", c.uid, Document().add("reason", textValue(c.reason)))) return failed();
            r.out = fmt::format("banned {} ({})\n", c.uid, c.reason);
            return r;
        }
        case Verb::Unban: {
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
            auto docs = db.listCollection(c.collection);
            if (!docs) return failed();
            for (const DocumentSnapshot& d : *docs) r.out += fmt::format("{} {}\n", d.id, formatDocument(d.data));
            return r;
        }
        case Verb::Accounts: {
            auto accounts = db.listAccounts();
            if (!accounts) return failed();
            for (const auto& a : *accounts) {
                BackOfficeAccount line{a.uid, a.displayName, a.anonymous, {}};
                for (Provider p : a.providers) line.providers.push_back(providerName(p));
                r.out += formatAccountLine(line);
            }
            return r;
        }
        case Verb::Init:
            r.exitCode = 2;
            r.err = "services init lays out a server: services --server URL init\n";
            return r;
    }
    return r;
}

}  // namespace plat
