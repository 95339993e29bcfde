#include "platform/document.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>

namespace plat {

const FieldValue* Document::find(std::string_view name) const {
    for (const Field& f : fields)
        if (f.name == name) return &f.value;
    return nullptr;
}

std::optional<std::string> Document::text(std::string_view name) const {
    const FieldValue* v = find(name);
    if (const auto* s = v ? std::get_if<std::string>(v) : nullptr) return *s;
    return std::nullopt;
}

std::optional<std::int64_t> Document::integer(std::string_view name) const {
    const FieldValue* v = find(name);
    if (const auto* i = v ? std::get_if<std::int64_t>(v) : nullptr) return *i;
    return std::nullopt;
}

const char* fieldKindName(const FieldValue& v) {
    static constexpr const char* kNames[] = {"null", "bool", "int", "double", "text"};
    return kNames[v.index()];
}

std::string formatFieldValue(const FieldValue& v) {
    struct Visit {
        std::string operator()(std::nullptr_t) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return fmt::format("{}", i); }
        std::string operator()(double d) const {
            if (!std::isfinite(d)) return fmt::format("{}", d);
            // Always with a point or an exponent, so a double never reads as an integer.
            std::string s = fmt::format("{}", d);
            if (s.find_first_of(".e") == std::string::npos) s += ".0";
            return s;
        }
        // JSON's escaping: other players' texts may hold quotes, control characters or bad bytes,
        // and none of them may reach the operator's terminal raw.
        std::string operator()(const std::string& s) const {
            return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    };
    return std::visit(Visit{}, v);
}

std::string formatDocument(const Document& d) {
    std::string out;
    for (const Field& f : d.fields) {
        if (!out.empty()) out += ' ';
        // Names come from players too: anything but a plain word is quoted like a text.
        const bool plain = !f.name.empty() &&
                           f.name.find_first_not_of(
                               "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_") == std::string::npos;
        out += plain ? f.name : formatFieldValue(FieldValue(f.name));
        out += '=';
        out += formatFieldValue(f.value);
    }
    return out;
}

}  // namespace plat
