#include "game/crafting/record_finder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "game/data/records.h"

namespace {

using Records = std::vector<std::shared_ptr<MachineListInfo>>;

std::shared_ptr<MachineListInfo> record(int id, int count) {
    return std::make_shared<MachineListInfo>(id, count, 0, 0, false);
}

// What a search from the front says.
const MachineListInfo* searched(const Records& list, int id) {
    for (const auto& r : list)
        if (r && r->id == id) return r.get();
    return nullptr;
}

// Every change the game makes to a record list, each followed by the same question asked of the
// finder and of a plain search: they must agree, duplicates of an id included.
TEST(RecordFinder, AgreesWithASearchFromTheFrontThroughEveryKindOfChange) {
    Records list{record(7, 0), record(3, 1), nullptr, record(7, 2)};
    RecordFinder<MachineListInfo> finder;
    const auto expectAgrees = [&](const char* after) {
        for (int id : {3, 7, 9}) EXPECT_EQ(finder.find(list, id), searched(list, id)) << after << ", id " << id;
    };
    expectAgrees("start");
    EXPECT_EQ(finder.find(list, 7)->count, 0);

    list.erase(list.begin());  // the first 7 collected: the second one is first now
    expectAgrees("erase");
    EXPECT_EQ(finder.find(list, 7)->count, 2);

    list.push_back(record(9, 3));  // an idle machine started
    expectAgrees("append");

    list.insert(list.begin(), record(7, 4));  // nothing inserts today, but a record put in front moves the place
    expectAgrees("insert in front");

    std::stable_sort(list.begin(), list.end(),
                     [](const auto& a, const auto& b) { return (a ? a->id : 0) < (b ? b->id : 0); });
    expectAgrees("stable sort");

    Records loaded;  // a load replaces the list by new records of the same ids
    for (const auto& r : list)
        if (r) loaded.push_back(record(r->id, r->count + 10));
    list = loaded;
    expectAgrees("replaced whole");
    EXPECT_EQ(finder.find(list, 7)->count, 14);

    list.clear();
    expectAgrees("emptied");
}

TEST(RecordFinder, OneFinderPerIdEachKeepsItsOwnPlace) {
    Records list{record(1, 0), record(2, 0)};
    RecordFinder<MachineListInfo> first, second;
    EXPECT_EQ(first.find(list, 1), list[0].get());
    EXPECT_EQ(second.find(list, 2), list[1].get());
    std::swap(list[0], list[1]);
    EXPECT_EQ(first.find(list, 1), list[1].get());
    EXPECT_EQ(second.find(list, 2), list[0].get());
}

}  // namespace
