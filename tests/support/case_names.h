#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace test_support {

// A test name may hold only letters, digits and '_': everything else becomes '_', so a case named
// "3 000/s" is listed as 3_000_s. An empty name stays empty, which GoogleTest refuses loudly.
inline std::string SanitizedCaseName(std::string_view name) {
    std::string out(name);
    for (char& c : out) {
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
        if (!ok) c = '_';
    }
    return out;
}

// The one name generator of every parameterised suite: the case's own `name` field, so a listing
// says what each case means and stays the same from run to run.
//   INSTANTIATE_TEST_SUITE_P(Table, Suite, ::testing::ValuesIn(kCases), test_support::CaseName());
// Each case type also has a PrintTo that prints that name, so failures and listings show it instead
// of the case's raw bytes.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return SanitizedCaseName(info.param.name);
    }
};

}  // namespace test_support
