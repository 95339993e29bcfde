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
class MemoryStore final : public KeyValueStore {
public:
    bool has(std::string_view key) const override { return values_.has(key); }
    int getInt(std::string_view key, int fallback = 0) const override { return values_.getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback = 0.0f) const override {
        return values_.getFloat(key, fallback);
    }
    std::string getString(std::string_view key, std::string_view fallback = {}) const override {
        return values_.getString(key, fallback);
    }

    void setInt(std::string_view key, int value) override { values_.setInt(key, value); }
    void setFloat(std::string_view key, float value) override { values_.setFloat(key, value); }
    void setString(std::string_view key, std::string_view value) override { values_.setString(key, value); }
    void remove(std::string_view key) override { values_.remove(key); }

    bool save() override;
    const std::string& lastError() const override { return lastError_; }

    void failSaves(bool fail) { failSaves_ = fail; }
    // Every call of save(), failed ones included.
    std::size_t saveCount() const { return saveCount_; }
    // What the last successful save wrote: every value at that moment. Empty before the first one.
    const StoreSnapshot& lastSaved() const { return lastSaved_; }
    bool hasPendingChanges() const { return !values_.dirty().empty(); }

private:
    StoreValues values_;
    StoreSnapshot lastSaved_;
    std::string lastError_;
    std::size_t saveCount_ = 0;
    bool failSaves_ = false;
};

}  // namespace eng
