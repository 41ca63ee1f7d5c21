#include "tools/qthcalc/batch.hpp"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/qthcalc/path_report.hpp"
#include "tools/qthcalc/station_input.hpp"

namespace qthcalc {

namespace {

struct Line {
    std::string text;
    bool overlong = false;
};

// Cuts the input into lines, one read at a time, keeping no more than the
// unfinished last line between reads, and at most maxBatchLineBytes of any
// line.
class LineReader {
public:
    explicit LineReader(Io& io) : io_(io), buffer_(1 << 16) {}

    enum class Status { lines, end, readError };

    // The complete lines of the next read (possibly none).
    Status nextBlock(std::vector<Line>& lines) {
        lines.clear();
        if (atEnd_) return Status::end;
        const long count = io_.readInput(buffer_.data(), buffer_.size());
        if (count < 0) return Status::readError;
        if (count == 0) {
            atEnd_ = true;
            // The last line may lack its line end.
            if (!partial_.text.empty() || partial_.overlong) lines.push_back(std::move(partial_));
            return lines.empty() ? Status::end : Status::lines;
        }
        for (long i = 0; i < count; ++i) {
            const char c = buffer_[static_cast<std::size_t>(i)];
            if (c == '\n') {
                lines.push_back(std::move(partial_));
                partial_ = Line{};
            } else if (partial_.text.size() < maxBatchLineBytes) {
                partial_.text += c;
            } else {
                partial_.overlong = true;
            }
        }
        return Status::lines;
    }

private:
    Io& io_;
    std::vector<char> buffer_;
    Line partial_;
    bool atEnd_ = false;
};

// What one line gives: output, or one error message.
struct LineResult {
    std::string output;
    std::string error;
};

// The fields of a line, separated by blanks or tabs; at most maxFields are
// kept, and the count tells whether there were more.
std::size_t splitFields(std::string_view line, std::string_view* fields, std::size_t maxFields) {
    std::size_t count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        if (i == line.size()) break;
        const std::size_t first = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
        if (count < maxFields) fields[count] = line.substr(first, i - first);
        ++count;
    }
    return count;
}

template <class R>
std::string formatted(const PathReport<R>& report, const Options& options) {
    switch (options.format) {
        case Format::tsv: return pathTsvRow(report, options);
        case Format::json: return pathJson(report, options);
        case Format::text: break;
    }
    return pathText(report, options);
}

void computeLine(const Options& options, const Line& line, LineResult& result) {
    if (line.overlong) {
        result.error = "line longer than " + std::to_string(maxBatchLineBytes) + " bytes";
        return;
    }
    std::string_view text = line.text;
    if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
    std::string_view fields[4];
    const std::size_t count = splitFields(text, fields, 4);
    if (count == 0 || fields[0][0] == '#') return;
    if (count != 2 && count != 4) {
        result.error = "expected OWN CORRESPONDENT [OWN_ALT CORR_ALT], found " + std::to_string(count) +
                       (count == 1 ? " field" : " fields");
        return;
    }
    const Parsed<std::string> own = parseLocator(fields[0]);
    if (!own.ok) {
        result.error = "own " + own.error;
        return;
    }
    const Parsed<std::string> correspondent = parseLocator(fields[1]);
    if (!correspondent.ok) {
        result.error = "correspondent " + correspondent.error;
        return;
    }
    int altitudes[2] = {0, 0};
    for (std::size_t i = 0; i + 2 < count; ++i) {
        const Parsed<int> altitude = parseAltitude(fields[i + 2]);
        if (!altitude.ok) {
            result.error = (i == 0 ? "own " : "correspondent ") + altitude.error;
            return;
        }
        altitudes[i] = altitude.value;
    }
    if (options.edition == Edition::menu) {
        result.output = formatted(computePath<float>(own.value, correspondent.value, altitudes[0], altitudes[1]),
                                  options);
    } else {
        result.output = formatted(computePath<double>(own.value, correspondent.value, altitudes[0], altitudes[1]),
                                  options);
    }
}

// The lines of one read, computed on all cores when there are enough of
// them to pay for the threads; the results keep the order of the lines.
void computeBlock(const Options& options, const std::vector<Line>& lines, std::vector<LineResult>& results) {
    results.assign(lines.size(), LineResult{});
    constexpr std::size_t linesPerThread = 512;
    const std::size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min(cores, lines.size() / linesPerThread);
    if (workers <= 1) {
        for (std::size_t i = 0; i < lines.size(); ++i) computeLine(options, lines[i], results[i]);
        return;
    }
    const auto computeRange = [&options, &lines, &results](std::size_t first, std::size_t last) {
        for (std::size_t i = first; i < last; ++i) computeLine(options, lines[i], results[i]);
    };
    std::vector<std::thread> threads;
    const std::size_t share = (lines.size() + workers - 1) / workers;
    for (std::size_t first = 0; first < lines.size(); first += share) {
        const std::size_t last = std::min(lines.size(), first + share);
        try {
            threads.emplace_back(computeRange, first, last);
        } catch (const std::system_error&) {
            computeRange(first, last);  // no thread to be had: do it here
        }
    }
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

int runBatch(const Options& options, Io& io) {
    bool failed = false;
    std::string out;
    if (options.format == Format::tsv) out = pathTsvHeader(options);
    LineReader reader(io);
    std::vector<Line> lines;
    std::vector<LineResult> results;
    long lineNumber = 0;
    bool firstBlock = true;
    for (;;) {
        // Everything computed so far goes out before a read that may wait,
        // so a program feeding us one line at a time gets its answer.
        if (!out.empty()) {
            if (!io.writeOutput(out)) {
                io.writeError(cannotWriteMessage);
                return 1;
            }
            out.clear();
        }
        const LineReader::Status status = reader.nextBlock(lines);
        if (status == LineReader::Status::end) break;
        if (status == LineReader::Status::readError) {
            io.writeError("qthcalc: cannot read standard input after line " + std::to_string(lineNumber) + "\n");
            failed = true;
            break;
        }
        computeBlock(options, lines, results);
        for (const LineResult& result : results) {
            ++lineNumber;
            if (!result.error.empty()) {
                io.writeError("qthcalc: line " + std::to_string(lineNumber) + ": " + result.error + "\n");
                failed = true;
            }
            if (result.output.empty()) continue;
            // Text blocks are set apart by an empty line.
            if (options.format == Format::text && !firstBlock) out += '\n';
            firstBlock = false;
            out += result.output;
        }
    }
    if (!out.empty() && !io.writeOutput(out)) {
        io.writeError(cannotWriteMessage);
        return 1;
    }
    return failed ? 1 : 0;
}

}  // namespace qthcalc
