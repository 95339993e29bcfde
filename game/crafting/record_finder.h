#pragma once
#include <cstddef>
#include <memory>
#include <vector>

// Finds the first record of one id in a list of saved machine records, as a linear search would,
// without searching while the answer cannot have changed. A machine row asks for its two records
// every frame, and searching a hundred records for each of a hundred rows was a good part of a frame.
//
// The record found is held, so no later record can take its address, and it is checked at its
// place on every call: while the list holds that very record at that place, with the same id, it is
// still the first of its id. The lists only ever gain records at their end, lose records, are
// reordered by a stable sort or are replaced whole, and none of these can put another record of the
// same id before it unseen. An absent record is always searched for: such a list is short.
template <class Record>
class RecordFinder {
public:
    using List = std::vector<std::shared_ptr<Record>>;

    Record* find(const List& list, int id) {
        if (held_ && at_ < list.size() && list[at_] == held_ && held_->id == id) return held_.get();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (list[i] && list[i]->id == id) {
                held_ = list[i];
                at_ = i;
                return held_.get();
            }
        }
        held_.reset();
        return nullptr;
    }

private:
    std::shared_ptr<Record> held_;
    std::size_t at_ = 0;
};
