/*
 * Writes the settings to Vek.dat as one record, the four numbers first and the direction last. The
 * position of a value is all that identifies it to a reader.
 */
#include "drill/parameters/write_settings.hpp"

#include "console/console.hpp"
#include "drill/parameters/settings_record.hpp"

#include <array>

namespace vek {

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
