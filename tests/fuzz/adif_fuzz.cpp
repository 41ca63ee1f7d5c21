// The ADIF reader over any bytes fed in pieces of any size: every byte comes
// back exactly once and in order, either copied as it stands or inside a
// whole record, and every field of a record lies within the record. Each
// record is also filled (DISTANCE and ANT_AZ, kept, replaced or removed) and
// its fields turned into table cells and JSON: the filled record holds the
// new distance, and every cell is well-formed UTF-8 without a control
// character. Inputs that begin with "\0ADI" are recipes for large logs
// (adif_log_generator.hpp); tests/fuzz/adif.dict holds the format's words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "logs/adif_fill.hpp"
#include "logs/adif_reader.hpp"
#include "logs/log_text.hpp"
#include "tests/fuzz/adif_log_generator.hpp"
#include "tests/fuzz/fuzz_check.hpp"
#include "tests/fuzz/fuzz_input.hpp"
#include "text/utf8.hpp"

namespace {

bool wellFormedUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const text::utf8::Decoded d = text::utf8::decodeFront(text.substr(i));
        if (d.status != text::utf8::Status::complete) return false;
        i += d.length;
    }
    return true;
}

void checkCells(std::string_view value) {
    std::size_t replaced = 0;
    const std::string cell = logs::cellText(value, replaced);
    fuzz::expect(wellFormedUtf8(cell), "a cell that is not UTF-8");
    fuzz::expect(replaced <= value.size(), "more replacements than bytes");
    for (const char c : cell) {
        const unsigned char u = static_cast<unsigned char>(c);
        fuzz::expect(u >= 0x20 && u != 0x7F, "a control byte in a cell");
    }
    std::size_t jsonReplaced = 0;
    const std::string json = logs::jsonText(value, jsonReplaced);
    fuzz::expect(wellFormedUtf8(json), "JSON that is not UTF-8");
    fuzz::expect(jsonReplaced == replaced, "cells and JSON replace differently");
}

void checkFill(const logs::AdifRecord& record) {
    const logs::AdifLocators locators = logs::adifLocators(record, "JO22AA");
    (void)locators;
    const bool overwrite = record.number % 2 == 0;
    const std::string azimuth = record.number % 3 == 0 ? std::string() : std::string("56.7");
    const std::string filled = logs::filledRecord(record, "1234", azimuth, overwrite);
    fuzz::expect(filled.size() <= record.bytes.size() + 64, "a filled record grown beyond two fields");
    const logs::AdifField* distance = record.find("DISTANCE");
    if (overwrite || distance == nullptr || distance->dataEnd == distance->dataStart) {
        fuzz::expect(filled.find(">1234") != std::string::npos, "a filled record without its distance");
    }
    if (!logs::removesAzimuth(record, "1234", azimuth, overwrite) && overwrite && !azimuth.empty()) {
        fuzz::expect(filled.find(">56.7") != std::string::npos, "a filled record without its azimuth");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    std::string log;
    std::size_t piece = 0;
    if (fuzz::isAdifRecipe(raw)) {
        log = fuzz::generateAdifLog(data, size);
        piece = 1 + (size > 4 ? data[4] : 0) * 4096u;  // large logs in large pieces
    } else {
        fuzz::FuzzInput in(data, size);
        piece = 1 + in.byte();
        log = in.rest();
    }

    std::string back;
    std::size_t records = 0;
    std::size_t lastNumber = 0;
    logs::AdifSink sink;
    sink.copy = [&](std::string_view bytes) { back += bytes; };
    sink.record = [&](const logs::AdifRecord& record) {
        ++records;
        // A record too long to hold is copied, not given: its number is skipped.
        fuzz::expect(record.number > lastNumber, "records numbered out of order");
        lastNumber = record.number;
        fuzz::expect(record.eorStart < record.bytes.size(), "an <EOR> outside its record");
        for (const logs::AdifField& field : record.fields) {
            fuzz::expect(field.tagStart < field.dataStart && field.dataStart <= field.dataEnd &&
                             field.dataEnd <= record.bytes.size(),
                         "a field outside its record");
            checkCells(record.data(field));
        }
        checkFill(record);
        back += record.bytes;
    };
    sink.problem = [](const std::string& text) { fuzz::expect(!text.empty(), "a problem without words"); };

    logs::AdifReader reader(sink);
    for (std::size_t at = 0; at < log.size(); at += piece) reader.feed(std::string_view(log).substr(at, piece));
    reader.finish();
    fuzz::expect(reader.records() >= lastNumber && lastNumber >= records, "a record count below the records given");
    fuzz::expect(back == log, "bytes lost, doubled or moved");
    return 0;
}
