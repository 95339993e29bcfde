#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include "engine/store/key_value_store.h"

namespace eng {

// A stored NULL: no value of any kind (see ValueKind::Null).
struct StoredNull {
    bool operator==(const StoredNull&) const = default;
};

// One stored value. The variant index is the kind: 0 int, 1 float, 2 string, 3 null.
using StoreValue = std::variant<int, float, std::string, StoredNull>;
using StoreSnapshot = std::map<std::string, StoreValue, std::less<>>;

// The in-memory half shared by every store backend: typed reads with a fallback on a missing key or a
// key of another kind, and the set of keys changed since the last successful save (a removed key stays
// dirty, so the backend knows to delete it).
class StoreValues {
public:
    bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
    ValueKind kind(std::string_view key) const;
    int getInt(std::string_view key, int fallback) const { return get<int>(key, fallback); }
    float getFloat(std::string_view key, float fallback) const { return get<float>(key, fallback); }
    std::string getString(std::string_view key, std::string_view fallback) const;

    void setInt(std::string_view key, int value) { slot(key) = value; }
    void setFloat(std::string_view key, float value) { slot(key) = value; }
    void setString(std::string_view key, std::string_view value);
    void remove(std::string_view key);
    bool copy(std::string_view from, std::string_view to);

    // Null when the key is absent (a pending delete).
    const StoreValue* find(std::string_view key) const;
    const StoreSnapshot& all() const { return values_; }
    const std::set<std::string, std::less<>>& dirty() const { return dirty_; }
    void clearDirty() { dirty_.clear(); }

    // Filling at load time: the value is already stored, so it is not marked dirty.
    void load(std::string key, StoreValue value) { values_.insert_or_assign(std::move(key), std::move(value)); }

private:
    StoreValue& slot(std::string_view key);  // the entry for key, created if needed, marked dirty

    template <class T>
    T get(std::string_view key, T fallback) const {
        const StoreValue* v = find(key);
        if (const T* t = v ? std::get_if<T>(v) : nullptr) return *t;
        return fallback;
    }

    StoreSnapshot values_;
    std::set<std::string, std::less<>> dirty_;
};

// A store whose reads and writes are served by StoreValues: backends only decide what save() does.
class CachedStore : public KeyValueStore {
public:
    bool has(std::string_view key) const override { return values_.has(key); }
    ValueKind kind(std::string_view key) const override { return values_.kind(key); }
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
    bool copy(std::string_view from, std::string_view to) override { return values_.copy(from, to); }

protected:
    StoreValues values_;
};

}  // namespace eng
