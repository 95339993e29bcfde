#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace plat {

// A field's value: null, a truth value, a 64-bit integer, a double or a text. Integers and doubles
// are kept apart (a stage stays an integer), but they compare with each other by number.
using FieldValue = std::variant<std::nullptr_t, bool, std::int64_t, double, std::string>;

struct Field {
    std::string name;
    FieldValue value;
    bool operator==(const Field&) const = default;
};

// A document: named, typed fields in the order they were written. Names are unique within a document
// (the database refuses a document that repeats one).
struct Document {
    std::vector<Field> fields;

    Document& add(std::string name, FieldValue value) {
        fields.push_back({std::move(name), std::move(value)});
        return *this;
    }
    const FieldValue* find(std::string_view name) const;
    // The field's text, or none when it is absent or not a text.
    std::optional<std::string> text(std::string_view name) const;
    std::optional<std::int64_t> integer(std::string_view name) const;
    bool operator==(const Document&) const = default;
};

// A text is a text: without this, a string literal would pick the bool alternative.
inline FieldValue textValue(std::string_view s) { return FieldValue(std::string(s)); }

// What a read found: `exists` is false for a document that is not there (its data is then empty).
struct DocumentSnapshot {
    std::string id;
    bool exists = false;
    Document data;
};

enum class Direction { Ascending, Descending };

struct OrderBy {
    std::string field;
    Direction direction = Direction::Ascending;
};

// The documents of one collection that have every ordered field, sorted by those fields in turn (by
// kind first: null, truth values, numbers, texts; texts by their UTF-8 bytes), ties broken by
// document id, then cut to `limit` (0: no limit). At most kMaxOrderFields fields.
struct Query {
    static constexpr std::size_t kMaxOrderFields = 4;
    std::string collection;
    std::vector<OrderBy> orderBy;
    int limit = 0;

    Query& order(std::string field, Direction d = Direction::Ascending) {
        orderBy.push_back({std::move(field), d});
        return *this;
    }
    Query& limitTo(int n) {
        limit = n;
        return *this;
    }
};

// Kind names as the back office prints them: "null", "bool", "int", "double", "text".
const char* fieldKindName(const FieldValue& v);
// A field value as the back office prints it: texts quoted and escaped, numbers as they are.
std::string formatFieldValue(const FieldValue& v);
// "name=value name=value", in field order.
std::string formatDocument(const Document& d);

}  // namespace plat
