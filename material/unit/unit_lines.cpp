#include "material/unit/unit_lines.hpp"

#include "console/console.hpp"
#include "console/text_file.hpp"
#include "console/text_reader.hpp"

namespace vek {

template <class Channel>
void readUnitLines(Channel& channel, UnitItems& items, std::vector<std::string>& linesAfterItems,
                   std::size_t& lineCount)
{
    for (UnitItem& item : items) {
        for (std::string* line : {&item.english, &item.french, &item.phonetic}) {
            *line = channel.readWholeLine();
            ++lineCount;
        }
        if (channel.atEnd()) return;
    }
    while (!channel.atEnd()) {
        linesAfterItems.push_back(channel.readWholeLine());
        ++lineCount;
    }
}

template <class Channel>
void writeUnitLines(Channel& channel, const UnitItems& items,
                    const std::vector<std::string>& linesAfterItems)
{
    for (const UnitItem& item : items) {
        channel.writeLine(item.english);
        channel.writeLine(item.french);
        channel.writeLine(item.phonetic);
    }
    for (const std::string& line : linesAfterItems)
        channel.writeLine(line);
}

template void readUnitLines(TextFile&, UnitItems&, std::vector<std::string>&, std::size_t&);
template void readUnitLines(TextReader&, UnitItems&, std::vector<std::string>&, std::size_t&);
template void readUnitLines(Console&, UnitItems&, std::vector<std::string>&, std::size_t&);
template void writeUnitLines(TextFile&, const UnitItems&, const std::vector<std::string>&);
template void writeUnitLines(Console&, const UnitItems&, const std::vector<std::string>&);

}  // namespace vek
