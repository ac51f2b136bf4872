#pragma once

namespace vek {

class Console;
struct SettingsRecord;

enum class PrintColorChoice { Chosen, WhiteOnBlack };

// The print colour screen, shown until the number typed is a colour; ENTER
// alone chooses white on black, and then there is no contrast to ask for.
PrintColorChoice askPrintColor(Console& console, SettingsRecord& settings);

// The contrast screen, then a different number for as long as the background
// equals the print colour.
void askContrastColor(Console& console, SettingsRecord& settings);

// The chosen colours, rounded, for the rest of the run.
void applyColors(Console& console, const SettingsRecord& settings);

}  // namespace vek
