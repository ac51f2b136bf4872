#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// An option a command takes: "--yes" (or "-y") alone, or "--columns ORDER" /
// "--columns=ORDER" with a value.
struct OptionName {
    std::string_view name;  // "yes"
    char shortName = '\0';  // 'y'
    bool takesValue = false;
};

// A command's arguments split into the plain ones and its options. "--help"
// and "-h" are every command's. The first thing wrong (an unknown option, a
// value missing, an option given twice) is the error, worded for the learner.
struct CommandArguments {
    std::vector<std::string> plain;
    std::vector<std::string> flags;                           // "yes"
    std::vector<std::pair<std::string, std::string>> values;  // "columns", "fpe"
    bool help = false;
    std::optional<std::string> error;

    bool has(std::string_view flag) const;
    std::optional<std::string> value(std::string_view option) const;
};

CommandArguments splitArguments(const std::vector<std::string>& arguments,
                                const std::vector<OptionName>& options);

}  // namespace vek
