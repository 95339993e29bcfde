/*
 * Carries out the operator's commands on a PostgreSQL database: one function prepares or upgrades
 * it, the other runs a single command against it. Both open their own connection and collect their
 * text in a BackOfficeOutput; a failed statement ends the command through failedWith with exit
 * code 1. Preparation first sets up the player's login role, then works through the schema steps,
 * the database's rights and the store version inside one transaction, so a failure there undoes
 * all of these but not the role. The commands rely on the schema that preparation makes, so it has
 * to run first.
 */
#include "platform/hosted/hosted_back_office.h"

#include <fmt/format.h>
#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <thread>

#include "platform/hosted/hosted_services.h"
#include "platform/hosted/pg_connection.h"
#include "platform/hosted/schema_steps.h"

namespace plat {
namespace {

// The SQL and the messages below also spell this name out, so a rename has to change them too.
constexpr const char* kPlayerRole = "vellumcairn_player";

// Starts from an empty output: lines a command had gathered before the failure are not shown.
BackOfficeOutput failedWith(std::string why) {
    BackOfficeOutput r;
    r.exitCode = 1;
    r.err = std::move(why) + "\n";
    return r;
}

std::unique_ptr<pg::Connection> operatorConnection(const std::string& url, std::string& error) {
    // No statement time-out: an upgrade may build an index over every document.
    return pg::Connection::open(url, pg::Limits{.statement = std::chrono::milliseconds(0)}, error);
}

// A role's password as its SCRAM verifier, quoted for a statement that takes no parameters (CREATE
// and ALTER ROLE): the server never sees, and so never logs, the password itself.
std::optional<std::string> passwordClause(pg::Connection& c, const std::string& password, std::string& error) {
    // The verifier is computed on this side of the connection. libpq allocates both this string
    // and the quoted one, so each is given back with PQfreemem.
    char* verifier = PQencryptPasswordConn(c.raw(), password.c_str(), kPlayerRole, "scram-sha-256");
    if (!verifier) {
        error = "cannot encrypt the player role's password: " + std::string(PQerrorMessage(c.raw()));
        return std::nullopt;
    }
    char* quoted = PQescapeLiteral(c.raw(), verifier, std::strlen(verifier));
    // Freed before the check of quoted, so the failing path releases it as well.
    PQfreemem(verifier);
    if (!quoted) {
        error = "cannot quote the player role's password";
        return std::nullopt;
    }
    std::string clause = std::string(" PASSWORD ") + quoted;
    PQfreemem(quoted);
    return clause;
}

std::string failure(const pg::Reply& r, std::string_view doing) { return fmt::format("{}: {}", doing, r.message); }

// `services events`: one line per event in the order stored. The day and the name are bound
// parameters; none given is SQL NULL, which lets every row through.
BackOfficeOutput listEvents(pg::Connection& c, const BackOfficeCommand& cmd) {
    // The day is turned into midnight UTC explicitly, so the session's time zone does not shift
    // the bound. It is inclusive: since 2024-05-01 lists an event received at exactly 2024-05-01
    // 00:00:00 UTC. Sorting by seq rather than by time keeps a fixed order for events with equal
    // times.
    const pg::Reply l = c.call(
        "SELECT to_char(received_at AT TIME ZONE 'UTC', 'YYYY-MM-DD\"T\"HH24:MI:SS.MS\"Z\"'), uid, "
        "replace(event_id::text, '-', ''), name, params::text FROM vellumcairn.events "
        "WHERE ($1::date IS NULL OR received_at >= $1::date::timestamp AT TIME ZONE 'UTC') "
        "AND ($2::text IS NULL OR name = $2) ORDER BY seq",
        {cmd.since.empty() ? std::nullopt : std::optional(cmd.since),
         cmd.eventName.empty() ? std::nullopt : std::optional(cmd.eventName)});
    if (!l.ok) return failedWith(failure(l, "cannot list the events"));
    BackOfficeOutput r;
    for (const auto& row : l.rows) {
        Document params;
        // With exceptions turned off, text that is not JSON gives a discarded value, which is no
        // array, so the event is still listed, without parameters. An entry is an array of three
        // whose first element is the name and whose last is the value; other shapes are skipped.
        const nlohmann::json list = nlohmann::json::parse(row[4].value_or("[]"), nullptr, false);
        if (list.is_array())
            for (const auto& p : list) {
                if (!p.is_array() || p.size() != 3 || !p[0].is_string()) continue;
                if (p[2].is_string()) params.add(p[0].get<std::string>(), textValue(p[2].get<std::string>()));
                else if (p[2].is_number_integer())
                    params.add(p[0].get<std::string>(), FieldValue(p[2].get<std::int64_t>()));
            }
        // Names and texts are a player's: formatted as `list` does, never raw on the terminal.
        const std::string name = row[3].value_or("");
        // unsigned char matters here: isalnum is undefined for the negative values a plain char
        // may give for bytes above 127.
        const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char ch) {
            return std::isalnum(ch) || ch == '_' || ch == '-' || ch == '.';
        });
        r.out += fmt::format("{} {} {} {}{}{}\n", row[0].value_or(""), row[1].value_or(""), row[2].value_or(""),
                             plain ? name : formatFieldValue(textValue(name)), params.fields.empty() ? "" : " ",
                             formatDocument(params));
    }
    return r;
}

}  // namespace

