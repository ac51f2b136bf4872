#pragma once

namespace vek {

// The places the main loop can go on from.
enum class NextScreen {
    Start,
    TitleScreen,
    MainMenu,
    Lessons,
    Information,
    CommonWords,
    Parameters,
    Editor,
    SetNumberPrompt,
    UnitNumberPrompt,
};

// "Go to the main menu" from anywhere: thrown, caught by the main loop only.
struct ReturnToMenu {};

}  // namespace vek
