#include "logs/adif_reader.hpp"

#include <cstring>
#include <optional>

#include "logs/log_text.hpp"
#include "text/digits.hpp"

namespace logs {

namespace {

// Tags are short: a name, a length and a type. A '<' that is not closed
// within this many bytes is text, not a tag.
constexpr std::size_t maxTagBytes = 256;

struct TagParts {
    // badLength: a name and a colon, but no length that can be read.
    enum Kind { none, field, badLength, endOfHeader, endOfRecord } kind = none;
    std::string_view name, type;
    std::uint64_t length = 0;
};

TagParts partsOf(std::string_view tag) {
    TagParts parts;
    if (equalNoCase(tag, "EOH")) {
        parts.kind = TagParts::endOfHeader;
        return parts;
    }
    if (equalNoCase(tag, "EOR")) {
        parts.kind = TagParts::endOfRecord;
        return parts;
    }
    const std::size_t colon = tag.find(':');
    if (colon == std::string_view::npos || colon == 0) return parts;
    const std::size_t second = tag.find(':', colon + 1);
    const std::string_view digits =
        tag.substr(colon + 1, second == std::string_view::npos ? std::string_view::npos : second - colon - 1);
    parts.name = tag.substr(0, colon);
    // A field's length is written in the digits 0-9 alone: no sign, no
    // blank. Nor can it exceed the longest record held, so that a wild
    // length (as 99999999999) is told and read past, not taken as the rest
    // of the log.
    const std::optional<std::uint64_t> length = text::wholeNumber(digits, maxAdifRecordBytes);
    if (!length) {
        parts.kind = TagParts::badLength;
        return parts;
    }
    parts.kind = TagParts::field;
    parts.length = *length;
    if (second != std::string_view::npos) parts.type = tag.substr(second + 1);
    return parts;
}

}  // namespace

const AdifField* AdifRecord::find(std::string_view name) const {
    for (const AdifField& field : fields) {
        if (equalNoCase(field.name, name)) return &field;
    }
    return nullptr;
}

std::string_view AdifRecord::value(std::string_view name) const {
    const AdifField* field = find(name);
    return field == nullptr ? std::string_view() : data(*field);
}

AdifReader::AdifReader(AdifSink sink) : sink_(std::move(sink)) {}

std::size_t AdifReader::offsetAt(std::size_t chunkIndex) const { return pending_.size() + (chunkIndex - runStart_); }

// Moves the chunk's bytes [runStart_, end) on: into the record being read,
// or straight out when they belong to the header or to a record too long
// to hold.
void AdifReader::flushRun(std::string_view chunk, std::size_t end) {
    if (end <= runStart_) return;
    const std::string_view run = chunk.substr(runStart_, end - runStart_);
    runStart_ = end;
    if (inHeader_ || passThrough_) {
        sink_.copy(run);
        return;
    }
    if (pending_.size() + run.size() > maxAdifRecordBytes) {
        sink_.problem("record " + std::to_string(recordCount_ + 1) + " is longer than " +
                      std::to_string(maxAdifRecordBytes >> 20) + " MiB: copied unchanged");
        sink_.copy(pending_);
        sink_.copy(run);
        pending_.clear();
        record_.fields.clear();
        passThrough_ = true;
        return;
    }
    pending_.append(run);
}

void AdifReader::endTag(std::size_t position) {
    // position: the chunk index of the '>'.
    const TagParts parts = partsOf(tagText_);
    state_ = State::text;
    if (parts.kind == TagParts::badLength) {
        const std::string where = inHeader_ ? std::string("the header") : "record " + std::to_string(recordCount_ + 1);
        sink_.problem(where + ": the tag " + shown("<" + tagText_ + ">") + " has no length of 0 to " +
                      std::to_string(maxAdifRecordBytes) + " bytes in digits: not taken as a field");
        return;
    }
    if (parts.kind == TagParts::endOfHeader) {
        if (inHeader_) {
            flushRun(chunk_, position + 1);
            inHeader_ = false;
        }
        return;
    }
    if (inHeader_) {
        if (parts.kind == TagParts::field && parts.length > 0) {
            state_ = State::data;
            dataLeft_ = parts.length;
        }
        return;
    }
    if (parts.kind == TagParts::endOfRecord) {
        record_.eorStart = tagStart_;
        flushRun(chunk_, position + 1);
        ++recordCount_;
        if (passThrough_) {  // too long to hold, perhaps only with this last piece
            passThrough_ = false;
            return;
        }
        record_.number = recordCount_;
        record_.bytes = pending_;
        sink_.record(record_);
        pending_.clear();
        record_.fields.clear();
        return;
    }
    if (parts.kind != TagParts::field) return;
    if (!passThrough_) {
        AdifField field;
        field.name = std::string(parts.name);
        field.type = std::string(parts.type);
        field.declaredLength = parts.length;
        field.tagStart = tagStart_;
        field.dataStart = offsetAt(position + 1);
        field.dataEnd = field.dataStart;
        record_.fields.push_back(std::move(field));
    }
    if (parts.length > 0) {
        state_ = State::data;
        dataLeft_ = parts.length;
    }
}

void AdifReader::feed(std::string_view chunk) {
    chunk_ = chunk;
    runStart_ = 0;
    std::size_t i = 0;
    if (state_ == State::start && !chunk.empty()) {
        // A log whose first byte is not '<' starts with a header.
        inHeader_ = chunk[0] != '<';
        state_ = State::text;
    }
    while (i < chunk.size()) {
        switch (state_) {
            case State::start:
            case State::text: {
                const void* found = std::memchr(chunk.data() + i, '<', chunk.size() - i);
                if (found == nullptr) {
                    i = chunk.size();
                    break;
                }
                i = static_cast<std::size_t>(static_cast<const char*>(found) - chunk.data());
                tagStart_ = inHeader_ || passThrough_ ? 0 : offsetAt(i);
                tagText_.clear();
                state_ = State::tag;
                ++i;
                break;
            }
            case State::tag: {
                const char c = chunk[i];
                if (c == '>') {
                    endTag(i);
                } else if (c == '<') {
                    // The earlier '<' was text; a tag may start here.
                    tagStart_ = inHeader_ || passThrough_ ? 0 : offsetAt(i);
                    tagText_.clear();
                } else if (tagText_.size() < maxTagBytes) {
                    tagText_ += c;
                } else {
                    state_ = State::text;
                }
                ++i;
                break;
            }
            case State::data: {
                const std::uint64_t available = chunk.size() - i;
                const std::uint64_t take = dataLeft_ < available ? dataLeft_ : available;
                i += static_cast<std::size_t>(take);
                dataLeft_ -= take;
                if (!inHeader_ && !passThrough_ && !record_.fields.empty()) record_.fields.back().dataEnd = offsetAt(i);
                if (dataLeft_ == 0) state_ = State::text;
                break;
            }
        }
    }
    flushRun(chunk, chunk.size());
    chunk_ = {};
}

void AdifReader::finish() {
    if (state_ == State::data) {
        const std::string name = inHeader_ || passThrough_ || record_.fields.empty() ? std::string("a header field")
                                                                                     : record_.fields.back().name;
        sink_.problem("field " + shown(name) + " runs past the end of the log (" + std::to_string(dataLeft_) +
                      " bytes missing)");
    }
    if (inHeader_) {
        sink_.problem("the header has no <EOH>: the whole log was taken as a header");
    } else if (!passThrough_ && !record_.fields.empty()) {
        sink_.problem("the last record has no <EOR>: copied unchanged");
    }
    if (!pending_.empty()) sink_.copy(pending_);
    pending_.clear();
    record_.fields.clear();
    state_ = State::text;
}

void readAdif(std::string_view bytes, const AdifSink& sink) {
    AdifReader reader(sink);
    reader.feed(bytes);
    reader.finish();
}

}  // namespace logs
