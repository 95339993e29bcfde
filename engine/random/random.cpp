#include "engine/random/random.h"

namespace eng {

float SeededRandom::rangeFloat(float lo, float hi) {
    // 24 bits make every float step of [0, 1] reachable, both ends included.
    const float u = float(gen_() >> 8) / float((1u << 24) - 1u);
    const float v = lo + (hi - lo) * u;
    return v > hi ? hi : v;
}

int SeededRandom::rangeInt(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint64_t span = std::uint64_t(std::int64_t(hi) - std::int64_t(lo));
    // Lemire's multiply-shift: no modulo bias for the spans the game uses.
    const std::uint64_t r = (std::uint64_t(gen_()) * span) >> 32;
    return int(std::int64_t(lo) + std::int64_t(r));
}

float ScriptedRandom::rangeFloat(float lo, float hi) {
    (void)hi;
    if (floats_.empty()) return lo;
    const float v = floats_.front();
    floats_.pop_front();
    return v;
}

int ScriptedRandom::rangeInt(int lo, int hi) {
    (void)hi;
    if (ints_.empty()) return lo;
    const int v = ints_.front();
    ints_.pop_front();
    return v;
}

}  // namespace eng
