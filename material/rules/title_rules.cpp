/*
 * Turns one reading of a title list into findings, without touching the file itself. The two
 * cross-checks map a place to its unit number through unitOfPlace and look that number up among
 * the existing units: one asks for units that lack a title, the other for titles that lack a unit.
 * Their findings come in the order of the places, which the texts count from 1.
 */
#include "material/rules/title_rules.hpp"

#include "material/file_names.hpp"
#include "material/rules/line_rules.hpp"
#include "material/unit/title_list_file.hpp"

#include <string>

namespace vek {

namespace {

// An empty title is blank too, since the search finds nothing in it; a tab is not blank.
bool isBlankTitle(std::string_view title)
{
    return title.find_first_not_of(' ') == std::string_view::npos;
}

// Places count from 0 and sets from 1: place 4 of set 2 is (2 - 1) * 20 + 4 + 1 = unit 25.
int unitOfPlace(int setNumber, std::size_t place)
{
    return (setNumber - 1) * static_cast<int>(itemsPerUnit) + static_cast<int>(place) + 1;
}

}  // namespace

std::vector<Finding> checkTitleFields(std::string_view fileName, const TitleReading& reading)
{
    const std::string file(fileName);
    const std::string read = std::to_string(reading.placesRead);
    // A failed read comes first: its count is partial, so the tests for too many or too few fields
    // would mislead. At most one finding is returned.
    if (!reading.readToEnd)
        return {{file, 0, Rule::TitleFields,
                 reading.placesRead == 0
                     ? std::string("empty or unreadable: the title list will not load")
                     : "unreadable after " + read + " titles: the title list will not load"}};
    if (reading.moreThan20)
        return {{file, 0, Rule::TitleFields,
                 "more than 20 fields: an unquoted comma? The rest is never shown"}};
    if (reading.placesRead < itemsPerUnit)
        return {{file, 0, Rule::TitleFields,
                 read + " fields, not 20: the other places show earlier titles"}};
    return {};
}

std::vector<Finding> checkTitleControlBytes(std::string_view fileName, const TitleReading& reading)
{
    std::vector<Finding> findings;
    // A title with several control codes gives one finding, for the first.
    for (std::size_t place = 0; place < reading.placesRead; ++place)
        if (const auto position = firstControlByte(reading.titles[place]))
            findings.push_back(
                {std::string(fileName), 0, Rule::ControlByte,
                 "title " + std::to_string(place + 1) + ": control code " +
                     std::to_string(static_cast<unsigned char>(reading.titles[place][*position])) +
                     " in column " + std::to_string(*position + 1)});
    return findings;
}

std::vector<Finding> checkUnitsWithoutTitle(std::string_view fileName, int setNumber,
                                            const TitleReading& reading,
                                            const std::set<int>& unitNumbers)
{
    std::vector<Finding> findings;
    // Goes through all places, not just those read: with 19 fields in set 1, an existing unit 20
    // is reported as untitled.
    for (std::size_t place = 0; place < itemsPerUnit; ++place) {
        const int unit = unitOfPlace(setNumber, place);
        const bool titled = place < reading.placesRead && !isBlankTitle(reading.titles[place]);
        if (unitNumbers.count(unit) != 0 && !titled)
            findings.push_back({std::string(fileName), 0, Rule::UnitWithoutTitle,
                                "unit " + std::to_string(unit) + " has no title (place " +
                                    std::to_string(place + 1) + ")"});
    }
    return findings;
}

std::vector<Finding> checkTitlesWithoutUnit(std::string_view fileName, int setNumber,
                                            const TitleReading& reading,
                                            const std::set<int>& unitNumbers)
{
    std::vector<Finding> findings;
    // Stops at the last place read, as later places have no title that could lack a unit.
    for (std::size_t place = 0; place < reading.placesRead; ++place) {
        const int unit = unitOfPlace(setNumber, place);
        if (!isBlankTitle(reading.titles[place]) && unitNumbers.count(unit) == 0)
            findings.push_back({std::string(fileName), 0, Rule::TitleWithoutUnit,
                                "title " + std::to_string(place + 1) + " has no unit: no " +
                                    unitFileName(std::to_string(unit))});
    }
    return findings;
}

}  // namespace vek
