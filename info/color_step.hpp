#pragma once

namespace vek {

class Console;

// The colours of GO.DAT, when there is one: foreground and background, the
// first two fields. A foreground of exactly 7 leaves the colours alone. Throws
// RunFailure when the file is missing, short, damaged or holds a colour the
// screen cannot show.
void applyColorFile(Console& console);

}  // namespace vek
