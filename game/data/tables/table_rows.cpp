/*
 * Turns an item or card accessor row into its plain record by expanding the table's column list
 * into one assignment per column. MakeRow is overloaded on the accessor type and forwards to the
 * matching template, which finishes with Derive.
 */
#include "game/data/tables/table_rows.h"

namespace {

// One column into its field. Inside a template, so that for each column only the branch that fits
// the record is compiled.
#define VELLUM_TAKE_COLUMN(Getter, column, Type, hex)                                       \
    if constexpr (requires(Record & r) { r.column; }) {                                     \
        row.column = from.Get##Getter();                                                    \
    } else {                                                                                \
        constexpr auto field = Record::RenamedColumn(#column);                              \
        static_assert(field != nullptr, "a stored column with no field of its row record"); \
        row.*field = from.Get##Getter();                                                    \
    }

template <class Record>
Record itemRow(const D_item& from) {
    Record row;
    // The expanded list ends in a closing brace, so no semicolon stands before Derive. Derive
    // comes last so that it runs with every listed column already in the record.
    VELLUM_TABLE_COLUMNS_item(VELLUM_TAKE_COLUMN) row.Derive();
    return row;
}

template <class Record>
Record cardRow(const D_card& from) {
    Record row;
    VELLUM_TABLE_COLUMNS_card(VELLUM_TAKE_COLUMN) row.Derive();
    return row;
}

#undef VELLUM_TAKE_COLUMN

}  // namespace

ItemTable MakeRow(const D_item& row) { return itemRow<ItemTable>(row); }
CardTable MakeRow(const D_card& row) { return cardRow<CardTable>(row); }
