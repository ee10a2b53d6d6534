#include "orders/csv.h"

#include <algorithm>

#include "orders/byte_scan.h"
#include "orders/utf8.h"

namespace truba::orders {

namespace {

constexpr std::size_t kFirstChunk = 4 * 1024;
constexpr std::size_t kChunk = 64 * 1024;
constexpr char kCandidates[] = {';', '\t', ','};
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A record's fields as the tokenizer gives them, within the limits: the
// record's strings are used again from record to record.
class LimitedFields {
public:
    explicit LimitedFields(CsvRecord &record)
        : record_(record)
    {
        record_.overLimit = Limit::None;
    }

    void StartField()
    {
        if (count_ == csv_limits::kFields) {
            Note(Limit::Columns);
            field_ = nullptr;
            return;
        }
        if (count_ == record_.fields.size())
            record_.fields.emplace_back();
        field_ = &record_.fields[count_++];
        field_->clear();
    }

    void Append(const char *run, std::size_t size)
    {
        if (field_ == nullptr)
            return;
        if (size > csv_limits::kRecordBytes - recordBytes_) {
            size = csv_limits::kRecordBytes - recordBytes_;
            Note(Limit::LineLength);
        }
        if (size > csv_limits::kFieldBytes - field_->size()) {
            size = csv_limits::kFieldBytes - field_->size();
            Note(Limit::FieldLength);
        }
        field_->append(run, size);
        recordBytes_ += size;
    }

    // The fields of the record read, without those of the record before.
    void Finish() { record_.fields.resize(count_); }

private:
    void Note(Limit limit)
    {
        if (record_.overLimit == Limit::None || limit < record_.overLimit)
            record_.overLimit = limit;
    }

