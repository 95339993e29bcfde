// The hosted services under load, against a throwaway PostgreSQL server on this machine (started
// with tests/hosted/pg_server.sh, or the server whose operator URL VELLUM_BENCH_SERVER names):
//   BM_HostedPlayers/N: N simulated players (200 by default), each on a connection of its own as a
//     game would be, sign in, then upload their rank document and load the top ten in a loop for
//     VELLUM_BENCH_SECONDS (60); throughput and p50/p99 per call are printed, and every player's last
//     write must be there under its own user id.
//   BM_HostedRankingTopTen: the ranking's query with 1,000,000 rank documents (goal: 5 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

#include "platform/hosted/hosted_back_office.h"
#include "bench/hosted_bench_server.h"
#include "platform/hosted/pg_connection.h"

namespace {

using bench_hosted::percentile;
using bench_hosted::Server;

using Clock = std::chrono::steady_clock;
using plat::pg::Connection;
using plat::pg::Reply;
constexpr const char* kPassword = "bench-player-password";

// A function-local static: the Server is constructed on the first call and then shared by both
// benchmarks until the program ends.
Server& server() {
    static Server s("bench");
    return s;
}

// Builds the document as a JSON array of [name, type, value] triples. The value sits at index 2,
// where the later check reads the uid; stage 3 becomes ["stage","int",3].
std::string rankDocument(const std::string& uid, long stage) {
    return "[[\"time\",\"text\",\"2027-01-01 10:00:00\"],[\"uid\",\"text\",\"" + uid + "\"],[\"names\",\"text\",\"" +
           uid.substr(0, 8) + "\"],[\"version\",\"text\",\"1.0.0\"],[\"stage\",\"int\"," + std::to_string(stage) +
           "],[\"playTime\",\"int\",60]]";
}

// Starts one thread per player, releases them, joins them and pools their samples, then reads the
// table back over an operator connection to prove that no acknowledged upload was lost.
void BM_HostedPlayers(benchmark::State& state) {
    std::string operatorUrl, playerUrl, error;
    if (!server().database(kPassword, operatorUrl, playerUrl, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int players = int(state.range(0));
    const char* s = std::getenv("VELLUM_BENCH_SECONDS");
    const auto seconds = std::chrono::seconds(s ? std::atoi(s) : 60);
    struct Player {
        std::string uid;
        // The stage of the last upload the server acknowledged; 0 until one succeeds.
        long lastStage = 0;
        std::vector<double> signIn, upload, topTen;  // ms
        std::string error;
    };
    for (auto _ : state) {
        // Sized before a thread starts and never resized, so the reference each thread takes to
        // its own element stays valid. No lock is needed, as the main thread reads the elements
        // after the joins.
        std::vector<Player> all(static_cast<std::size_t>(players));
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < players; ++i)
            threads.emplace_back([&, i] {
                Player& p = all[std::size_t(i)];
                std::string why;
                auto c = Connection::open(playerUrl, {}, why);
                if (!c) {
                    p.error = why;
                    return;
                }
                while (!go) std::this_thread::yield();
                // Runs one call, stores its wall time and hands the reply back. Failed calls are
                // timed too, and a later failure does not overwrite the first message.
                const auto timed = [&](std::vector<double>& into, auto call) {
                    const auto t0 = Clock::now();
                    Reply r = call();
                    into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    if (!r.ok && p.error.empty()) p.error = r.message;
                    return r;
                };
                const std::string name = "player" + std::to_string(i);
                std::string session;
                // One sign-in sample covers two round trips: the grant, then the sign-in that
                // trades the grant's first cell for a session and uid. A refused grant is returned
                // at once, so its message is recorded.
                timed(p.signIn, [&] {
                    Reply g = c->call("SELECT vellumcairn.issue_platform_grant('play-games', $1, $1)", {name});
                    if (!g.ok) return g;
                    Reply r = c->call("SELECT session, uid FROM vellumcairn.sign_in_with_credential('play-games', $1)",
                                      {*g.rows[0][0]});
                    if (r.ok) {
                        session = *r.rows[0][0];
                        p.uid = *r.rows[0][1];
                    }
                    return r;
                });
                // Counted from the end of this player's own sign-in. The deadline is tested
                // between passes, so a pass begun just before it still finishes.
                const auto end = Clock::now() + seconds;
                // Stage counts up from 1, so the stored number tells which write survived. After a
                // failed upload the top ten is still loaded once before the condition ends the
                // loop.
                for (long stage = 1; Clock::now() < end && p.error.empty(); ++stage) {
                    Reply w = timed(p.upload, [&] {
                        return c->call("SELECT vellumcairn.set_document($1, 'rank', $2, $3::jsonb)",
                                       {session, p.uid, rankDocument(p.uid, stage)});
                    });
                    if (w.ok) p.lastStage = stage;
                    timed(p.topTen, [&] {
                        return c->call(
                            "SELECT id FROM vellumcairn.query_documents('rank', '{stage,time}', '{true,false}', 10)");
                    });
                }
            });
        const auto start = Clock::now();
        // The clock is read before the flag is set, so no sign-in can begin ahead of the measured
        // time.
        go = true;
        for (auto& t : threads) t.join();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

        std::vector<double> signIn, upload, topTen;
        std::size_t failures = 0;
        for (const Player& p : all) {
            signIn.insert(signIn.end(), p.signIn.begin(), p.signIn.end());
            upload.insert(upload.end(), p.upload.begin(), p.upload.end());
            topTen.insert(topTen.end(), p.topTen.begin(), p.topTen.end());
            if (!p.error.empty()) {
                if (failures++ == 0) std::fprintf(stderr, "a player failed: %s\n", p.error.c_str());
            }
        }
        // Every player's last write is there, under its own user id.
        auto admin = Connection::open(operatorUrl, {.statement = std::chrono::milliseconds(0)}, error);
        std::size_t checked = 0, wrong = 0;
        for (const Player& p : all) {
            // Skipping a player here does not hide it: checked then stays below players, which
            // makes the run fail at the end.
            if (p.uid.empty() || !admin) continue;
            Reply r = admin->call(
                "SELECT vellumcairn.sort_number(fields, 'stage'), vellumcairn.field_of(fields, 'uid') ->> 2 "
                "FROM vellumcairn.documents WHERE collection = 'rank' AND id = $1",
                {p.uid});
            ++checked;
            // Cells are compared as text: after 42 acknowledged uploads the row must read "42" and
            // carry the player's own uid.
            if (!r.ok || r.rows.size() != 1 || r.rows[0][0] != std::to_string(p.lastStage) || r.rows[0][1] != p.uid)
                ++wrong;
        }
        const double calls = double(signIn.size() + upload.size() + topTen.size());
        std::printf(
            "\n%d players for %.1f s: %.0f calls/s (%zu sign-ins, %zu uploads, %zu top-ten loads)\n"
            "  sign-in   p50 %.2f ms  p99 %.2f ms\n  upload    p50 %.2f ms  p99 %.2f ms\n"
            "  top ten   p50 %.2f ms  p99 %.2f ms\n"
            "  last writes checked: %zu of %d players, %zu wrong; players that failed: %zu\n",
            players, elapsed, calls / elapsed, signIn.size(), upload.size(), topTen.size(), percentile(signIn, 0.5),
            percentile(signIn, 0.99), percentile(upload, 0.5), percentile(upload, 0.99), percentile(topTen, 0.5),
            percentile(topTen, 0.99), checked, players, wrong, failures);
        state.counters["calls_per_s"] = calls / elapsed;
        state.counters["upload_p99_ms"] = percentile(upload, 0.99);
        state.counters["topten_p99_ms"] = percentile(topTen, 0.99);
        if (wrong || failures || checked != std::size_t(players))
            state.SkipWithError("a player's last write is missing");
    }
}
// One iteration, because a single pass already fills the whole time window. Real time, because the
// main thread mostly waits in join and its CPU time would say little.
BENCHMARK(BM_HostedPlayers)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

// Fills the table as operator, then times the query as a player. Stage is i * 7919 mod 5000: row 1
// gets 2919, and a million rows put 200 on each stage from 0 to 4999, so time has to break the tie
// at the top. The bigint cast is needed because 1,000,000 * 7919 exceeds a 32-bit integer.
void BM_HostedRankingTopTen(benchmark::State& state) {
    std::string operatorUrl, playerUrl, error;
    if (!server().database(kPassword, operatorUrl, playerUrl, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto admin = Connection::open(operatorUrl, {.statement = std::chrono::milliseconds(0)}, error);
    if (!admin) {
        state.SkipWithError(error.c_str());
        return;
    }
    // The documents the ranking's writes make, straight into the table (the rules are not measured).
    const Reply fill = admin->call(
        "INSERT INTO vellumcairn.documents (collection, id, fields) "
        "SELECT 'rank', 'u' || i, jsonb_build_array(jsonb_build_array('time', 'text', "
        "'2027-01-01 ' || lpad((i % 86400 / 3600)::text, 2, '0') || ':' || lpad((i % 3600 / 60)::text, 2, '0')), "
        "jsonb_build_array('uid', 'text', 'u' || i), jsonb_build_array('names', 'text', 'u' || i), "
        "jsonb_build_array('version', 'text', '1.0.0'), jsonb_build_array('stage', 'int', (i::bigint * 7919) % 5000), "
        "jsonb_build_array('playTime', 'int', i % 600)) FROM generate_series(1, $1::integer) AS i",
        {std::to_string(state.range(0))});
    // ANALYZE refreshes the planner's statistics after the bulk insert, so the timed query is not
    // planned on figures from before it.
    if (!fill.ok || !admin->script("ANALYZE vellumcairn.documents").ok) {
        state.SkipWithError(fill.message.c_str());
        return;
    }
    auto player = Connection::open(playerUrl, {}, error);
    if (!player) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        Reply r =
            player->call("SELECT id FROM vellumcairn.query_documents('rank', '{stage,time}', '{true,false}', 10)");
        // A reply without exactly ten rows counts as a failure. SkipWithError does not leave the
        // loop by itself, hence the break.
        if (!r.ok || r.rows.size() != 10) {
            state.SkipWithError(r.message.c_str());
            break;
        }
    }
}
BENCHMARK(BM_HostedRankingTopTen)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