// Takes the last step's number as the newest layout, so the steps must stay in ascending order,
// with new ones added at the end.
int HostedSchemaLayout() { return SchemaSteps().empty() ? 0 : SchemaSteps().back().number; }

BackOfficeOutput InitHostedServices(const std::string& url, const std::optional<std::string>& playerPassword,
                                    const std::string& storeVersion) {
    std::string error;
    auto c = operatorConnection(url, error);
    if (!c) return failedWith(error);
    BackOfficeOutput out;

    // The role is the cluster's, not the database's: made once, outside the schema's transaction.
    const pg::Reply has = c->call("SELECT 1 FROM pg_catalog.pg_roles WHERE rolname = $1", {kPlayerRole});
    if (!has.ok) return failedWith(failure(has, "cannot look up the player role"));
    std::string clause;
    if (playerPassword) {
        auto p = passwordClause(*c, *playerPassword, error);
        if (!p) return failedWith(error);
        clause = *p;
    }
    // CREATE and ALTER use the same list, so a role that has gained one of these attributes loses
    // it at the next init.
    const std::string rights = " LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT NOREPLICATION NOBYPASSRLS";
    if (has.rows.empty()) {
        if (!playerPassword)
            return failedWith(
                "the role vellumcairn_player does not exist yet: set VELLUMCAIRN_PLAYER_PASSWORD to the password "
                "the games will log in with");
        const pg::Reply made = c->script(fmt::format("CREATE ROLE {}{}{}", kPlayerRole, rights, clause));
        // Another init on the same cluster may have made it in the meantime: then it is set below.
        if (!made.ok && made.sqlstate != "42710" && made.sqlstate != "23505")
            return failedWith(failure(made, "cannot create the role vellumcairn_player"));
        if (made.ok) out.out += "role vellumcairn_player: created\n";
    }
    // Runs when the role was there at the start, or when another init won the race to create it:
    // then the "created" line is missing from out. Without a password the clause is empty, and
    // ALTER ROLE leaves the stored password as it is.
    if (!has.rows.empty() || !out.out.starts_with("role")) {
        // Two inits on one cluster at once may collide on the role's row ("tuple concurrently
        // updated"): the later one tries again.
        pg::Reply set;
        // Only XX000, the server's internal error, is tried again. The waits grow from 50 ms to
        // 500 ms, 2.75 seconds in all if every attempt fails.
        for (int attempt = 0; attempt < 10; ++attempt) {
            set = c->script(fmt::format("ALTER ROLE {}{}{}", kPlayerRole, rights, clause));
            if (set.ok || set.sqlstate != "XX000") break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50 * (attempt + 1)));
        }
        if (!set.ok) return failedWith(failure(set, "cannot set the role vellumcairn_player"));
        out.out += playerPassword ? "role vellumcairn_player: password set\n"
                                  : "role vellumcairn_player: exists, password kept\n";
    }

    // Sets error only on failure. In the chains of || below the first failure stops the rest, so
    // error names the statement that failed.
    auto run = [&](std::string_view sql, std::string_view doing) {
        const pg::Reply r = c->script(sql);
        if (!r.ok) error = failure(r, doing);
        return r.ok;
    };
    if (!run("BEGIN", "cannot begin")) return failedWith(error);
    // Calls script directly and not run, so a failing ROLLBACK cannot replace the error that is to
    // be reported. The rollback also releases the init lock, which belongs to the transaction.
    auto abort = [&] {
        c->script("ROLLBACK");
        return failedWith(error);
    };
    // Two inits at once on one database: the second waits for the first and then finds it done.
    if (!run("SELECT pg_catalog.pg_advisory_xact_lock(7420519)", "cannot take the init lock") ||
        !run("CREATE SCHEMA IF NOT EXISTS vellumcairn", "cannot create the schema") ||
        !run("CREATE TABLE IF NOT EXISTS vellumcairn.schema_version (version integer PRIMARY KEY, "
             "name text NOT NULL, applied_at timestamptz NOT NULL DEFAULT now())",
             "cannot create the layout table") ||
        !run("REVOKE ALL ON SCHEMA vellumcairn FROM PUBLIC; GRANT USAGE ON SCHEMA vellumcairn TO vellumcairn_player; "
             "REVOKE ALL ON vellumcairn.schema_version FROM PUBLIC",
             "cannot set the schema's rights"))
        return abort();
    // A new database has no rows here; coalesce makes that layout 0, so every step with a positive
    // number is applied.
    const pg::Reply layout = c->call("SELECT coalesce(max(version), 0) FROM vellumcairn.schema_version");
    if (!layout.ok || layout.rows.empty() || !layout.rows[0][0]) {
        error = failure(layout, "cannot read the layout");
        return abort();
    }
    const int current = std::stoi(*layout.rows[0][0]);
    // Checked before any step runs: an older build must not touch tables whose form it does not
    // know.
    if (current > HostedSchemaLayout()) {
        error = fmt::format("the database has layout {}, newer than this build's {}: use a newer build", current,
                            HostedSchemaLayout());
        return abort();
    }
    // With layout 3 stored and steps up to 5, steps 4 and 5 run. Each step and its row in
    // schema_version are committed together, so the recorded layout matches the tables. A step's
    // SQL must therefore not commit by itself: that would also let go of the init lock halfway.
    for (const SchemaStep& step : SchemaSteps()) {
        if (step.number <= current) continue;
        if (!run(step.sql, fmt::format("step {} failed", step.name))) return abort();
        const pg::Reply noted = c->call("INSERT INTO vellumcairn.schema_version (version, name) VALUES ($1, $2)",
                                        {std::to_string(step.number), std::string(step.name)});
        if (!noted.ok) {
            error = failure(noted, "cannot record the layout");
            return abort();
        }
        out.out += fmt::format("applied {}\n", step.name);
    }
    // The database: the player may connect, and make nothing of its own (not even temporary tables).
    if (!run("DO $$ BEGIN "
             "EXECUTE pg_catalog.format('REVOKE TEMPORARY ON DATABASE %I FROM PUBLIC', pg_catalog.current_database()); "
             "EXECUTE pg_catalog.format('GRANT CONNECT ON DATABASE %I TO vellumcairn_player', "
             "pg_catalog.current_database()); END $$",
             "cannot set the database's rights"))
        return abort();
    if (!storeVersion.empty()) {
        std::string why;
        const auto body = encodeDocument(Document().add("version_google", textValue(storeVersion)), why);
        // A version that is already stored stays: init only fills the gap, while SetVersion
        // replaces it.
        const pg::Reply v = c->call(
            "INSERT INTO vellumcairn.documents (collection, id, fields) VALUES ('version', 'version', $1::jsonb) "
            "ON CONFLICT DO NOTHING",
            {body.value_or("[]")});
        if (!v.ok) {
            error = failure(v, "cannot name the store version");
            return abort();
        }
    }
    if (!run("COMMIT", "cannot commit")) return abort();
    out.out += fmt::format("services: layout {} on {}\n", HostedSchemaLayout(), pg::redactUrl(url));
    return out;
}

