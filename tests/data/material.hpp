#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vek::test {

// The sample material shipped in data/, read byte for byte.
std::string dataFileBytes(std::string_view name);
// Every file of data/ copied into the working directory.
void copyMaterialHere();

constexpr int unitCount = 20;
std::string unitFileName(int unit);

// A unit file's lines without their CR LF ends; a bare CR or LF stays in its line.
std::vector<std::string> unitLines(int unit);

// How the learner types a line: each accented letter as its base letter and marker.
std::string typedWithCodes(std::string_view line);

}  // namespace vek::test
