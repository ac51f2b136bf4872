#include "drill/frame/read_settings.hpp"

#include "console/console.hpp"
#include "console/numbers.hpp"
#include "drill/parameters/settings_record.hpp"

namespace vek {

void readSettings(Console& console, SettingsRecord& settings)
{
    console.openInput("Vek.dat");
    for (float* number :
         {&settings.foreground, &settings.background, &settings.flashTime, &settings.musicSpeed})
        *number = numericValue(console.readField());
    settings.direction = console.readField();
    console.close();
}

}  // namespace vek
