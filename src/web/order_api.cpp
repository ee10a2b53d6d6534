// The order list, its files and mass to length as the web page calls them.
// Texts come in as a list the page lays out in the module's memory; every
// answer is a JSON document in memory from malloc, which the page frees.

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "orders/line_sentence.h"
#include "orders/order_columns.h"
#include "orders/order_file.h"
#include "orders/order_line.h"
#include "orders/order_view_texts.h"
#include "web/handover.h"
#include "web/json_writer.h"

namespace truba::web {

namespace {

using namespace orders;

// The texts as page.js writes them: a count, then each text's address and
// UTF-8 size, as 32-bit words.
std::vector<std::string> ReadTexts(const int *words)
{
    std::vector<std::string> texts;
    if (words == nullptr || words[0] < 0)
        return texts;
    texts.reserve(static_cast<std::size_t>(words[0]));
    for (int i = 0; i < words[0]; ++i) {
        const auto *bytes = reinterpret_cast<const char *>(static_cast<std::uintptr_t>(words[1 + 2 * i]));
        const int size = words[2 + 2 * i];
        texts.emplace_back(bytes != nullptr && size > 0 ? std::string(bytes, static_cast<std::size_t>(size)) : "");
    }
    return texts;
}

Language LanguageOf(const std::string &code)
{
    return code == "en" ? Language::English : Language::Russian;
}

// The order file as truba-calc writes it: Russian with ';' and decimal
// commas, English with ',' and decimal points.
WriteOptions FileFormOf(Language language)
{
    WriteOptions options;
    if (language == Language::English) {
        options.separator = ',';
        options.decimalSeparator = ".";
    }
    return options;
}

OrderLine LineOf(const std::vector<std::string> &texts, std::size_t first)
{
    OrderLine line;
    for (std::size_t column = 0; column < kInputColumnCount; ++column)
        line.Of(static_cast<Column>(column)) = texts[first + column];
    return line;
}

// A line's result as the page shows it: its failure, by the page's name of
// the column at fault, and each result by its column's key.
void WriteResult(JsonWriter &json, const LineResult &result, const std::string &separator)
{
    const bool ok = result.Ok();
    json.Key("ok").Bool(ok);
    json.Key("field").String(ok || !result.failure->column ? "" : RowOf(*result.failure->column).key);
    json.Key("message").String(MessageOf(result));
    json.Key("detail").String(ok ? "" : result.failure->detail);
    for (const ColumnRow &row : kColumns)
        if (!IsInput(row.column) && row.form != ResultForm::Failure)
            json.Key(row.key).String(ResultText(row.column, result, separator));
}

std::string Failure(const std::string &message)
{
    JsonWriter json;
    json.BeginObject().Key("ok").Bool(false).Key("message").String(message).EndObject();
    return json.Text();
}

// A line read from a file that cannot be kept whole: the message it is
// named with. (One place, for the reader's limits.)
std::string DroppedMessage(const OrderRecord &record)
{
    return MessageOf(ComputeRecord(record));
}

// A line's sentence and results, as the page shows it.
void WriteLine(
    JsonWriter &json, const OrderLine &line, const LineResult &result, Language language, const std::string &separator)
{
    json.BeginObject();
    json.Key("sentence").String(LineSentence(line, language, separator));
    WriteResult(json, result, separator);
    json.EndObject();
}

}  // namespace

// An order computed a slice of lines at a time, so that no call of the page
// takes long however many lines it has: the totals and the order file grow
// with each slice.
struct OrderJob {
    OrderJob(std::string separator_, Language language_)
        : separator(std::move(separator_))
        , language(language_)
        , form(FileFormOf(language_))
        , writer(file, form)
    {
        writer.Header(InputHeader());
    }

    std::string separator;
    Language language;
    WriteOptions form;
    StringSink file;
    OrderWriter writer;
    Totals totals;
};

// An order file read a slice of lines at a time.
struct OrderFileJob {
    explicit OrderFileJob(std::string bytes_)
        : bytes(std::move(bytes_))
        , in(bytes)
        , reader(in)
    {
    }

    std::string bytes;
    MemorySource in;
    OrderReader reader;
    bool headerRead = false;
};

}  // namespace truba::web

// The exported functions are C's, outside any namespace.
using namespace truba::orders;
using namespace truba::web;

