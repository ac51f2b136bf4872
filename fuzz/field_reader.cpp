// The field reader of the file channel, against a reference that splits the
// plain reference lines into fields, whatever chunks the bytes come in; and the
// fields written back as a record must read back the same.
#include "console/run_failure.hpp"
#include "console/text_file.hpp"
#include "console/text_reader.hpp"
#include "fuzz_check.hpp"
#include "reference_lines.hpp"
#include "support/model_file_system.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vek::fuzz {
namespace {

constexpr auto npos = std::string_view::npos;

// The fields of one line: blanks before a field go; a quoted field runs to its
// closing quote or the line's end and whatever follows the quote up to the
// next comma is dropped; an unquoted one runs to the next comma and loses its
// trailing blanks. A comma right at the end of the data starts no field.
void appendReferenceFields(std::string_view line, bool lineEndFollows,
                           std::vector<std::string>& fields)
{
    for (;;) {
        line.remove_prefix(std::min(line.find_first_not_of(' '), line.size()));
        std::string field;
        if (line.starts_with('"')) {
            const std::size_t close = line.find('"', 1);
            field = line.substr(1, close == npos ? npos : close - 1);
            line.remove_prefix(close == npos ? line.size() : close + 1);
            line.remove_prefix(std::min(line.find(','), line.size()));
        } else {
            field = line.substr(0, line.find(','));
            field.erase(field.find_last_not_of(' ') + 1);
            line.remove_prefix(field.size());
            line.remove_prefix(std::min(line.find(','), line.size()));
        }
        fields.push_back(std::move(field));
        if (line.empty()) return;
        line.remove_prefix(1);  // the comma
        if (line.empty() && !lineEndFollows) return;
    }
}

std::vector<std::string> referenceFields(std::string_view bytes,
                                         const std::vector<std::string>& lines)
{
    const std::string_view data = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> fields;
    for (std::size_t i = 0; i < lines.size(); ++i)
        appendReferenceFields(lines[i], i + 1 < lines.size() || data.ends_with('\n'), fields);
    return fields;
}

// All the fields, or nothing when the reader calls the file damaged.
std::optional<std::vector<std::string>> readFields(std::string_view bytes, std::size_t chunk)
{
    MemorySource source(bytes, chunk);
    TextReader reader(source);
    std::vector<std::string> fields;
    try {
        while (!reader.atEnd())
            fields.push_back(reader.readField());
    } catch (const RunFailure& failure) {
        require(failure.kind() == FailureKind::Other, "a damaged file fails as Other");
        requireOtherFailure([&] { reader.atEnd(); }, "a reader that failed keeps failing");
        return std::nullopt;
    }
    requireOtherFailure([&] { reader.readField(); }, "a field read at the end fails as Other");
    requireOtherFailure([&] { reader.readWholeLine(); }, "a line read at the end fails as Other");
    return fields;
}

// A text holding a double quote has no written form that reads back whole.
bool writable(const std::string& field)
{
    return field.find('"') == std::string::npos;
}

void checkRecordReadsBack(const std::vector<std::string>& fields)
{
    std::vector<RecordValue> record;
    for (const std::string& field : fields)
        if (writable(field)) record.emplace_back(field);
    if (record.empty()) return;  // an empty record is an empty line: one empty field
    std::size_t lineLength = record.size() - 1;
    for (const RecordValue& value : record)
        lineLength += std::get<std::string>(value).size() + 2;
    if (lineLength > TextReader::maxLineLength) return;  // fields near the limit, quoted

    test::ModelFileSystem files;
    TextFile file(files);
    file.openOutput("record.dat");
    file.writeRecord(record);
    file.close();
    file.openInput("record.dat");
    for (const RecordValue& value : record)
        require(file.readField() == std::get<std::string>(value),
                "a written text reads back the same");
    require(file.atEnd(), "a record is one line");
    file.close();
}

void checkInput(std::string_view bytes, std::size_t chunk)
{
    const std::vector<std::string> lines = referenceLines(bytes);
    const auto fields = readFields(bytes, chunk);
    require(fields.has_value() == !firstDamagedLine(lines),
            "damaged exactly when a line is too long");
    if (!fields) return;
    require(*fields == referenceFields(bytes, lines), "the fields as the reference has them");
    checkRecordReadsBack(*fields);
}

}  // namespace
}  // namespace vek::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vek;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    fuzz::checkEveryReading(
        input, [](std::string_view bytes, std::size_t chunk) { fuzz::checkInput(bytes, chunk); });
    return 0;
}
