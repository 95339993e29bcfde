#pragma once
#include <string_view>
#include <vector>

namespace plat {

// One step of the hosted services' schema: platform/hosted/sql/NNN_name.sql, built into the program.
// `services init` applies, in one transaction, every step above the database's recorded layout.
struct SchemaStep {
    int number;
    std::string_view name;
    std::string_view sql;
};

// In order of their numbers, with no gaps.
const std::vector<SchemaStep>& SchemaSteps();

}  // namespace plat