extern "C" {

// Lines for the page to show: texts are the results' decimal symbol, the
// language ("ru" or "en"), then the input cells of each line in the order
// file's column order. Gives each line's sentence and results.
EMSCRIPTEN_KEEPALIVE char *truba_order_lines(const int *words)
{
    const std::vector<std::string> texts = ReadTexts(words);
    if (texts.size() < 2 || (texts.size() - 2) % kInputColumnCount != 0)
        return Handover(Failure("the order's texts come in whole lines"));
    const std::string &separator = texts[0];
    const Language language = LanguageOf(texts[1]);
    JsonWriter json;
    json.BeginObject().Key("ok").Bool(true).Key("lines").BeginArray();
    for (std::size_t first = 2; first < texts.size(); first += kInputColumnCount) {
        const OrderLine line = LineOf(texts, first);
        WriteLine(json, line, ComputeLine(line), language, separator);
    }
    json.EndArray().EndObject();
    return Handover(json.Text());
}

// An order to compute: texts are the results' decimal symbol and the
// language. The page adds its lines with truba_order_add, takes the totals
// with truba_order_end and the file with truba_order_file, and frees it
// with truba_order_free.
EMSCRIPTEN_KEEPALIVE OrderJob *truba_order_begin(const int *words)
{
    const std::vector<std::string> texts = ReadTexts(words);
    if (texts.size() != 2)
        return nullptr;
    return new (std::nothrow) OrderJob(texts[0], LanguageOf(texts[1]));
}

// The next lines of the order, their input cells in the order file's column
// order: how many of them failed.
EMSCRIPTEN_KEEPALIVE char *truba_order_add(OrderJob *job, const int *words)
{
    const std::vector<std::string> texts = ReadTexts(words);
    if (job == nullptr || texts.size() % kInputColumnCount != 0)
        return Handover(Failure("the order's texts come in whole lines"));
    int failed = 0;
    std::vector<std::string> cells(kInputColumnCount);
    for (std::size_t first = 0; first < texts.size(); first += kInputColumnCount) {
        const OrderLine line = LineOf(texts, first);
        LineResult result = ComputeLine(line);
        job->totals.Add(result);
        failed += result.Ok() ? 0 : 1;
        std::copy_n(texts.begin() + static_cast<std::ptrdiff_t>(first), kInputColumnCount, cells.begin());
        job->writer.Line(cells, result);
    }
    JsonWriter json;
    json.BeginObject().Key("ok").Bool(true).Key("failed").Int(failed).EndObject();
    return Handover(json.Text());
}

// The order's totals, once every line is added; the file ends with them.
EMSCRIPTEN_KEEPALIVE char *truba_order_end(OrderJob *job)
{
    if (job == nullptr)
        return Handover(Failure("no order"));
    job->writer.TotalLines(job->totals);
    JsonWriter json;
    json.BeginObject().Key("ok").Bool(true);
    json.Key("totals").BeginObject();
    json.Key("kg").String(job->totals.KgText(job->separator));
    json.Key("t").String(job->totals.TonnesText(job->separator));
    json.Key("computed").Int(job->totals.computed);
    json.Key("failed").Int(job->totals.failed);
    json.EndObject();
    json.Key("fileName").String(TextOf(ViewText::FileName, job->language));
    json.EndObject();
    return Handover(json.Text());
}

// The order file as truba-calc writes it (after truba_order_end): its bytes
// where the order keeps them, until truba_order_free, and their count; not
// copied, nor in JSON, as they can be megabytes.
EMSCRIPTEN_KEEPALIVE const char *truba_order_file(const OrderJob *job)
{
    return job == nullptr ? nullptr : job->file.text.data();
}

EMSCRIPTEN_KEEPALIVE int truba_order_file_size(const OrderJob *job)
{
    return job == nullptr ? 0 : static_cast<int>(job->file.text.size());
}

EMSCRIPTEN_KEEPALIVE void truba_order_free(OrderJob *job)
{
    delete job;
}

// An order file as the user chose or dropped it, in any encoding and
// separator truba-calc reads; the page takes its lines with
// truba_order_read_next and frees it with truba_order_read_free.
EMSCRIPTEN_KEEPALIVE OrderFileJob *truba_order_read_begin(const char *bytes, int size)
{
    return new (std::nothrow)
        OrderFileJob(bytes != nullptr && size > 0 ? std::string(bytes, static_cast<std::size_t>(size)) : std::string());
}

// Up to `most` more lines of the file: each line's number and input cells;
// the lines that cannot be kept whole with their messages; done at the end.
// A file with no order's header fails on the first call.
EMSCRIPTEN_KEEPALIVE char *truba_order_read_next(OrderFileJob *job, int most)
{
    if (job == nullptr)
        return Handover(Failure("no order file"));
    if (!job->headerRead) {
        if (!job->reader.ReadHeader())
            return Handover(Failure(std::string(kNoColumns)));
        job->headerRead = true;
    }
    JsonWriter json;
    json.BeginObject();
    json.Key("ok").Bool(true);
    // A line with a cell past the limits cannot be kept whole: it is named
    // with its message instead of being added cut.
    std::vector<std::pair<long long, std::string>> dropped;
    json.Key("lines").BeginArray();
    OrderRecord record;
    bool more = true;
    for (int count = 0; count < most && (more = job->reader.Next(record)); ++count) {
        if (record.overLimit != Limit::None) {
            dropped.emplace_back(record.lineNumber, DroppedMessage(record));
            continue;
        }
        json.BeginObject();
        json.Key("number").Int(static_cast<int>(record.lineNumber));
        json.Key("cells").BeginArray();
        const LineView line = record.View();
        for (std::size_t column = 0; column < kInputColumnCount; ++column)
            json.String(line.Of(static_cast<Column>(column)));
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("skipped").BeginArray();
    for (const auto &[number, message] : dropped) {
        json.BeginObject();
        json.Key("number").Int(static_cast<int>(number));
        json.Key("message").String(message);
        json.EndObject();
    }
    json.EndArray();
    json.Key("done").Bool(!more);
    json.EndObject();
    return Handover(json.Text());
}

EMSCRIPTEN_KEEPALIVE void truba_order_read_free(OrderFileJob *job)
{
    delete job;
}

// Mass to length for the pipe in the calculator: texts are the decimal
// symbol, the input cells of one line with its mass, and the mass's unit
// ("kg" or "t").
EMSCRIPTEN_KEEPALIVE char *truba_mass_to_length(const int *words)
{
    const std::vector<std::string> texts = ReadTexts(words);
    if (texts.size() != 2 + kInputColumnCount)
        return Handover(Failure("mass to length takes one line and a unit"));
    const OrderLine line = LineOf(texts, 1);
    const MassUnit unit = texts.back() == "t" ? MassUnit::Tonnes : MassUnit::Kilograms;
    LineResult result;
    if (line.mass.empty())
        // A line without a mass would be computed forward: here it is a mass not typed.
        result.Fail(Column::Mass, std::string(kMassSyntax));
    else
        result = ComputeLine(line, unit);
    JsonWriter json;
    json.BeginObject();
    WriteResult(json, result, texts[0]);
    json.EndObject();
    return Handover(json.Text());
}

}  // extern "C"
