#pragma once

#include "material/file_names.hpp"
#include "material/progress/pass_record.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vek {

// The log is UTF-8 text a spreadsheet opens as it is: a header row, then one
// row per missed item of each pass (or one row for a pass that missed nothing),
// fields separated by tabs, lines ended by LF:
//
//   time  unit  direction  score  missed  item  french  expected  typed
//
// The first five fields are those of the pass; "missed" tells how many rows the
// pass has, so a pass cut short shows as such. Code page 437 texts go over as
// the glyphs of their bytes, so a tab or a line end inside a text never reaches
// the file as one.
std::string passLogHeader();

// The rows of one pass, each ended by LF: what one append writes.
std::string passLogRows(const PassRecord& pass);

struct PassLogReading {
    std::vector<PassRecord> passes;  // in the order of the log
    std::size_t badLines = 0;        // lines skipped: foreign, damaged, cut or of a cut pass
    std::size_t rows = 0;            // lines read into passes
};

// Which passes keep their missed items; the others come without them, read and
// checked all the same. The schedule needs none, and a long log holds many.
using KeepMissedItems = std::function<bool(const PassRecord&)>;
// Takes each pass read; it may move from it.
using PassSink = std::function<void(PassRecord&)>;

class PassCollector;

// Reads what can be read, bytes as they come, each whole pass handed to the
// sink: a bad line is skipped and counted, and so are the rows of a pass that
// lacks some of them; the header and empty lines are skipped wherever they
// stand. A row whose missed item cannot be read is counted and its pass kept.
// A last line without its line end was cut while being written. Every pass
// keeps its missed items unless keepMissed says no.
class PassLogReader {
  public:
    explicit PassLogReader(PassSink sink, KeepMissedItems keepMissed = {});
    ~PassLogReader();
    PassLogReader(const PassLogReader&) = delete;
    PassLogReader& operator=(const PassLogReader&) = delete;

    // The next bytes of the log, cut anywhere.
    void read(std::string_view bytes);
    // At the end of the log; gives the number of bad lines.
    std::size_t finish();
    std::size_t rows() const { return rows_; }

  private:
    void readLine(std::string_view line);

    PassSink sink_;
    KeepMissedItems keepMissed_;
    std::size_t badLines_ = 0;
    std::size_t rows_ = 0;
    std::unique_ptr<PassCollector> collector_;
    std::string header_;
    std::string carry_;     // a line begun in the bytes read last
    bool started_ = false;  // once the first line is read
};

// The same, over a log held in memory.
PassLogReading readPassLog(std::string_view bytes, const KeepMissedItems& keepMissed = {});

}  // namespace vek
