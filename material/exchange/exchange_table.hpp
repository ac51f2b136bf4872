#pragma once

#include "material/exchange/record_fields.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vek {

// Delimited text from another vocabulary tool, as read: one record per item
// line with its fields (UTF-8, references already read), and what the header
// lines said about the columns.
struct ExchangeRecord {
    int line = 0;      // where the record starts, counted from 1
    int lastLine = 0;  // where it ends: later than line when a quoted field holds line ends
    RecordFields fields;
    // A package's columns that held a picture and nothing else: a side made
    // of one cannot be asked or typed.
    std::vector<std::size_t> onlyPicture;
};

// What the reader chose by itself where the file has no header line to say
// it, so that the summary can tell the learner.
struct ExchangeGuesses {
    bool separator = false;          // no "#separator:": chosen from the first lines
    int htmlFields = 0;              // no "#html:": fields read as HTML for their tags or entities
    int firstHtmlLine = 0;           // the line of the first of them
    int columnNamesLine = 0;         // no "#columns:": a first line of column names, not an item
    std::string_view convertedFrom;  // "UTF-16LE", "UTF-16BE" or "Windows-1252": not UTF-8
    bool itemSeparator = false;      // cards on one line, ended by the separator named below
    bool markdown = false;           // a Markdown table: "| cells |", its "---" row passed over
    int soundsDropped = 0;           // "[sound:...]" references: a unit has no sound
};

// What the reading of a trainer's package found and left out, for the summary.
struct PackageReading {
    std::string entryName;               // "collection.anki21b"; empty for a bare collection file
    std::string noteType;                // the one the records are notes of
    std::vector<std::string> noteTypes;  // every type that has notes, most notes first
    std::vector<std::size_t> noteTypeNotes;  // and how many each has
    std::vector<bool> noteTypeCloze;         // and which are types of cloze deletions
    std::string deck;                        // the deck chosen; empty: every deck
    std::vector<std::string> decks;          // the decks the type's notes lie in, most first
    std::vector<std::size_t> deckNotes;      // and how many of them each holds
    std::size_t notesRead = 0;               // notes of the type (and deck) used
    std::size_t cloze = 0;                   // notes left out: cloze deletions
    std::size_t empty = 0;                   // nothing in them once HTML and media are out
    std::size_t notUtf8 = 0;                 // bytes that are no text
    std::size_t nulByte = 0;                 // a NUL byte in a field: no text either
    std::size_t tooLong = 0;                 // a field larger than any field may be
    std::size_t mediaDropped = 0;            // [sound:...] and <img> references taken out
};

struct ExchangeTable {
    std::vector<ExchangeRecord> records;
    std::vector<std::string>
        columnNames;                   // from "#columns:" or the first line, if the file has them
    std::vector<int> reservedColumns;  // "#tags column:3" and the like, counted from 1
    std::string separator = "\t";
    std::string itemSeparator;  // empty: items end with their lines
    bool html = false;          // "#html:true"
    ExchangeGuesses guessed;
    std::optional<PackageReading> package;  // when the file was a package: names are field names
};

// Why a file cannot be read, and where.
struct ExchangeProblem {
    ExchangeProblem() = default;
    ExchangeProblem(int at, std::string why, char32_t unwritable = 0,
                    std::vector<std::string> more = {})
        : line(at), message(std::move(why)), character(unwritable), details(std::move(more))
    {
    }

    int line = 0;                      // 0: the file as a whole
    std::string message;               // plain ASCII, so that a screen can show it
    char32_t character = 0;            // the one that cannot be written, if that is the trouble
    std::vector<std::string> details;  // lines that follow the message: a preview, a hint
};

// What the learner said about a text list, where the file says nothing or
// says it wrong.
struct TextChoices {
    std::string separator;      // empty: the header's, else guessed
    std::string itemSeparator;  // empty: line ends, else guessed for cards on one line
    enum class Encoding { Guess, Utf8, Windows1252 } encoding = Encoding::Guess;
};

}  // namespace vek
