#pragma once

namespace vek {

class Console;

// How answers and accents are written; returns when the learner has read it.
void showRulesPage(Console& console);

}  // namespace vek