BackOfficeOutput RunHostedBackOffice(const std::string& url, const BackOfficeCommand& cmd) {
    std::string error;
    auto c = operatorConnection(url, error);
    if (!c) return failedWith(error);
    BackOfficeOutput r;
    // Inserts or replaces the whole document, so banning a player again overwrites the earlier
    // reason instead of failing on the duplicate key.
    auto write = [&](const std::string& collection, const std::string& id, const Document& d) {
        std::string why;
        const auto body = encodeDocument(d, why);
        const pg::Reply w = c->call(
            "INSERT INTO vellumcairn.documents AS d (collection, id, fields) VALUES ($1, $2, $3::jsonb) "
            "ON CONFLICT (collection, id) DO UPDATE SET fields = excluded.fields, written_at = now()",
            {collection, id, body.value_or("[]")});
        if (!w.ok) error = failure(w, "cannot write " + collection);
        return w.ok;
    };
    using Verb = BackOfficeCommand::Verb;
    switch (cmd.verb) {
        // Init by this way has no password to give, so it upgrades a server whose role exists
        // already and fails where it does not. The empty version leaves the stored one alone.
        case Verb::Init: return InitHostedServices(url, std::nullopt, {});
        case Verb::Events: return listEvents(*c, cmd);
        case Verb::Ban: {
            const pg::Reply a = c->call("SELECT 1 FROM vellumcairn.accounts WHERE uid = $1", {cmd.uid});
            if (!a.ok) return failedWith(failure(a, "cannot read the accounts"));
            // Not a failure: the note goes to err, the exit code stays 0 and the ban is written.
            if (a.rows.empty())
                r.err = fmt::format("note: no account {} on this server; banned all the same\n", cmd.uid);
            if (!write("banned", cmd.uid, Document().add("reason", textValue(cmd.reason)))) return failedWith(error);
            r.out = fmt::format("banned {} ({})\n", cmd.uid, cmd.reason);
            return r;
        }
        case Verb::Unban: {
            // RETURNING gives one row per deleted document, which tells a lifted ban from a player
            // who was not banned. Both end with exit code 0.
            const pg::Reply d = c->call(
                "DELETE FROM vellumcairn.documents WHERE collection = 'banned' AND id = $1 RETURNING 1", {cmd.uid});
            if (!d.ok) return failedWith(failure(d, "cannot unban"));
            r.out =
                d.rows.empty() ? fmt::format("{} was not banned\n", cmd.uid) : fmt::format("unbanned {}\n", cmd.uid);
            return r;
        }
        case Verb::SetVersion:
            if (!write("version", "version", Document().add("version_google", textValue(cmd.version))))
                return failedWith(error);
            r.out = fmt::format("current version {}\n", cmd.version);
            return r;
        case Verb::List: {
            const pg::Reply l =
                c->call("SELECT id, fields::text FROM vellumcairn.documents WHERE collection = $1 ORDER BY id",
                        {cmd.collection});
            if (!l.ok) return failedWith(failure(l, "cannot list " + cmd.collection));
            for (const auto& row : l.rows) {
                // A row that cannot be decoded still prints its id, with no fields after it.
                const auto d = decodeDocument(row[1].value_or("[]"));
                r.out += fmt::format("{} {}\n", row[0].value_or(""), formatDocument(d.value_or(Document{})));
            }
            return r;
        }
        case Verb::Accounts: {
            // The LEFT JOIN keeps accounts without a linked provider. string_agg gives NULL for
            // them, which coalesce turns into an empty text. The inner ORDER BY puts the provider
            // names in order.
            const pg::Reply l = c->call(
                "SELECT a.uid, a.display_name, a.anonymous, "
                "coalesce(string_agg(l.provider, ',' ORDER BY l.provider), '') "
                "FROM vellumcairn.accounts AS a LEFT JOIN vellumcairn.links AS l ON l.uid = a.uid "
                "GROUP BY a.uid ORDER BY a.uid");
            if (!l.ok) return failedWith(failure(l, "cannot list the accounts"));
            for (const auto& row : l.rows) {
                BackOfficeAccount a{row[0].value_or(""), row[1].value_or(""), row[2].value_or("f") == "t", {}};
                const std::string providers = row[3].value_or("");
                // Splits at the commas: for "a,b" from is 0 and to is 1, giving "a"; then from is
                // 2 and to becomes the length 3, giving "b"; from 4 ends the loop. An empty text
                // gives no providers at all.
                for (std::size_t from = 0; from < providers.size();) {
                    std::size_t to = providers.find(',', from);
                    if (to == std::string::npos) to = providers.size();
                    a.providers.push_back(providers.substr(from, to - from));
                    from = to + 1;
                }
                r.out += formatAccountLine(a);
            }
            return r;
        }
    }
    return r;
}

}  // namespace plat
