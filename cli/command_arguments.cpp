#include "cli/command_arguments.hpp"

#include <algorithm>

namespace vek {

bool CommandArguments::has(std::string_view flag) const
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> CommandArguments::value(std::string_view option) const
{
    for (const auto& [name, text] : values)
        if (name == option) return text;
    return std::nullopt;
}

CommandArguments splitArguments(const std::vector<std::string>& arguments,
                                const std::vector<std::string_view>& flags,
                                const std::vector<std::string_view>& valueOptions)
{
    CommandArguments split;
    const auto known = [](const std::vector<std::string_view>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            split.plain.insert(split.plain.end(), arguments.begin() + static_cast<long>(i) + 1,
                               arguments.end());
            break;
        }
        if (!argument.starts_with("--")) {
            split.plain.push_back(argument);
            continue;
        }
        const std::string_view option = std::string_view(argument).substr(2);
        const std::size_t equals = option.find('=');
        const std::string name(option.substr(0, equals));
        if (equals == std::string_view::npos && known(flags, name)) {
            split.flags.push_back(name);
        } else if (known(valueOptions, name) && equals != std::string_view::npos) {
            split.values.emplace_back(name, std::string(option.substr(equals + 1)));
        } else if (known(valueOptions, name) && i + 1 < arguments.size()) {
            split.values.emplace_back(name, arguments[++i]);
        } else if (!split.unknown) {
            split.unknown = argument;
        }
    }
    return split;
}

}  // namespace vek
