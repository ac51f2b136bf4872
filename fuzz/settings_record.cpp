// Vek.dat as the drill reads it at start: four numbers and the direction, field
// by field through the file channel. The record must hold the fields of the
// file in order (a failure keeps the ones read before it), and a record saved
// and read again must come back the same.
#include "drill/state/settings_record.hpp"

#include "console/numbers.hpp"
#include "console/run_failure.hpp"
#include "console/text_reader.hpp"
#include "drill/parameters/settings_file.hpp"
#include "fuzz_check.hpp"
#include "memory_console.hpp"
#include "written_numbers.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vek::fuzz {
namespace {

// What a record holds before the file is read, so that a field left alone shows.
SettingsRecord earlierSettings()
{
    return {101, 102, 103, 104, "earlier"};
}

std::array<float*, 4> numbersOf(SettingsRecord& settings)
{
    return {&settings.foreground, &settings.background, &settings.flashTime, &settings.musicSpeed};
}

std::array<float, 4> numberValues(const SettingsRecord& settings)
{
    return {settings.foreground, settings.background, settings.flashTime, settings.musicSpeed};
}

bool sameRecord(const SettingsRecord& a, const SettingsRecord& b)
{
    const auto aNumbers = numberValues(a);
    const auto bNumbers = numberValues(b);
    for (std::size_t i = 0; i < aNumbers.size(); ++i)
        if (!sameBits(aNumbers[i], bNumbers[i])) return false;
    return a.direction == b.direction;
}

struct Outcome {
    SettingsRecord settings = earlierSettings();
    bool failed = false;
};

// Straight from the field reader: the first four fields as numbers, the fifth
// as the direction.
Outcome referenceSettings(std::string_view bytes)
{
    Outcome expected;
    MemorySource source(bytes);
    TextReader reader(source);
    try {
        for (float* number : numbersOf(expected.settings))
            *number = numericValue(reader.readField());
        expected.settings.direction = reader.readField();
    } catch (const RunFailure&) {
        expected.failed = true;
    }
    return expected;
}

Outcome readFrom(MemoryConsole& console)
{
    Outcome read;
    try {
        readSettings(console, read.settings);
    } catch (const RunFailure& failure) {
        require(failure.kind() == FailureKind::Other, "a bad Vek.dat fails as Other");
        read.failed = true;
    }
    return read;
}

SettingsRecord saveAndRead(MemoryConsole& console, const SettingsRecord& settings)
{
    writeSettings(console, settings);
    const auto names = console.files.names();
    require(names.size() == 1 && names.front() == "Vek.dat", "the save leaves Vek.dat alone");
    const std::string saved = console.files.contentOf("Vek.dat").value_or("");
    require(saved.ends_with("\r\n") && saved.find('\n') == saved.size() - 1,
            "the settings are one line");
    const Outcome again = readFrom(console);
    require(!again.failed, "saved settings read back");
    return again.settings;
}

void checkSavedSettings(MemoryConsole& console, const SettingsRecord& settings)
{
    const SettingsRecord once = saveAndRead(console, settings);
    const auto originalNumbers = numberValues(settings);
    const auto readNumbers = numberValues(once);
    for (std::size_t i = 0; i < originalNumbers.size(); ++i)
        if (holdsInSevenDigits(originalNumbers[i]))
            require(sameBits(readNumbers[i], originalNumbers[i]),
                    "a saved number reads back the same");
    // A double quote cannot be written inside a text; the drill itself only ever
    // stores a letter there.
    if (settings.direction.find('"') == std::string::npos)
        require(once.direction == settings.direction, "the saved direction reads back the same");
    require(sameRecord(saveAndRead(console, once), once), "saving again changes nothing");
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek::fuzz;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    MemoryConsole console;
    console.files.putDurable("Vek.dat", bytes);
    const Outcome read = readFrom(console);
    const Outcome expected = referenceSettings(bytes);
    require(read.failed == expected.failed, "Vek.dat fails exactly when its fields do");
    require(sameRecord(read.settings, expected.settings), "the record holds the fields in order");
    if (!read.failed) checkSavedSettings(console, read.settings);
    return 0;
}
