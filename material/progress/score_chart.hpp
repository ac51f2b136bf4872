#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace vek {

// Pictures of scores in code page 437 block glyphs, as rows of bytes a screen
// prints as they are and a command turns into UTF-8.

inline constexpr std::size_t stripLength = 12;
inline constexpr std::size_t chartLength = 20;

// The last 12 scores, newest at the right, a cell each: blank below 5, then
// light, medium and dark shade up to 9, 14 and 19, a full block for 20. Places
// no pass has reached yet hold a small dot.
std::string scoreStrip(const std::vector<int>& scores);

// A bar for each of the last 20 scores (or as many as bars), oldest at the
// left: ten rows of two points each, the lower half block for an odd point, a
// scale at the left, the base line, and each score written under its bar.
std::vector<std::string> scoreChart(const std::vector<int>& scores, std::size_t bars = chartLength);

// Where the chart puts things: bar i (from 0) fills these two columns (from 0)
// of every row; the base line and the scores are the last two rows.
inline constexpr std::size_t chartBarRows = 10;
inline constexpr std::size_t chartFirstBarColumn = 5;
inline constexpr std::size_t chartBarPitch = 3;

}  // namespace vek
