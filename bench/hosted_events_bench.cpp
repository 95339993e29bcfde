// The hosted services' load with analytics on, against a throwaway PostgreSQL server on this machine
// (tests/hosted/pg_server.sh, or the server whose operator URL VELLUM_BENCH_SERVER names):
//   BM_HostedPlayersWithAnalytics/N: N simulated players (200), each on a connection of its own, sign
//     in, then for VELLUM_BENCH_SECONDS (60) upload their rank document, load the top ten and store a
//     full batch of analytics events (250, the most a device sends at once), as fast as the server
//     answers. It prints the events per second the server took, calls per second and p50/p99 per
//     call, and checks that the events table holds every confirmed event once.
#include <benchmark/benchmark.h>

#include <unistd.h>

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

#include "platform/analytics/analytics_event_sink.h"
#include "platform/hosted/hosted_back_office.h"
#include "platform/hosted/hosted_event_sink.h"
#include "bench/hosted_bench_server.h"
#include "platform/hosted/pg_connection.h"
#include "platform/secure_random.h"

namespace {

using bench_hosted::percentile;
using bench_hosted::Server;

using Clock = std::chrono::steady_clock;
using plat::AnalyticsParam;
using plat::pg::Connection;
using plat::pg::Reply;
// Goes into the player's URL as it stands, with no escaping, so keep to characters that need none
// in a URL.
constexpr const char* kPassword = "bench-events-password";
// Also the step by which a player's confirmed count grows, which is right only because batchOf
// always makes exactly this many events.
constexpr int kBatch = 250;

// A batch as a busy game writes it: spend events, the longest the game sends.
std::string batchOf(const std::string& uid, long from) {
    std::vector<plat::OutboxEvent> batch;
    batch.reserve(kBatch);
    // Every event gets its own random id, so the table's distinct ids can be held against its row
    // count at the end. The playtime runs on from `from`: with 0 the batch carries 0 to 249, with
    // 250 it carries 250 to 499.
    for (long i = 0; i < kBatch; ++i)
        batch.push_back(
            {plat::randomHex(16),
             "spend_virtual_currency",
             uid,
             {AnalyticsParam::text("time", "01/01/2027 19:00:00"), AnalyticsParam::integer("playtime", from + i),
              AnalyticsParam::text("virtual_currency_name", "cash"), AnalyticsParam::integer("before", 1000),
              AnalyticsParam::integer("after", 50), AnalyticsParam::integer("value", 950),
              AnalyticsParam::text("item_name", "card"), AnalyticsParam::text("where", "card")}});
    return plat::HostedEventSink::batchJson(batch);
}

void BM_HostedPlayersWithAnalytics(benchmark::State& state) {
    // Static, so the server starts on the first call and is stopped at program exit, while each
    // call of this function lays out a fresh database on it.
    static Server server("events");
    std::string operatorUrl, playerUrl, error;
    if (!server.database(kPassword, operatorUrl, playerUrl, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    const int players = int(state.range(0));
    const char* s = std::getenv("VELLUM_BENCH_SECONDS");
    // Text that is not a number gives 0 seconds: no round runs, and the percentiles of the empty
    // lists come out as 0.
    const auto seconds = std::chrono::seconds(s ? std::atoi(s) : 60);
    struct Player {
        std::string uid;
        long events = 0;  // confirmed
        std::vector<double> upload, topTen, store;
        std::string error;
    };
    for (auto _ : state) {
        // Sized before the threads start and never resized, so each thread's reference to its own
        // element stays valid. No lock is needed: a thread writes only its element, and the totals
        // are read after the joins.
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
                const Reply in = c->call("SELECT session, uid FROM vellumcairn.sign_in_anonymously(NULL)");
                if (!in.ok) {
                    p.error = in.message;
                    return;
                }
                const std::string session = *in.rows[0][0];
                p.uid = *in.rows[0][1];
                while (!go) std::this_thread::yield();
                // Times one call in milliseconds, failed ones included, and keeps only the first
                // error. That error ends the player's loop at the next check of its condition, so
                // the rest of the round is still sent.
                const auto timed = [&](std::vector<double>& into, auto call) {
                    const auto t0 = Clock::now();
                    Reply r = call();
                    into.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
                    if (!r.ok && p.error.empty()) p.error = r.message;
                    return r;
                };
                // Each player counts its time from its own start, and looks at the clock only
                // between rounds, so the last round may run past the end.
                const auto end = Clock::now() + seconds;
                // The stage rises every round, so each upload carries a changed document.
                for (long stage = 1; Clock::now() < end && p.error.empty(); ++stage) {
                    timed(p.upload, [&] {
                        return c->call("SELECT vellumcairn.set_document($1, 'rank', $2, $3::jsonb)",
                                       {session, p.uid,
                                        "[[\"uid\",\"text\",\"" + p.uid + "\"],[\"stage\",\"int\"," +
                                            std::to_string(stage) + "]]"});
                    });
                    timed(p.topTen, [&] {
                        return c->call(
                            "SELECT id FROM vellumcairn.query_documents('rank', '{stage,time}', '{true,false}', 10)");
                    });
                    // Built outside the timed call, so making 250 events and their JSON does not
                    // count towards the store's latency.
                    const std::string batch = batchOf(p.uid, p.events);
                    if (timed(p.store, [&] {
                            return c->call("SELECT vellumcairn.store_events($1, $2::jsonb)", {session, batch});
                        }).ok)
                        p.events += kBatch;
                }
            });
        // Taken before the flag is raised, so no round can begin ahead of the measured span, which
        // lasts until the slowest player has finished.
        const auto start = Clock::now();
        go = true;
        for (auto& t : threads) t.join();
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

        // Calls of all players are pooled, so the percentiles are over calls and not over players.
        // These are copies because percentile sorts the list it is given; with 200 samples p99 is
        // the element at index 198.
        std::vector<double> upload, topTen, store;
        long events = 0;
        std::size_t failures = 0;
        for (const Player& p : all) {
            upload.insert(upload.end(), p.upload.begin(), p.upload.end());
            topTen.insert(topTen.end(), p.topTen.begin(), p.topTen.end());
            store.insert(store.end(), p.store.begin(), p.store.end());
            events += p.events;
            if (!p.error.empty() && failures++ == 0) std::fprintf(stderr, "a player failed: %s\n", p.error.c_str());
        }
        auto admin = Connection::open(operatorUrl, {.statement = std::chrono::milliseconds(0)}, error);
        const Reply held = admin->call(
            "SELECT count(*), count(DISTINCT event_id), "
            "(SELECT count(*) FROM pg_inherits WHERE inhparent = 'vellumcairn.events'::regclass) "
            "FROM vellumcairn.events");
        // A failed query leaves -1, which no event total can equal, so the check below fails the
        // run.
        const long stored = held.ok ? std::stol(*held.rows[0][0]) : -1;
        const long distinct = held.ok ? std::stol(*held.rows[0][1]) : -1;
        const double calls = double(upload.size() + topTen.size() + store.size());
        std::printf(
            "\n%d players with analytics for %.1f s: %.0f events/s stored (%ld events in %zu batches of %d), "
            "%.0f calls/s\n"
            "  upload    p50 %.2f ms  p99 %.2f ms\n  top ten   p50 %.2f ms  p99 %.2f ms\n"
            "  events    p50 %.2f ms  p99 %.2f ms (a batch of %d)\n"
            "  the table holds %ld events, %ld distinct, in %s day partition(s); players that failed: %zu\n",
            players, elapsed, double(events) / elapsed, events, store.size(), kBatch, calls / elapsed,
            percentile(upload, 0.5), percentile(upload, 0.99), percentile(topTen, 0.5), percentile(topTen, 0.99),
            percentile(store, 0.5), percentile(store, 0.99), kBatch, stored, distinct,
            held.ok ? held.rows[0][2]->c_str() : "?", failures);
        state.counters["events_per_s"] = double(events) / elapsed;
        state.counters["calls_per_s"] = calls / elapsed;
        state.counters["events_p99_ms"] = percentile(store, 0.99);
        // Both counts are needed. With 500000 confirmed events, 499750 rows mean a batch was lost,
        // while 500250 rows with 500000 distinct ids mean one was stored twice.
        if (failures || stored != events || distinct != events) state.SkipWithError("events missing or doubled");
    }
}
// One iteration only: the database is made once, outside the loop, so a second pass would find the
// first one's events in the table and miss its total. Real time, because the work happens in other
// threads and the main one mostly waits in join.
BENCHMARK(BM_HostedPlayersWithAnalytics)->Arg(200)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);

}  // namespace
