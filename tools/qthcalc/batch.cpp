#include "tools/qthcalc/batch.hpp"

#include <string_view>

#include "tools/qthcalc/batch_blocks.hpp"
#include "tools/qthcalc/batch_pipeline.hpp"
#include "tools/qthcalc/cpu_count.hpp"
#include "tools/qthcalc/input_lines.hpp"
#include "tools/qthcalc/path_report.hpp"

namespace qthcalc {

namespace {

template <class R>
void appendFormatted(std::string& out, const PairLine& pair, const Options& options) {
    const PathReport<R> report =
        computePath<R>(pair.own, pair.correspondent, pair.ownAltitudeM, pair.correspondentAltitudeM);
    // Text results are set apart by an empty line: every one starts with
    // it, and the writer leaves out the very first.
    if (options.format == Format::text) out += '\n';
    appendPath(out, report, options);
}

// Every line of the block, its results formatted straight into the
// block's output and its refusals into the block's messages.
void computeBlock(const Options& options, BatchBlock& block) {
    block.output.clear();
    block.errors.clear();
    block.refused = false;
    const std::string_view input = block.input;
    long lineNumber = block.firstLine;
    for (std::size_t start = 0; start < input.size(); ++lineNumber) {
        std::size_t end = input.find('\n', start);
        if (end == std::string_view::npos) end = input.size();
        const std::string_view text = input.substr(start, end - start);
        start = end + 1;
        const PairLine pair = parsePairLine(text, text.size() > maxBatchLineBytes);
        if (!pair.error.empty()) {
            block.errors += lineRefusedMessage(lineNumber, pair.error);
            block.refused = true;
            continue;
        }
        if (pair.skipped) continue;
        if (options.edition == Edition::menu) {
            appendFormatted<float>(block.output, pair, options);
        } else {
            appendFormatted<double>(block.output, pair, options);
        }
    }
}

int workerCount(const Options& options) { return options.jobs > 0 ? options.jobs : usableCpuCount(); }

}  // namespace

int runBatch(const Options& options, Io& io) {
    std::string header;
    appendPathHeader(header, options);
    if (!header.empty() && !io.writeOutput(header)) {
        io.writeError(cannotWriteMessage);
        return 1;
    }
    BlockReader reader(io);
    bool refused = false;
    bool anyOutput = false;
    BatchStages stages;
    stages.read = [&reader](BatchBlock& block, bool& shortRead) { return reader.next(block, shortRead); };
    stages.compute = [&options](BatchBlock& block) { computeBlock(options, block); };
    stages.write = [&](const BatchBlock& block) {
        if (!block.errors.empty()) io.writeError(block.errors);
        refused = refused || block.refused;
        if (block.output.empty()) return true;
        std::string_view output = block.output;
        if (options.format == Format::text && !anyOutput) output.remove_prefix(1);
        anyOutput = true;
        return io.writeOutput(output);
    };
    switch (runBatchPipeline(stages, workerCount(options))) {
        case BatchEnd::writeError: io.writeError(cannotWriteMessage); return 1;
        case BatchEnd::readError: io.writeError(unreadableInputMessage(reader.linesRead())); return 1;
        case BatchEnd::end: break;
    }
    return refused ? 1 : 0;
}

}  // namespace qthcalc
