#pragma once

#include "core/ports/Random.h"

#include <random>

namespace kv::test {

// A generator with a fixed seed of its own: varied numbers, the same in every run.
class SeededRandom : public Random {
public:
    void seed(double) override {}
    double next() override { return u_(gen_); }

private:
    std::mt19937 gen_{11};
    std::uniform_real_distribution<double> u_{0.0, 1.0};
};

} // namespace kv::test
