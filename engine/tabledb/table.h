#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/tabledb/id128.h"

namespace eng::tabledb {

enum class ColumnType { Text, Int32, Int64, Float32 };

const char* columnTypeName(ColumnType type);  // "text", "int32", "int64", "float32"

template <class T>
struct ColumnTypeOf;
template <>
struct ColumnTypeOf<std::string> {
    static constexpr ColumnType value = ColumnType::Text;
};
template <>
struct ColumnTypeOf<std::int32_t> {
    static constexpr ColumnType value = ColumnType::Int32;
};
template <>
struct ColumnTypeOf<std::int64_t> {
    static constexpr ColumnType value = ColumnType::Int64;
};
template <>
struct ColumnTypeOf<float> {
    static constexpr ColumnType value = ColumnType::Float32;
};

class Table;
class TableDatabase;

// One column of one table. Column objects never change once built; a refresh builds new ones and
// flags the old ones deleted, so whoever caches a column sees that it must look it up again.
class Column {
public:
    Column(Id128 id, std::string name, ColumnType type) : id_(id), name_(std::move(name)), type_(type) {}
    virtual ~Column() = default;
    Column(const Column&) = delete;
    Column& operator=(const Column&) = delete;

    Id128 id() const { return id_; }
    const std::string& name() const { return name_; }
    ColumnType type() const { return type_; }
    bool deleted() const { return deleted_; }

private:
    friend class Table;
    Id128 id_;
    std::string name_;
    ColumnType type_;
    bool deleted_ = false;
};

template <class T>
class TypedColumn final : public Column {
public:
    TypedColumn(Id128 id, std::string name, std::vector<T> values)
        : Column(id, std::move(name), ColumnTypeOf<T>::value), values_(std::move(values)) {}

    // The value at a row index. An index outside the table (a row not bound to one) reads as zero
    // or empty instead of reading past the end.
    T at(std::size_t row) const { return row < values_.size() ? values_[row] : T{}; }
    std::size_t size() const { return values_.size(); }

private:
    std::vector<T> values_;
};

using TextColumn = TypedColumn<std::string>;
using Int32Column = TypedColumn<std::int32_t>;
using Int64Column = TypedColumn<std::int64_t>;
using Float32Column = TypedColumn<float>;

using TableHandle = std::shared_ptr<Table>;

// A row of a table: the table, the row's id and its index in stored order. Game accessors derive
// from it and add getters only. A row keeps its table weakly: tables own the rows they hand out.
class Row {
public:
    static constexpr std::size_t kNoIndex = std::size_t(-1);

    Row() = default;
    explicit Row(const TableHandle& table);  // a row of the table that is not stored in it
    Row(const TableHandle& table, Id128 rowId);
    virtual ~Row() = default;
    Row(const Row&) = default;
    Row& operator=(const Row&) = default;

    TableHandle table() const { return table_.lock(); }
    Id128 rowId() const { return rowId_; }
    // Position in stored order from 0; kNoIndex when the row id is not one of the table's rows.
    std::size_t index() const { return index_; }

private:
    std::weak_ptr<Table> table_;
    Id128 rowId_;
    std::size_t index_ = kNoIndex;
};

// How a table makes the row objects it hands out: each accessor class has one, so the rows handed
// to its callbacks are objects of that class.
class RowFactory {
public:
    virtual ~RowFactory() = default;
    virtual std::unique_ptr<Row> NewEntity(const TableHandle& table) const = 0;
    virtual std::unique_ptr<Row> NewEntity(const TableHandle& table, Id128 rowId) const = 0;
};

using RowCallback = std::function<void(const Row&)>;
using RowPredicate = std::function<bool(const Row&)>;
using RowComparison = std::function<bool(const Row&, const Row&)>;  // true when a goes before b

// A loaded table: typed columns of equal length, rows in stored order. Built by the database and
// only read afterwards; deleted() turns true when a refresh or the database's end replaced it.
class Table : public std::enable_shared_from_this<Table> {
public:
    Table(Id128 id, std::string name, std::size_t rowCount, std::vector<std::shared_ptr<Column>> columns);

    Id128 id() const { return id_; }
    const std::string& name() const { return name_; }
    std::size_t rowCount() const { return rowCount_; }
    bool deleted() const { return deleted_; }

    // The column with this id, or null. Columns are found by id only.
    std::shared_ptr<const Column> findColumn(Id128 columnId) const;
    const std::vector<std::shared_ptr<Column>>& columns() const { return columns_; }

    // A row's id is derived from the table id and its index, so rows need no stored id column.
    Id128 rowIdAt(std::size_t index) const;
    std::size_t indexOf(Id128 rowId) const;  // Row::kNoIndex when it is none of this table's rows

    // Calls `callback` for the rows in stored order, counted when the call starts. A predicate skips
    // the rows it answers false for; with a comparison the passing rows are collected, stably
    // sorted, then handed out. Row objects come from `factory` and are kept by the table, so two
    // iterations hand out the very same rows.
    void forEachRow(const RowFactory& factory, const RowCallback& callback, const RowPredicate& predicate = {},
                    const RowComparison& comparison = {});

private:
    friend class TableDatabase;
    void markDeleted();
    const std::vector<std::unique_ptr<Row>>& rowsMadeBy(const RowFactory& factory);

    Id128 id_;
    std::string name_;
    std::size_t rowCount_;
    std::vector<std::shared_ptr<Column>> columns_;
    bool deleted_ = false;
    std::vector<std::unique_ptr<Row>> rows_;
    std::type_index rowsFactory_ = typeid(void);
};

}  // namespace eng::tabledb
