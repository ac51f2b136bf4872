#pragma once

#include <string>
#include <string_view>

namespace vek {

// Names are built from the text as typed, not from its value: unit text 3
// names FR3.DAT, 03 another file, FR03.DAT.
std::string unitFileName(std::string_view unitText);
std::string titleListFileName(std::string_view setText);

// Whether the learner can type the text for a unit: a number of 1 or more,
// within single precision, as the drill's unit prompt takes it.
bool isUnitNumberText(std::string_view unitText);

// The switch file of the extras, beside Vek.dat.
inline constexpr std::string_view coachFileName = "Coach.dat";
inline constexpr std::string_view speechFileName = "Speech.dat";

// The log of passes, beside the learner's files. No drill lookup takes it for a
// unit (FR*.DAT), a title list (set*.FRN) or the settings (Vek.dat).
inline constexpr std::string_view passLogName = "progress.tsv";

// A name the drill reads or writes, in any letter case: a unit (FR*.DAT), a
// title list (set*.FRN), Vek.dat, GO.DAT, the pass log, the switches, or
// a save's temporary file. Of a path, its last part counts. Nothing else may
// take such a name (an export would replace the file, or leave a text the
// drill cannot load where it looks for its own).
bool isDrillFileName(std::string_view nameOrPath);

}  // namespace vek
