#include "drill/state/praise_generator.hpp"

#include <bit>
#include <cmath>

namespace vek {

namespace {

constexpr std::uint64_t lowerHalf = 0xffff'ffff;
constexpr std::uint64_t multiplier = 6364136223846793005u;
constexpr std::uint64_t increment = 1442695040888963407u;

// Spreads every bit of the state over the 24 bits a draw uses.
std::uint64_t scrambled(std::uint64_t z)
{
    z = (z ^ (z >> 30)) * 0xbf58'476d'1ce4'e5b9u;
    z = (z ^ (z >> 27)) * 0x94d0'49bb'1331'11ebu;
    return z ^ (z >> 31);
}

}  // namespace

int PraiseGenerator::drawPraiseNumber(float itemNumber)
{
    const std::uint64_t seed = std::bit_cast<std::uint32_t>(itemNumber);
    state_ = (seed << 32) | (state_ & lowerHalf);
    state_ = state_ * multiplier + increment;
    // Folding the upper half down lets this seed reach the half the next reseed keeps.
    state_ ^= state_ >> 32;
    const double r = static_cast<double>(scrambled(state_) >> 40) * 0x1p-24;
    return static_cast<int>(std::floor(r * 10)) + 1;
}

}  // namespace vek
