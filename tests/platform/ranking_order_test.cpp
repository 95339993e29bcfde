#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/services_db.h"

namespace {

using plat::Document;

std::vector<std::string> topIds(plat::ServicesDb& db, int limit) {
    plat::Query q;
    q.collection = "rank";
    q.order("stage", plat::Direction::Descending).order("time").limitTo(limit);
    std::vector<std::string> ids;
    if (auto rows = db.runQuery(q))
        for (const auto& r : *rows) ids.push_back(r.id);
    return ids;
}

Document rank(std::int64_t stage, const char* time) {
    return Document().add("time", plat::textValue(time)).add("stage", stage);
}

// A services.db of the first layout, before the ranking had an index of its own, is upgraded when it
// is opened and answers the same ranking; later writes keep the index in step.
TEST(RankingOrder, AFileOfTheFirstLayoutIsUpgradedAndRanksTheSame) {
    const auto dir = std::filesystem::path(VELLUM_TEST_OUTPUT_DIR) / "services" / "ranking-upgrade";
    std::filesystem::remove_all(dir);
    const auto file = dir / "services.db";
    std::string error;
    {
        auto db = plat::ServicesDb::open(file, error);
        ASSERT_TRUE(db) << error;
        ASSERT_TRUE(db->writeDocument("rank", "a", rank(50, "2027-01-01 10:00")));
        ASSERT_TRUE(db->writeDocument("rank", "b", rank(70, "2027-01-01 11:00")));
        ASSERT_TRUE(db->writeDocument("rank", "c", rank(50, "2027-01-01 09:00")));
        ASSERT_TRUE(db->writeDocument("rank", "d", Document().add("stage", std::int64_t(99))));  // no time
        ASSERT_TRUE(db->writeDocument("other", "e", rank(90, "2027-01-01 08:00")));
    }
    {
        // Back to layout 1, as an older build left it.
        sqlite3* raw = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &raw), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(raw,
                               "DROP TRIGGER ranking_order_add; DROP TRIGGER ranking_order_drop; "
                               "DROP TABLE ranking_order; PRAGMA user_version = 1",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(raw);
    }
    auto db = plat::ServicesDb::open(file, error);
    ASSERT_TRUE(db) << error;
    EXPECT_EQ(topIds(*db, 10), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(topIds(*db, 2), (std::vector<std::string>{"b", "c"}));
    // A rewrite moves the document; one that loses a field leaves the ranking.
    ASSERT_TRUE(db->writeDocument("rank", "a", rank(80, "2027-01-01 12:00")));
    ASSERT_TRUE(db->writeDocument("rank", "b", Document().add("time", plat::textValue("x"))));
    EXPECT_EQ(topIds(*db, 10), (std::vector<std::string>{"a", "c"}));
    ASSERT_TRUE(db->deleteDocument("rank", "c"));
    EXPECT_EQ(topIds(*db, 10), (std::vector<std::string>{"a"}));
}

}  // namespace
