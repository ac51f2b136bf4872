#pragma once

namespace vek {

// Where a failure arose, as far as the recovery needs to know.
enum class FileContext {
    None = 0,
    ReadingTitleList = 1,
    ReadingUnit = 2,
    AtMenu = 3,
};

}  // namespace vek
