/*
 * Finds columns and rows by id and hands row objects to callbacks. Row ids are computed instead of
 * stored, so rowIdAt() and indexOf() are inverses and have to change together. forEachRow() gets
 * its row objects from rowsMadeBy(), which builds them on first use and reuses them while the same
 * factory class asks.
 */
#include "engine/tabledb/table.h"

#include <algorithm>

namespace eng::tabledb {
namespace {
// Row ids share the table id's high half, with a tag so that no row id equals a table id.
constexpr std::uint64_t kRowTag = 0x5a17'0000'0000'0001ull;
}  // namespace

const char* columnTypeName(ColumnType type) {
    switch (type) {
        case ColumnType::Text: return "text";
        case ColumnType::Int32: return "int32";
        case ColumnType::Int64: return "int64";
        case ColumnType::Float32: return "float32";
    }
    return "?";
}

Row::Row(const TableHandle& table) : table_(table) {}

// The index is worked out once, here; a null table or a foreign id gives kNoIndex, which columns
// read as zero or empty.
Row::Row(const TableHandle& table, Id128 rowId)
    : table_(table), rowId_(rowId), index_(table ? table->indexOf(rowId) : kNoIndex) {}

Table::Table(Id128 id, std::string name, std::size_t rowCount, std::vector<std::shared_ptr<Column>> columns)
    : id_(id), name_(std::move(name)), rowCount_(rowCount), columns_(std::move(columns)) {}

std::shared_ptr<const Column> Table::findColumn(Id128 columnId) const {
    for (const auto& c : columns_)
        if (c->id() == columnId) return c;
    return nullptr;
}

Id128 Table::rowIdAt(std::size_t index) const { return {id_.hi ^ kRowTag, id_.lo + index + 1}; }

std::size_t Table::indexOf(Id128 rowId) const {
    if (rowId.hi != (id_.hi ^ kRowTag)) return Row::kNoIndex;
    // With id_.lo = 100, row 0 has lo 101 and 101 - 100 - 1 = 0. A lo of 100 wraps to the largest
    // 64-bit value, which fails the comparison below.
    const std::uint64_t index = rowId.lo - id_.lo - 1;  // wraps for ids below the first row
    return index < rowCount_ ? std::size_t(index) : Row::kNoIndex;
}

void Table::markDeleted() {
    deleted_ = true;
    for (auto& c : columns_) c->deleted_ = true;
}

const std::vector<std::unique_ptr<Row>>& Table::rowsMadeBy(const RowFactory& factory) {
    const std::type_index maker = typeid(factory);
    // The size test catches a list left short by a factory that threw midway, since the maker is
    // recorded only after the last row is built.
    if (rowsFactory_ != maker || rows_.size() != rowCount_) {
        rows_.clear();
        rows_.reserve(rowCount_);
        // Needs a table owned by a shared_ptr, as parseTable() creates it.
        auto self = shared_from_this();
        for (std::size_t i = 0; i < rowCount_; ++i) rows_.push_back(factory.NewEntity(self, rowIdAt(i)));
        rowsFactory_ = maker;
    }
    return rows_;
}

void Table::forEachRow(const RowFactory& factory, const RowCallback& callback, const RowPredicate& predicate,
                       const RowComparison& comparison) {
    if (!callback) return;
    // Hold on to ourselves and our rows: a callback may refresh the database under our feet.
    auto self = shared_from_this();
    const auto& rows = rowsMadeBy(factory);
    const std::size_t count = rows.size();
    if (!comparison) {
        for (std::size_t i = 0; i < count; ++i)
            if (!predicate || predicate(*rows[i])) callback(*rows[i]);
        return;
    }
    // Sorts pointers, so the row objects stay where they are and keep their addresses.
    std::vector<const Row*> passing;
    passing.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        if (!predicate || predicate(*rows[i])) passing.push_back(rows[i].get());
    std::stable_sort(passing.begin(), passing.end(), [&](const Row* a, const Row* b) { return comparison(*a, *b); });
    for (const Row* r : passing) callback(*r);
}

}  // namespace eng::tabledb
