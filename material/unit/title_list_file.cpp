/*
 * Reads a title list into 20 places and writes it back, a field a line. A reading keeps each place
 * both as its title and as its stored bytes. stageTitleFile reads the current list first, so that
 * unchanged places reuse those bytes and the others pass through titleField; writeTitleFile then
 * puts the staged file in place.
 */
#include "material/unit/title_list_file.hpp"

#include "console/run_failure.hpp"
#include "console/text_file.hpp"

#include <stdexcept>
#include <vector>

namespace vek {

TitleReading readTitleFile(FileSystem& fileSystem, std::string_view fileName)
{
    TitleReading reading;
    TextFile file(fileSystem);
    try {
        file.openInput(fileName);
    } catch (const RunFailure& failure) {
        // A list that exists but cannot be opened counts as found, with no places read.
        reading.found = failure.kind() != FailureKind::NotFound;
        return reading;
    }
    reading.found = true;
    try {
        for (std::string& title : reading.titles) {
            title = file.readField(reading.storedFields[reading.placesRead]);
            // Counted only after readField succeeds, so a field that fails is left out.
            ++reading.placesRead;
            if (file.atEnd()) break;
        }
        reading.moreThan20 = reading.placesRead == reading.titles.size() && !file.atEnd();
        file.close();
        // Set last, so that a failure in any step above leaves it false.
        reading.readToEnd = true;
    } catch (const RunFailure&) {
        // An empty file, a damaged line: the places read so far stay.
    }
    return reading;
}

std::string titleLead(long unitNumber)
{
    std::string number = std::to_string(unitNumber);
    if (number.size() < 2) number.insert(0, " ");
    return number + "  ";
}

std::optional<std::string> titleField(std::string_view title)
{
    // The length 5 is given because the set ends in a NUL, which a plain literal would lose.
    if (title.find_first_of(std::string_view("\"\r\n\x1a\0", 5)) != std::string_view::npos)
        return std::nullopt;
    const bool needsQuotes = title.find(',') != std::string_view::npos ||
                             (!title.empty() && (title.front() == ' ' || title.back() == ' '));
    if (!needsQuotes) return std::string(title);
    return "\"" + std::string(title) + "\"";
}

StagedFile stageTitleFile(FileSystem& fileSystem, std::string_view fileName,
                          const TitlePlaces& titles)
{
    const TitleReading current = readTitleFile(fileSystem, fileName);
    std::vector<std::string> fields;
    for (std::size_t place = 0; place < titles.size(); ++place) {
        if (place < current.placesRead && titles[place] == current.titles[place]) {
            fields.push_back(current.storedFields[place]);
            continue;
        }
        auto field = titleField(titles[place]);
        // Thrown before openOutput, so a refused title leaves the list untouched.
        if (!field) throw std::invalid_argument("a title that no field can hold");
        fields.push_back(std::move(*field));
    }
    TextFile file(fileSystem);
    file.openOutput(fileName);
    for (const std::string& field : fields)
        file.writeLine(field);
    return file.stage();
}

void writeTitleFile(FileSystem& fileSystem, std::string_view fileName, const TitlePlaces& titles)
{
    stageTitleFile(fileSystem, fileName, titles).place();
}

}  // namespace vek
