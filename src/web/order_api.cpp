// The order list, its files and mass to length as the web page calls them.
// Texts come in as a list the page lays out in the module's memory; every
// answer is a JSON document in memory from malloc, which the page frees.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <emscripten/emscripten.h>

#include "orders/line_sentence.h"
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

// The name the page gives the field of a column: Calculate's names for the
// typed ones.
const char *FieldOf(Column column)
{
    switch (column) {
    case Column::Type:
        return "type";
    case Column::Material:
        return "material";
    case Column::A:
        return "a";
    case Column::B:
        return "b";
    case Column::Wall:
        return "wall";
    case Column::Length:
        return "length";
    case Column::Pieces:
        return "pieces";
    case Column::Mass:
        return "mass";
    default:
        break;
    }
    return "";
}

// A line's message without its column, which the page shows by its field.
std::string Detail(const LineResult &result)
{
    const std::string prefix = std::string(ColumnName(result.failedColumn)) + ": ";
    return result.message.compare(0, prefix.size(), prefix) == 0 ? result.message.substr(prefix.size())
                                                                 : result.message;
}

void WriteResult(JsonWriter &json, const LineResult &result)
{
    json.Key("ok").Bool(result.ok);
    json.Key("field").String(result.ok ? "" : FieldOf(result.failedColumn));
    json.Key("message").String(result.message);
    json.Key("detail").String(result.ok ? "" : Detail(result));
    const std::pair<const char *, const std::string *> texts[] = {
        {"massPerMetre", &result.massPerMetre},
        {"pieceMass", &result.pieceMass},
        {"lineMass", &result.lineMass},
        {"metres", &result.metres},
        {"wholePieces", &result.wholePieces},
        {"remainderMetres", &result.remainderMetres},
        {"remainderMass", &result.remainderMass},
        {"rule", &result.rule},
    };
    for (const auto &[key, text] : texts)
        json.Key(key).String(*text);
}

std::string Failure(const std::string &message)
{
    JsonWriter json;
    json.BeginObject().Key("ok").Bool(false).Key("message").String(message).EndObject();
    return json.Text();
}

}  // namespace

}  // namespace truba::web

// The exported functions are C's, outside any namespace.
using namespace truba::orders;
using namespace truba::web;

extern "C" {

// The order: texts are the results' decimal symbol, the language ("ru" or
// "en"), then the input cells of each line in the order file's column order.
// Gives each line's sentence and results, the totals, and the order file.
EMSCRIPTEN_KEEPALIVE char *truba_order(const int *words)
{
    const std::vector<std::string> texts = ReadTexts(words);
    if (texts.size() < 2 || (texts.size() - 2) % kInputColumnCount != 0)
        return Handover(Failure("the order's texts come in whole lines"));
    const std::string &separator = texts[0];
    const Language language = LanguageOf(texts[1]);
    const WriteOptions form = FileFormOf(language);

    StringSink file;
    OrderWriter writer(file, form);
    writer.Header(InputHeader());
    Totals totals;

    JsonWriter json;
    json.BeginObject();
    json.Key("lines").BeginArray();
    for (std::size_t first = 2; first < texts.size(); first += kInputColumnCount) {
        const OrderLine line = LineOf(texts, first);
        const LineResult result = ComputeLine(line, separator);
        totals.Add(result);
        const std::vector<std::string> cells(texts.begin() + static_cast<std::ptrdiff_t>(first),
            texts.begin() + static_cast<std::ptrdiff_t>(first + kInputColumnCount));
        writer.Line(cells, separator == form.decimalSeparator ? result : ComputeLine(line, form.decimalSeparator));
        json.BeginObject();
        json.Key("sentence").String(LineSentence(line, language, separator));
        WriteResult(json, result);
        json.EndObject();
    }
    json.EndArray();
    writer.TotalLines(totals);

    json.Key("totals").BeginObject();
    json.Key("kg").String(totals.KgText(separator));
    json.Key("t").String(totals.TonnesText(separator));
    json.Key("computed").Int(totals.computed);
    json.Key("failed").Int(totals.failed);
    json.EndObject();
    json.Key("file").String(file.text);
    json.Key("fileName").String(TextOf(ViewText::FileName, language));
    json.EndObject();
    return Handover(json.Text());
}

// An order file as the user chose or dropped it, in any encoding and
// separator truba-calc reads: each line's number and input cells.
EMSCRIPTEN_KEEPALIVE char *truba_order_read(const char *bytes, int size)
{
    MemorySource in(
        bytes != nullptr && size > 0 ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view());
    OrderReader reader(in);
    if (!reader.ReadHeader())
        return Handover(Failure(std::string(kNoColumns)));
    JsonWriter json;
    json.BeginObject();
    json.Key("ok").Bool(true);
    // A line with a cell past the limits cannot be kept whole: it is named
    // with its message instead of being added cut.
    std::vector<std::pair<long long, Limit>> overLimit;
    json.Key("lines").BeginArray();
    OrderRecord record;
    while (reader.Next(record)) {
        if (record.overLimit != Limit::None) {
            overLimit.emplace_back(record.lineNumber, record.overLimit);
            continue;
        }
        json.BeginObject();
        json.Key("number").Int(static_cast<int>(record.lineNumber));
        json.Key("cells").BeginArray();
        for (std::size_t column = 0; column < kInputColumnCount; ++column)
            json.String(record.line.Of(static_cast<Column>(column)));
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
    json.Key("skipped").BeginArray();
    for (const auto &[number, limit] : overLimit) {
        json.BeginObject();
        json.Key("number").Int(static_cast<int>(number));
        json.Key("message").String(LimitMessage(limit));
        json.EndObject();
    }
    json.EndArray();
    json.EndObject();
    return Handover(json.Text());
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
    if (line.mass.empty()) {
        // A line without a mass would be computed forward: here it is a mass not typed.
        result.failedColumn = Column::Mass;
        result.message = std::string(ColumnName(Column::Mass)) + ": " + std::string(kMassSyntax);
    } else {
        result = ComputeLine(line, texts[0], unit);
    }
    JsonWriter json;
    json.BeginObject();
    WriteResult(json, result);
    json.EndObject();
    return Handover(json.Text());
}

}  // extern "C"
