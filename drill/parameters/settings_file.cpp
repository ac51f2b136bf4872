/*
 * Moves the settings between the record in memory and Vek.dat. Reading and writing share one field
 * order, and the file holds no names to tell the fields apart, so a change to one function needs
 * the same change in the other.
 */
#include "drill/parameters/settings_file.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/state/settings_record.hpp"

#include <array>

namespace vek {

void readSettings(Console& console, SettingsRecord& settings)
{
    console.openInput("Vek.dat");
    // The pointers give the order in which the fields are read.
    for (float* number :
         {&settings.foreground, &settings.background, &settings.flashTime, &settings.musicSpeed})
        *number = numericValue(console.readField());
    settings.direction = console.readField();
    console.close();
}

void writeSettings(Console& console, const SettingsRecord& settings)
{
    const std::array<RecordValue, 5> record = {settings.foreground, settings.background,
                                               settings.flashTime, settings.musicSpeed,
                                               settings.direction};
    console.openOutput("Vek.dat");
    console.writeRecord(record);
    console.close();
}

}  // namespace vek
