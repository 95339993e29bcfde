#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/store/key_value_store.h"
#include "engine/store/store_values.h"

namespace eng {

// The store kept in memory, for tests. save() succeeds and takes a snapshot of every value, unless a
// test has switched saves off with failSaves(true): then it fails like a real backend would (changes
// stay pending, lastError() says why), so game code can be tested against a failing save.
class MemoryStore final : public CachedStore {
public:
    bool save() override;
    const std::string& lastError() const override { return lastError_; }

    void failSaves(bool fail) { failSaves_ = fail; }
    // Leaves a NULL under `key`, as an outside edit of a settings file can; already saved.
    void putNull(std::string_view key) { values_.load(std::string(key), StoredNull{}); }
    // Every call of save(), failed ones included.
    std::size_t saveCount() const { return saveCount_; }
    // What the last successful save wrote: every value at that moment. Empty before the first one.
    const StoreSnapshot& lastSaved() const { return lastSaved_; }
    bool hasPendingChanges() const { return !values_.dirty().empty(); }

private:
    StoreSnapshot lastSaved_;
    std::string lastError_;
    std::size_t saveCount_ = 0;
    bool failSaves_ = false;
};

}  // namespace eng
