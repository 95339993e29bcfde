#pragma once
#include <string_view>
#include <vector>

// Wiring that fails loudly. The scenes wire windows and managers into each other once, when they are
// built; a piece left out used to make a button silently do nothing. Checked here instead:
//   if (!VELLUM_WIRED(sm->itemPanel, "SM, wired by the UI scene")) return;
// A debug build stops at the assert; a release build logs one warning that names the missing piece,
// its owner and the function that needed it, and the caller does nothing.
// Meant for taps and building, not for per-frame paths: every miss is one line of the log.
namespace wiring {

// Where the check stood. Not std::source_location: the fuzz and sanitizer builds use a clang whose
// standard library leaves it out.
struct Where {
    const char* file;
    int line;
    const char* function;
};

// Always false, so that it ends the expression of VELLUM_WIRED.
bool Missing(std::string_view piece, std::string_view owner, Where where);

// One warning naming every entry of `owner` in `unwired`; nothing when the list is empty.
void ReportUnwired(std::string_view owner, const std::vector<std::string_view>& unwired);

}  // namespace wiring

#define VELLUM_WIRED(piece, owner) \
    ((piece) != nullptr || ::wiring::Missing(#piece, owner, ::wiring::Where{__FILE__, __LINE__, __func__}))
