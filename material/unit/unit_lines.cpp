/*
 * Moves a unit's lines between an open text file and the item array, in the same order both ways:
 * English, French and phonetic of an item, then the lines after the 60th.
 */
#include "material/unit/unit_lines.hpp"

#include "console/text_file.hpp"
#include "console/text_reader.hpp"

namespace vek {

void readUnitLines(TextReader& reader, UnitItems& items, std::vector<std::string>& linesAfterItems,
                   std::size_t& lineCount)
{
    for (UnitItem& item : items) {
        for (std::string* line : {&item.english, &item.french, &item.phonetic}) {
            *line = reader.readWholeLine();
            ++lineCount;
        }
        if (reader.atEnd()) return;
    }
    while (!reader.atEnd()) {
        linesAfterItems.push_back(reader.readWholeLine());
        ++lineCount;
    }
}

void writeUnitLines(TextFile& file, const UnitItems& items,
                    const std::vector<std::string>& linesAfterItems)
{
    for (const UnitItem& item : items) {
        file.writeLine(item.english);
        file.writeLine(item.french);
        file.writeLine(item.phonetic);
    }
    for (const std::string& line : linesAfterItems)
        file.writeLine(line);
}

}  // namespace vek
