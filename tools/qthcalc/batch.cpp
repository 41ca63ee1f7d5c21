#include "tools/qthcalc/batch.hpp"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

#include "tools/qthcalc/input_lines.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace qthcalc {

namespace {

// What one line gives: output, or one error message.
struct LineResult {
    std::string output;
    std::string error;
};

void computeLine(const Options& options, const Line& line, LineResult& result) {
    const PairLine pair = parsePairLine(line);
    if (!pair.error.empty()) {
        result.error = pair.error;
        return;
    }
    if (pair.skipped) return;
    if (options.edition == Edition::menu) {
        appendPath(result.output,
                   computePath<float>(pair.own, pair.correspondent, pair.ownAltitudeM, pair.correspondentAltitudeM),
                   options);
    } else {
        appendPath(result.output,
                   computePath<double>(pair.own, pair.correspondent, pair.ownAltitudeM, pair.correspondentAltitudeM),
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
    appendPathHeader(out, options);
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
            io.writeError(unreadableInputMessage(lineNumber));
            failed = true;
            break;
        }
        computeBlock(options, lines, results);
        for (const LineResult& result : results) {
            ++lineNumber;
            if (!result.error.empty()) {
                io.writeError(lineRefusedMessage(lineNumber, result.error));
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
