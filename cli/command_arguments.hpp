#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// A command's arguments split into the plain ones and the options it knows:
// "--yes" alone, "--columns ORDER" or "--columns=ORDER" with a value. Anything
// else that starts with "--" is bad usage; so is a value option with no value.
struct CommandArguments {
    std::vector<std::string> plain;
    std::vector<std::string> flags;                           // "yes"
    std::vector<std::pair<std::string, std::string>> values;  // "columns", "fpe"
    std::optional<std::string> unknown;                       // the first bad option

    bool has(std::string_view flag) const;
    std::optional<std::string> value(std::string_view option) const;
};

CommandArguments splitArguments(const std::vector<std::string>& arguments,
                                const std::vector<std::string_view>& flags,
                                const std::vector<std::string_view>& valueOptions);

}  // namespace vek
