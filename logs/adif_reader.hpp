// The tagged ADIF form (.adi), read as a stream of bytes fed in pieces of
// any size: an optional header up to <EOH>, then records of
// <NAME:LENGTH[:TYPE]>data fields ended by <EOR>. Field names are compared
// without case. What the reader does not take apart (the header, text
// between fields, a record too long to hold, an unfinished last record) is
// handed back unchanged, so that a writer can copy every byte it does not
// change.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace logs {

struct AdifField {
    std::string name;  // as written
    std::string type;  // the data type indicator, empty when none
    std::uint64_t declaredLength = 0;
    // Offsets within the record's bytes: the tag is [tagStart, dataStart),
    // the data [dataStart, dataEnd).
    std::size_t tagStart = 0;
    std::size_t dataStart = 0;
    std::size_t dataEnd = 0;
};

struct AdifRecord {
    std::size_t number = 0;  // 1 for the first record
    std::string_view bytes;  // from the end of the previous record (or header) through <EOR>
    std::vector<AdifField> fields;
    std::size_t eorStart = 0;  // offset of the "<EOR>" tag

    // The first field of that name (any case), or null.
    const AdifField* find(std::string_view name) const;
    // Its data, or empty.
    std::string_view value(std::string_view name) const;
    std::string_view data(const AdifField& field) const {
        return bytes.substr(field.dataStart, field.dataEnd - field.dataStart);
    }
};

struct AdifSink {
    std::function<void(std::string_view)> copy;       // bytes to pass on as they are
    std::function<void(const AdifRecord&)> record;    // a whole record
    std::function<void(const std::string&)> problem;  // something the reader could not take
};

// A record longer than this is not held: it is passed on unchanged.
inline constexpr std::size_t maxAdifRecordBytes = 1u << 20;

class AdifReader {
public:
    explicit AdifReader(AdifSink sink);

    void feed(std::string_view bytes);
    // The end of the input: an unfinished record is passed on as it is.
    void finish();

    std::size_t records() const { return recordCount_; }

private:
    enum class State { start, text, tag, data };

    void endTag(std::size_t position);
    void flushRun(std::string_view chunk, std::size_t end);
    std::size_t offsetAt(std::size_t chunkIndex) const;

    AdifSink sink_;
    State state_ = State::start;
    bool inHeader_ = false;
    bool passThrough_ = false;  // a record too long to hold, until its <EOR>
    std::string pending_;       // the bytes of the record being read
    std::string tagText_;       // between '<' and '>'
    std::size_t tagStart_ = 0;  // record offset of the '<'
    std::uint64_t dataLeft_ = 0;
    AdifRecord record_;
    std::size_t recordCount_ = 0;
    // The piece being fed, and where its bytes not yet moved to pending_ start.
    std::string_view chunk_;
    std::size_t runStart_ = 0;
};

// The whole of a log at once, for callers that hold it.
void readAdif(std::string_view bytes, const AdifSink& sink);

}  // namespace logs
