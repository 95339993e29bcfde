#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/tabledb/table_database.h"

// What an accessor knows of one of its columns; compared against the shipped schema in tests.
struct TableColumnSpec {
    const char* name;
    eng::tabledb::Id128 id;
    eng::tabledb::ColumnType type;
};

// The shared half of the ten table accessors (D_card, D_item, ...). An accessor object is one row
// of its table; D supplies kTableId, kTableName and its column getters (VELLUM_TABLE_COLUMN).
//
// Handles are cached per class for the life of the process and trusted while the runtime has not
// flagged them deleted, so after the first use a value read is one test and one indexed read. A
// failed lookup caches nothing and is raised by the runtime again at the next call.
//
// Main thread only; FindAll without a list of the caller's is not reentrant (one shared list).
template <class D>
class TableAccessor : public eng::tabledb::Row {
public:
    using Action = std::function<void(const D&)>;
    using Filter = std::function<bool(const D&)>;
    using Sort = std::function<bool(const D&, const D&)>;  // true when the first row goes first

    // Makes the row objects of this accessor's table for the runtime.
    class Factory final : public eng::tabledb::RowFactory {
    public:
        std::unique_ptr<eng::tabledb::Row> NewEntity(const eng::tabledb::TableHandle& table) const override {
            return std::make_unique<D>(table);
        }
        std::unique_ptr<eng::tabledb::Row> NewEntity(const eng::tabledb::TableHandle& table,
                                                     eng::tabledb::Id128 rowId) const override {
            return std::make_unique<D>(table, rowId);
        }
    };

    TableAccessor() : Row(GetTable()) {}
    explicit TableAccessor(eng::tabledb::Id128 rowId) : Row(GetTable(), rowId) {}
    explicit TableAccessor(const eng::tabledb::TableHandle& table) : Row(table) {}
    TableAccessor(const eng::tabledb::TableHandle& table, eng::tabledb::Id128 rowId) : Row(table, rowId) {}

    // The table, or null when the database has none with this id (the runtime reports it).
    static eng::tabledb::TableHandle GetTable() {
        if (table_ && !table_->deleted()) return table_;
        auto* db = eng::tabledb::TableDatabase::current();
        table_ = db ? db->table(D::kTableId) : nullptr;
        return table_;
    }

    // Hands every row to `action` in stored order; see Table::forEachRow for filter and sort.
    static void ForEachRow(const Action& action, const Filter& filter = {}, const Sort& sort = {}) {
        auto table = GetTable();
        if (!table) {
            raise(std::string(D::kClassName) + ".ForEachRow: no table '" + D::kTableName + "' to read");
            return;
        }
        auto callback = [&](const eng::tabledb::Row& row) {
            if (const D* r = convert(row)) action(*r);
        };
        eng::tabledb::RowPredicate predicate;
        if (filter)
            predicate = [&](const eng::tabledb::Row& row) {
                const D* r = convert(row);
                return r && filter(*r);
            };
        eng::tabledb::RowComparison comparison;
        if (sort)
            comparison = [&](const eng::tabledb::Row& a, const eng::tabledb::Row& b) {
                const D* ra = convert(a);
                const D* rb = convert(b);
                return ra && rb && sort(*ra, *rb);
            };
        table->forEachRow(factory_, callback, predicate, comparison);
    }

    // The first row in stored order that passes, or nothing.
    static std::optional<D> FindFirst(const Filter& filter) {
        std::optional<D> found;
        ForEachRow([&](const D& row) {
            if (!found && (!filter || filter(row))) found = row;
        });
        return found;
    }

    // Appends the passing rows, sorted when a sort is given, to `result`; without one, refills the
    // class's shared list. Returns the list that was filled.
    static std::vector<D>& FindAll(const Filter& filter, std::vector<D>* result = nullptr, const Sort& sort = {}) {
        std::vector<D>& out = result ? *result : findAllResult_;
        if (!result) out.clear();
        ForEachRow([&](const D& row) { out.push_back(row); }, filter, sort);
        return out;
    }

protected:
    template <class T>
    static const eng::tabledb::TypedColumn<T>* columnHandle(std::shared_ptr<const eng::tabledb::TypedColumn<T>>& cache,
                                                            eng::tabledb::Id128 columnId) {
        if (cache && !cache->deleted()) return cache.get();
        cache.reset();
        auto* db = eng::tabledb::TableDatabase::current();
        if (!db) return nullptr;
        cache = db->template column<T>(GetTable(), columnId);
        return cache.get();
    }

private:
    static const D* convert(const eng::tabledb::Row& row) {
        const D* r = dynamic_cast<const D*>(&row);
        if (!r) raise(std::string("a row handed to ") + D::kClassName + " is not a " + D::kClassName);
        return r;
    }
    static void raise(std::string message) {
        if (auto* db = eng::tabledb::TableDatabase::current()) db->raise(std::move(message));
    }

    static inline eng::tabledb::TableHandle table_;
    static inline std::vector<D> findAllResult_;
    static inline const Factory factory_{};
};

// One column of an accessor: its id, its handle getter and its value getter. A missing column
// reads as zero (the runtime has already reported it) rather than dereferencing nothing.
#define VELLUM_TABLE_COLUMN(Getter, column, Type, hex)                                                \
public:                                                                                               \
    static constexpr ::eng::tabledb::Id128 k##Getter##ColumnId = ::eng::tabledb::Id128::fromHex(hex); \
    static const ::eng::tabledb::TypedColumn<Type>* Get##Getter##Column() {                           \
        return columnHandle<Type>(Get##Getter##Cache_, k##Getter##ColumnId);                          \
    }                                                                                                 \
    Type Get##Getter() const {                                                                        \
        const auto* c = Get##Getter##Column();                                                        \
        return c ? c->at(index()) : Type{};                                                           \
    }                                                                                                 \
                                                                                                      \
private:                                                                                              \
    static inline std::shared_ptr<const ::eng::tabledb::TypedColumn<Type>> Get##Getter##Cache_;

#define VELLUM_TABLE_COLUMN_SPEC(Getter, column, Type, hex) \
    TableColumnSpec{#column, ::eng::tabledb::Id128::fromHex(hex), ::eng::tabledb::ColumnTypeOf<Type>::value},

// The body of an accessor class: names, ids, constructors and one getter pair per column.
#define VELLUM_TABLE_ACCESSOR_BODY(Class, table)                                                               \
public:                                                                                                        \
    using TableAccessor<Class>::TableAccessor;                                                                 \
    static constexpr const char* kClassName = #Class;                                                          \
    static constexpr const char* kTableName = #table;                                                          \
    static constexpr ::eng::tabledb::Id128 kTableId = ::eng::tabledb::Id128::fromHex(VELLUM_TABLE_ID_##table); \
    static constexpr TableColumnSpec kColumns[] = {VELLUM_TABLE_COLUMNS_##table(VELLUM_TABLE_COLUMN_SPEC)};    \
    VELLUM_TABLE_COLUMNS_##table(VELLUM_TABLE_COLUMN)
