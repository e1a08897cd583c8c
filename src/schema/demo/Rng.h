#pragma once

#include <QtGlobal>

#include <cstdint>
#include <random>

namespace tramonel::schema::demo {

// Draws built only on mt19937's raw output: the standard distributions differ between
// library implementations, and the same seed must give the same database everywhere.
class Rng {
public:
    explicit Rng(std::uint32_t seed)
        : gen_(seed)
    {
    }

    // Integer in [lo, hi].
    int between(int lo, int hi)
    {
        const std::uint64_t span = std::uint64_t(std::int64_t(hi) - lo + 1);
        return int(lo + std::int64_t((std::uint64_t(gen_()) * span) >> 32));
    }
    // Real in [0, 1).
    double unit() { return gen_() / 4294967296.0; }
    double real(double lo, double hi) { return lo + (hi - lo) * unit(); }
    bool chance(double p) { return unit() < p; }
    template <class C> const auto& pick(const C& c) { return c[between(0, int(c.size()) - 1)]; }

private:
    std::mt19937 gen_;
};

} // namespace tramonel::schema::demo
