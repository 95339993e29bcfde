/*
 * Wraps a key-value store behind the same interface, so code that takes a store can be given the
 * wrapper without knowing it. Reads, writes, removals and copies go straight to the inner store.
 * Only `save` adds something, sorting each call into one of two tallies by its result.
 */
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "engine/store/key_value_store.h"

// Passes everything through to the store it wraps and counts the saves that reached it, so a run
// can tell how many records were written (the run summary, tests).
class SaveCounter final : public eng::KeyValueStore {
public:
    explicit SaveCounter(std::shared_ptr<eng::KeyValueStore> inner) : inner_(std::move(inner)) {}

    bool has(std::string_view key) const override { return inner_->has(key); }
    eng::ValueKind kind(std::string_view key) const override { return inner_->kind(key); }
    int getInt(std::string_view key, int fallback) const override { return inner_->getInt(key, fallback); }
    float getFloat(std::string_view key, float fallback) const override { return inner_->getFloat(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const override {
        return inner_->getString(key, fallback);
    }
    void setInt(std::string_view key, int value) override { inner_->setInt(key, value); }
    void setFloat(std::string_view key, float value) override { inner_->setFloat(key, value); }
    void setString(std::string_view key, std::string_view value) override { inner_->setString(key, value); }
    void remove(std::string_view key) override { inner_->remove(key); }
    bool copy(std::string_view from, std::string_view to) override { return inner_->copy(from, to); }
    // The result comes back unchanged, so the caller still sees a failure and can ask `lastError`.
    // Two saves that succeed and one that fails leave `saves_` at 2 and `failures_` at 1.
    bool save() override {
        const bool ok = inner_->save();
        ok ? ++saves_ : ++failures_;
        return ok;
    }
    const std::string& lastError() const override { return inner_->lastError(); }

    long long saves() const { return saves_; }
    long long failures() const { return failures_; }
    // Saves made directly on this reference bypass the tallies.
    eng::KeyValueStore& inner() { return *inner_; }

private:
    // Dereferenced without a check throughout, so the constructor must be given a non-null store.
    std::shared_ptr<eng::KeyValueStore> inner_;
    long long saves_ = 0;
    long long failures_ = 0;
};