    CsvRecord &record_;
    std::size_t count_ = 0;
    std::size_t recordBytes_ = 0;
    std::string *field_ = nullptr;  // null past the most fields: their bytes are dropped
};

// A blank line, or one of empty cells as spreadsheets write them.
bool IsBlank(const CsvRecord &record)
{
    return std::all_of(
        record.fields.begin(), record.fields.end(), [](const std::string &cell) { return cell.empty(); });
}

// The fields in UTF-8: the encoding is decided by the first record with a
// byte above 0x7F, if it is not yet.
void Decode(CsvRecord &record, Encoding &encoding, std::string &decoded)
{
    if (encoding == Encoding::Undecided) {
        bool high = false;
        bool utf8 = true;
        for (const std::string &field : record.fields) {
            high = high || HasHighByte(field);
            utf8 = utf8 && IsUtf8(field);
        }
        if (high)
            encoding = utf8 ? Encoding::Utf8 : Encoding::Windows1251;
    }
    for (std::string &field : record.fields) {
        if (HasHighByte(field)) {
            if (encoding == Encoding::Windows1251) {
                decoded.clear();
                AppendFromWindows1251(decoded, field);
                field.swap(decoded);
            } else if (!IsUtf8(field)) {
                field = ValidUtf8(field);
            }
        }
        // Counted for plain ASCII too: a byte is a character there.
        if (field.size() > csv_limits::kFieldCharacters && CodePoints(field) > csv_limits::kFieldCharacters)
            record.overLimit = Limit::FieldLength;  // the most specific limit
    }
}

// A field in double quotes, its quotes doubled. Apart from the plain field's
// few steps, which it would otherwise slow with its own.
[[gnu::noinline]] void AppendQuoted(std::string &out, std::string_view text)
{
    out += '"';
    // Up to each quote and the quote itself, then the quote again.
    for (std::size_t quoteAt = text.find('"'); quoteAt != std::string_view::npos; quoteAt = text.find('"')) {
        out.append(text.substr(0, quoteAt + 1));
        out += '"';
        text.remove_prefix(quoteAt + 1);
    }
    out.append(text);
    out += '"';
}

}  // namespace

void AppendCsvField(std::string &out, std::string_view text, char separator)
{
    if (text.empty())  // a line's every unused column
        return;
    if (text.front() == ' ' || text.back() == ' ' ||
        RunEnd(text.data(), 0, text.size(), separator, '"', '\r', '\n') < text.size())
        AppendQuoted(out, text);
    else
        out.append(text);
}

std::string CsvField(std::string_view text, char separator)
{
    std::string out;
    AppendCsvField(out, text, separator);
    return out;
}

CsvReader::CsvReader(ByteSource &in, bool (*isColumnName)(std::string_view))
    : in_(in)
    , isColumnName_(isColumnName)
    , buffer_(kFirstChunk)
{
    bytes_.data = buffer_.data();
}

// More bytes when every byte read is used: the buffer's runs have all been
// taken, so it is filled from its start. False at the end of the text.
bool CsvReader::Refill(CsvBytes &bytes)
{
    // A small text takes a small buffer; a long one reads in chunks.
    if (bytes.end == buffer_.size() && buffer_.size() < kChunk)
        buffer_.resize(2 * buffer_.size());
    bytes.data = buffer_.data();
    bytes.pos = 0;
    bytes.end = in_.Read(buffer_.data(), buffer_.size());
    return bytes.end > 0;
}

// More bytes after those read, for the header: the buffer keeps them all, up
// to the look-ahead's bound. False at the end of the text or at the bound.
bool CsvReader::ReadAhead(CsvBytes &bytes)
{
    if (bytes.end >= csv_limits::kLookAhead)
        return false;
    if (bytes.end == buffer_.size())
        buffer_.resize(std::min(2 * buffer_.size(), csv_limits::kLookAhead));
    const std::size_t count = in_.Read(buffer_.data() + bytes.end, buffer_.size() - bytes.end);
    bytes.data = buffer_.data();
    bytes.end += count;
    return count > 0;
}

// The header, the first record that is not blank (as the records skip such
// lines), decides the separator: for each separator tried it is read ahead
// into the buffer as a record (within a bound), and then read again from
// there with the one chosen.
void CsvReader::DetectSeparator()
{
    started_ = true;
    CsvBytes ahead = bytes_;
    while (ahead.end < kByteOrderMark.size() && ReadAhead(ahead)) { }
    if (std::string_view(ahead.data, ahead.end).substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        ahead.pos = kByteOrderMark.size();
        encoding_ = Encoding::Utf8;
    }
    const std::size_t start = ahead.pos;
    const auto more = [this](CsvBytes &bytes) { return ReadAhead(bytes); };
    CsvRecord header;
    int best = 0;
    for (const char candidate : kCandidates) {
        ahead.pos = start;
        long long lines = 0;
        bool read = false;
        for (;;) {
            LimitedFields fields(header);
            read = ReadCsvRecord(ahead, more, candidate, fields, lines);
            fields.Finish();
            if (!read || !IsBlank(header))
                break;
        }
        if (!read)
            continue;
        Encoding encoding = encoding_;  // decided for good on reading the records
        Decode(header, encoding, decoded_);
        int names = 0;
        for (const std::string &field : header.fields)
            names += isColumnName_(field) ? 1 : 0;
        if (names > best) {
            best = names;
            separator_ = candidate;
        }
    }
    bytes_ = {buffer_.data(), start, ahead.end};
}

bool CsvReader::ReadRaw(CsvRecord &record)
{
    record.line = line_;
    LimitedFields fields(record);
    const auto more = [this](CsvBytes &bytes) { return Refill(bytes); };
    if (!ReadCsvRecord(bytes_, more, separator_, fields, line_))
        return false;
    fields.Finish();
    return true;
}

bool CsvReader::Next(CsvRecord &record)
{
    if (!started_)
        DetectSeparator();
    for (;;) {
        if (!ReadRaw(record))
            return false;
        if (IsBlank(record))
            continue;
        Decode(record, encoding_, decoded_);
        return true;
    }
}

}  // namespace truba::orders
