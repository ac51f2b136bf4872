/*
 * Splits a command's words into plain arguments, flags and options with values, by a table of
 * options the command hands in. splitArguments walks the words once and looks options up with
 * optionNamed; looksLikeOption decides whether the next word may serve as a value. A fault does
 * not stop the walk but is stored in error, so a caller must look at help and error before it uses
 * the rest.
 */
#include "cli/command_arguments.hpp"

#include <algorithm>

namespace vek {

namespace {

const OptionName* optionNamed(const std::vector<OptionName>& options, std::string_view name)
{
    const auto found = std::find_if(options.begin(), options.end(), [&](const OptionName& option) {
        // One letter is matched against short names only, anything longer against long names only.
        // The pointer returned is into options and lasts no longer than that vector.
        return name.size() == 1 ? option.shortName == name[0] : option.name == name;
    });
    return found == options.end() ? nullptr : &*found;
}

// What follows an option that takes a value is its value, unless it is an
// option itself: a column order may well start with '-'.
bool looksLikeOption(std::string_view next, const std::vector<OptionName>& options)
{
    if (next.starts_with("--")) return true;
    // So "-y" after --columns is no value where y is a short option, while "-fe" is one.
    return next == "-h" ||
           (next.size() == 2 && next[0] == '-' && optionNamed(options, next.substr(1)));
}

}  // namespace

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
                                const std::vector<OptionName>& options)
{
    CommandArguments split;
    const auto fail = [&](std::string why) {
        // The first fault stays; later ones may only follow from it.
        if (!split.error) split.error = std::move(why);
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--") {
            split.plain.insert(split.plain.end(), arguments.begin() + static_cast<long>(i) + 1,
                               arguments.end());
            break;
        }
        if (argument == "--help" || argument == "-h") {
            split.help = true;
            continue;
        }
        // A lone "-" and anything not starting with '-' is plain.
        if (argument.size() < 2 || argument[0] != '-') {
            split.plain.push_back(argument);
            continue;
        }
        const bool isLong = argument.starts_with("--");
        std::string_view text = std::string_view(argument).substr(isLong ? 2 : 1);
        const std::size_t equals = isLong ? text.find('=') : std::string_view::npos;
        const std::string_view name = text.substr(0, equals);
        // Two dashes need a name of two letters or more, one dash exactly one: "--y" and "-yes"
        // are both unknown, and short options cannot be run together.
        const OptionName* option = (isLong && name.size() > 1) || (!isLong && name.size() == 1)
                                       ? optionNamed(options, name)
                                       : nullptr;
        if (!option) {
            fail("unknown option '" + argument + "'");
            continue;
        }
        const std::string longName = "--" + std::string(option->name);
        if (!option->takesValue) {
            if (equals != std::string_view::npos) fail(longName + " takes no value");
            split.flags.emplace_back(option->name);
            continue;
        }
        // A separate second value is not skipped and lands in plain, but error is set by then.
        if (split.value(option->name)) {
            fail(longName + " is given twice");
            continue;
        }
        std::string value;
        if (equals != std::string_view::npos) {
            // Cut at the first '=', so "--separator==" gives "="; this form also takes values that
            // look like options.
            value = text.substr(equals + 1);
        } else if (i + 1 < arguments.size() && !looksLikeOption(arguments[i + 1], options)) {
            value = arguments[++i];
        } else {
            fail(longName + " needs its value after it");
            continue;
        }
        if (value.empty()) {
            fail(longName + " needs its value after it");
            continue;
        }
        split.values.emplace_back(option->name, std::move(value));
    }
    return split;
}

}  // namespace vek
