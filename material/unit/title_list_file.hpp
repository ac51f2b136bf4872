#pragma once

#include "material/unit/unit_item.hpp"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vek {

class FileSystem;
class StagedFile;

// A set is 20 units, and its title list has a place for the title of each.
inline constexpr int unitsPerSet = 20;
using TitlePlaces = std::array<std::string, unitsPerSet>;

// A title list file as the drill reads it: a field a place, at most 20, until
// the data ends. Reading never fails; placesRead says how many places the
// fields filled, moreThan20 that more followed (they are never read).
struct TitleReading {
    bool found = false;
    TitlePlaces titles;
    TitlePlaces storedFields;  // each place's field as its bytes stand in the file
    std::size_t placesRead = 0;
    bool readToEnd = false;  // no failure on the way (an empty file is one)
    bool moreThan20 = false;
};

TitleReading readTitleFile(FileSystem& fileSystem, std::string_view fileName);

// What a title begins with in the bundled lists, since the lesson's title
// screen shows no number of its own: the unit number in two places, then two
// blanks (" 3  ", "23  ").
std::string titleLead(long unitNumber);

// The title as a field that the drill reads back exactly: in double quotes when
// it holds a comma or starts or ends with a blank. Nothing when no field can
// hold it: a double quote ends a quoted field early, and a line end or the
// end-of-file mark ends the list.
std::optional<std::string> titleField(std::string_view title);

// Writes the 20 places, a field a line, atomically. A place that holds the
// title the list already has there is written with the field's bytes as they
// stand, so that a title read (a quote inside, a lone CR, a NUL) goes back as
// it came; any other title must be one titleField can hold (the screens refuse
// the rest as typed), else std::invalid_argument before anything is written.
void writeTitleFile(FileSystem& fileSystem, std::string_view fileName, const TitlePlaces& titles);
// The same, staged: the list is written but not yet put in place.
StagedFile stageTitleFile(FileSystem& fileSystem, std::string_view fileName,
                          const TitlePlaces& titles);

}  // namespace vek
