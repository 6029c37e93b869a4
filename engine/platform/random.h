// The one 32-bit random source, seedable for tests.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(uint32_t seed = 5489u) : gen_(seed) {}
    void seed(uint32_t s) { gen_.seed(s); }
    uint32_t next32() { return static_cast<uint32_t>(gen_()); }
    // Uniform integer in the closed range [lo, hi].
    int uniform(int lo, int hi) {
        if (hi < lo) return lo;
        return std::uniform_int_distribution<int>(lo, hi)(gen_);
    }
    // Uniform float in [0, 1).
    float unit() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(gen_); }

private:
    std::mt19937 gen_;
};

}  // namespace engine
