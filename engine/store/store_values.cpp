/*
 * Keeps the values and the set of changed keys in step. The setters and copy() write through
 * slot(), which marks the key dirty and hands out its entry, while remove() erases the entry but
 * leaves the key dirty. A dirty key that find() no longer knows is therefore a pending delete.
 */
#include "engine/store/store_values.h"

namespace eng {

std::string StoreValues::getString(std::string_view key, std::string_view fallback) const {
    const StoreValue* v = find(key);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::string(fallback);
}

ValueKind StoreValues::kind(std::string_view key) const {
    const StoreValue* v = find(key);
    if (!v) return ValueKind::Absent;
    switch (v->index()) {
        case 0: return ValueKind::Int;
        case 1: return ValueKind::Float;
        case 2: return ValueKind::String;
        default: return ValueKind::Null;
    }
}

bool StoreValues::copy(std::string_view from, std::string_view to) {
    const StoreValue* v = find(from);
    if (!v) return false;
    // Copying a key onto itself succeeds without marking it dirty, as nothing changes.
    if (from == to) return true;
    StoreValue value = *v;  // slot() may insert, which must not invalidate what is copied
    slot(to) = std::move(value);
    return true;
}

const StoreValue* StoreValues::find(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

StoreValue& StoreValues::slot(std::string_view key) {
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
    auto it = values_.find(key);
    // A new entry starts as int 0, the variant's first alternative, until the caller assigns its
    // value.
    if (it == values_.end()) it = values_.emplace(std::string(key), StoreValue{}).first;
    return it->second;
}

void StoreValues::setString(std::string_view key, std::string_view value) {
    StoreValue& v = slot(key);
    // Assigning into the existing string keeps its buffer: a large record is rewritten every frame.
    if (auto* s = std::get_if<std::string>(&v)) s->assign(value);
    else v = std::string(value);
}

void StoreValues::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;  // nothing stored, nothing to delete
    values_.erase(it);
    if (dirty_.find(key) == dirty_.end()) dirty_.emplace(key);
}

}  // namespace eng
