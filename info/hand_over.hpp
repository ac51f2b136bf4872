#pragma once

namespace vek {

class Console;

// The loading screen, then the drill in place of the pager. Throws RunFailure
// when the drill cannot be started.
[[noreturn]] void handOverToDrill(Console& console);

}  // namespace vek
