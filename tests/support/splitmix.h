#pragma once
// Random operands for the differential tests: splitmix64, small, fast and the
// same sequence on every platform. How many operands a test draws and from
// which seed can be changed through the environment, for longer runs than CI
// makes.

#include <cstdint>
#include <cstdlib>

namespace quelvane_test {

// The count named by environment variable `name`, or `fallback`.
inline std::uint64_t CountFromEnvironment(const char* name, std::uint64_t fallback) {
    const char* text = std::getenv(name);
    return text != nullptr ? std::strtoull(text, nullptr, 10) : fallback;
}

class SplitMix64 {
public:
    // Seeded from environment variable `seedVariable` (a fixed seed when it is
    // unset), with `salt` telling the streams of one test apart.
    SplitMix64(const char* seedVariable, std::uint64_t salt)
        : state_(CountFromEnvironment(seedVariable, 0x5EED) * 0x9E3779B97F4A7C15u + salt) {}

    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
        return z ^ (z >> 31);
    }
    std::uint64_t Below(std::uint64_t n) { return Next() % n; }
    bool Coin() { return (Next() & 1u) != 0; }
    template <class T, std::size_t N>
    T Pick(const T (&table)[N]) { return table[Below(N)]; }

private:
    std::uint64_t state_;
};

} // namespace quelvane_test
