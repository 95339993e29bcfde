/*
 * Counts each save, then either refuses it, leaving changes dirty, or snapshots all values and
 * clears the marks.
 */
#include "engine/store/memory_store.h"

namespace eng {

bool MemoryStore::save() {
    ++saveCount_;
    if (failSaves_) {
        lastError_ = "memory store: save refused (saves switched off by the test)";
        return false;
    }
    lastSaved_ = values_.all();
    values_.clearDirty();
    lastError_.clear();
    return true;
}

}  // namespace eng
