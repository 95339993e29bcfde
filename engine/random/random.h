#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace eng {

// The engine's random source. One instance serves the whole game; tests replace it with a scripted one.
class Random {
public:
    virtual ~Random() = default;
    // Uniform in the closed range [lo, hi].
    virtual float rangeFloat(float lo, float hi) = 0;
    // Uniform in the half-open range [lo, hi); returns lo when hi <= lo.
    virtual int rangeInt(int lo, int hi) = 0;
};

// Mersenne twister with our own mapping to ranges, so that one seed gives the same game everywhere.
class SeededRandom final : public Random {
public:
    explicit SeededRandom(std::uint32_t seed = 5489u) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    float rangeFloat(float lo, float hi) override;
    int rangeInt(int lo, int hi) override;

private:
    std::mt19937 gen_;
};

// Returns queued values in order; once a queue is empty it falls back to the low end of the range.
// Queued values are returned as given, so a test can script exact rolls.
class ScriptedRandom final : public Random {
public:
    void pushFloat(float v) { floats_.push_back(v); }
    void pushInt(int v) { ints_.push_back(v); }
    float rangeFloat(float lo, float hi) override;
    int rangeInt(int lo, int hi) override;
    std::size_t floatsLeft() const { return floats_.size(); }
    std::size_t intsLeft() const { return ints_.size(); }

private:
    std::deque<float> floats_;
    std::deque<int> ints_;
};

}  // namespace eng
