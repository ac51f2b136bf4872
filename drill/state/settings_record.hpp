#pragma once

#include <string>
#include <string_view>

namespace vek {

// The settings of a run; all zero and an empty direction until Vek.dat is read.
struct SettingsRecord {
    float foreground = 0;
    float background = 0;
    float flashTime = 0;
    float musicSpeed = 0;
    std::string direction;  // "F" or "f": French to English; anything else English to French
};

inline bool isFrenchToEnglish(std::string_view direction)
{
    return direction == "F" || direction == "f";
}

}  // namespace vek
