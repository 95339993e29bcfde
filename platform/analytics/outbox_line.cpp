/*
 * Turns an event into one line of JSON and reads such a line back. The writer takes the event as
 * it is, while the reader checks it: an event with an empty name or a malformed id is written, but
 * ParseOutboxLine refuses its line. Members are looked up by name on reading, so their order does
 * not matter there and unknown ones are ignored.
 */
#include "platform/analytics/outbox_line.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

namespace plat {

std::string OutboxLineOf(const OutboxEvent& event) {
    // ordered_json keeps the members in the order written: the event first, then its parameters.
    nlohmann::ordered_json line;
    line["event"] = event.name;
    line["id"] = event.id;
    line["user"] = event.userId;
    // `list` refers into `line`, whose members ordered_json keeps in a vector: adding another
    // member to `line` after this could leave the reference dangling, so "params" comes last.
    auto& list = line["params"] = nlohmann::ordered_json::array();
    for (const AnalyticsParam& p : event.params) {
        nlohmann::ordered_json one;
        one["name"] = p.name;
        if (const auto* text = std::get_if<std::string>(&p.value)) {
            one["type"] = "text";
            one["value"] = *text;
        } else {
            one["type"] = "integer";
            one["value"] = std::get<std::int64_t>(p.value);
        }
        list.push_back(std::move(one));
    }
    // Bad UTF-8 would make dump() throw; a user id or a name from elsewhere must not end the game.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

bool IsEventId(std::string_view id) {
    if (id.size() != 32) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

namespace {

// Null when the member is absent or not a string. The pointer reaches into `object` and is valid
// only as long as that lives.
const std::string* textMember(const nlohmann::json& object, const char* name) {
    const auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

}  // namespace

bool ParseOutboxLine(std::string_view line, OutboxEvent& out) {
    // With exceptions off, malformed text gives a discarded value, which the object check below
    // refuses like any other non-object.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (!j.is_object()) return false;
    const std::string* name = textMember(j, "event");
    const std::string* id = textMember(j, "id");
    const std::string* user = textMember(j, "user");
    const auto params = j.find("params");
    if (!name || name->empty() || !id || !IsEventId(*id) || !user || params == j.end() || !params->is_array())
        return false;
    out.name = *name;
    out.id = *id;
    out.userId = *user;
    out.params.clear();
    out.params.reserve(params->size());
    for (const nlohmann::json& p : *params) {
        if (!p.is_object()) return false;
        const std::string* pname = textMember(p, "name");
        const std::string* type = textMember(p, "type");
        const auto value = p.find("value");
        if (!pname || pname->empty() || !type || value == p.end()) return false;
        // The parser reads 12 as unsigned and -12 as signed, and both pass; 12.0 is a float and is
        // refused. 9223372036854775808, one past the signed maximum, arrives as unsigned and is
        // stopped by the range check before it could wrap to a negative number.
        if (*type == "text" && value->is_string()) {
            out.params.push_back(AnalyticsParam::text(*pname, value->get<std::string>()));
        } else if (*type == "integer" && value->is_number_integer()) {
            // A number past 64 bits is read as unsigned or float by the parser; neither is ours.
            if (value->is_number_unsigned() &&
                value->get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
                return false;
            out.params.push_back(AnalyticsParam::integer(*pname, value->get<std::int64_t>()));
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace plat
