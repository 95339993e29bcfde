// Any JSON text as a saved record: read, fitted into the ranges, written and read back. The record
// written must read without a skipped member, need no further correction, and write the same text
// again: what the game saves after a bad record is a sound record.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/record_limits.h"
#include "game/data/save_data.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view json(reinterpret_cast<const char*>(data), size);
    SaveData record;
    std::string error;
    std::vector<SkippedMember> skipped;
    if (!ReadSaveJson(json, record, error, &skipped)) return 0;
    FitRecordToLimits(record);

    std::string first;
    WriteSaveJson(record, record.itemInfo, first);
    SaveData back;
    if (!ReadSaveJson(first, back, error, &skipped)) __builtin_trap();
    if (!skipped.empty()) __builtin_trap();
    if (!FitRecordToLimits(back).empty()) __builtin_trap();
    std::string second;
    WriteSaveJson(back, back.itemInfo, second);
    if (second != first) __builtin_trap();
    return 0;
}
