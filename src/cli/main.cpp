// truba-calc: an order of pipes computed from a file, standard input or one
// line of options; every figure from the same core as the window.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

#include "cli/options.h"
#include "cli/table.h"
#include "engine/mass_text.h"
#include "engine/node_table.h"
#include "engine/pipe_mass.h"
#include "number/number_text.h"
#include "orders/order_file.h"
#include "orders/stream_bytes.h"

namespace {

using namespace truba;

bool StdoutIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(STDOUT_FILENO) != 0;
#endif
}

std::vector<std::string> TableTitles()
{
    return {"Строка", "Тип", "Материал", "A, мм", "B, мм", "Стенка", "Длина, м", "Штук", "Масса, кг", "1 м, кг",
        "1 шт., кг", "Строка, кг", "Метров", "Целых шт.", "Ост., м", "Ост., кг", "Правило или ошибка"};
}

// Where the computed order goes: the order file or a table.
class Sink {
public:
    Sink(std::ostream &out, bool table, orders::WriteOptions options)
        : out_(out)
        , table_(table)
        , bytes_(out)
        , writer_(bytes_, std::move(options))
    {
    }

    void Header(const std::vector<std::string> &inputHeader)
    {
        if (table_)
            grid_.emplace(out_, TableTitles(), std::vector<std::size_t>{6, 13, 18, 5, 5, 6, 8, 4, 9, 7, 9, 10, 6});
        else
            writer_.Header(inputHeader);
    }

    void Line(long long number, const orders::OrderRecord &record, const orders::LineResult &result)
    {
        if (!table_) {
            writer_.Line(record.cells, result);
            return;
        }
        const orders::OrderLine &l = record.line;
        grid_->Row({std::to_string(number), l.type, l.material, l.a, l.b, l.wall, l.length, l.pieces, l.mass,
            result.massPerMetre, result.pieceMass, result.lineMass, result.metres, result.wholePieces,
            result.remainderMetres, result.remainderMass, result.ok ? result.rule : result.message});
    }

    void Totals(const orders::Totals &totals)
    {
        if (!table_) {
            writer_.TotalLines(totals);
            return;
        }
        const std::string &separator = writer_.Options().decimalSeparator;
        grid_->Rule();
        out_ << "Итого: " << totals.KgText(separator) << " кг, " << totals.TonnesText(separator) << " т; строк "
             << totals.computed << ", с ошибкой " << totals.failed << '\n';
    }

private:
    std::ostream &out_;
    bool table_;
    orders::StreamSink bytes_;
    orders::OrderWriter writer_;
    std::optional<cli::Table> grid_;
};

int RunOrder(std::istream &in, const std::string &source, Sink &sink, const orders::WriteOptions &options)
{
    orders::StreamSource bytes(in);
    orders::OrderReader reader(bytes);
    if (!reader.ReadHeader()) {
        std::fprintf(stderr, "truba-calc: %s: %s\n", cli::Printable(source).c_str(), orders::kNoColumns.data());
        return 1;
    }
    sink.Header(reader.Header());
    orders::Totals totals;
    orders::OrderRecord record;
    while (reader.Next(record)) {
        orders::LineResult result;
        if (record.overLimit != orders::Limit::None) {
            result.message = std::string(orders::LimitMessage(record.overLimit));
        } else {
            result = orders::ComputeLine(record.line, options.decimalSeparator);
        }
        totals.Add(result);
        if (!result.ok)
            std::fprintf(stderr, "truba-calc: %s:%lld: %s\n", cli::Printable(source).c_str(), record.lineNumber,
                cli::Printable(result.message).c_str());
        sink.Line(record.lineNumber, record, result);
    }
    sink.Totals(totals);
    return totals.failed == 0 ? 0 : 1;
}

int RunOneLine(const orders::OrderLine &line, Sink &sink, const orders::WriteOptions &options)
{
    orders::OrderRecord record;
    record.line = line;
    for (std::size_t column = 0; column < orders::kInputColumnCount; ++column)
        record.cells.push_back(line.Of(static_cast<orders::Column>(column)));
    sink.Header(orders::InputHeader());
    const orders::LineResult result = orders::ComputeLine(line, options.decimalSeparator);
    orders::Totals totals;
    totals.Add(result);
    if (!result.ok)
        std::fprintf(stderr, "truba-calc: %s\n", result.message.c_str());
    sink.Line(1, record, result);
    sink.Totals(totals);
    return result.ok ? 0 : 1;
}

// The standard sizes beside the formula, so the tables can be checked against
// the standards and the formula against the tables.
int RunNodes(std::ostream &out, bool table, const orders::WriteOptions &options)
{
    const std::string &point = options.decimalSeparator;
    const std::vector<std::string> titles = {
        "ГОСТ", "A, мм", "B, мм", "Стенка, мм", "По ГОСТ, кг/м", "По формуле, кг/м", "Разница, %"};
    std::optional<cli::Table> grid;
    if (table) {
        grid.emplace(out, titles, std::vector<std::size_t>{12, 5, 5, 10});
    } else {
        std::string row;
        if (options.encoding != orders::Encoding::Windows1251)
            out << "\xEF\xBB\xBF";
        for (std::size_t i = 0; i < titles.size(); ++i)
            row += (i > 0 ? std::string(1, options.separator) : "") + orders::CsvField(titles[i], options.separator);
        out << (options.encoding == orders::Encoding::Windows1251 ? orders::ToWindows1251(row) : row) << "\r\n";
    }
    for (std::size_t i = 0; i < engine::kNodes.size(); ++i) {
        const engine::Node &node = engine::kNodes[i];
        const number::Extended formula = engine::FormulaProfileMass(node.a, node.b, node.s);
        const number::Extended percent = (formula - node.mass) / node.mass * number::Extended(100);
        const std::vector<std::string> cells = {
            std::string(static_cast<int>(i) < engine::kRectangularNodeCount ? orders::kRuleRectangularNode
                                                                            : orders::kRuleSquareNode),
            number::WriteNumber(node.a, 6, 0, point), number::WriteNumber(node.b, 6, 0, point),
            number::WriteNumber(node.s, 6, 1, point), engine::FormatMassPerMetre(node.mass, point),
            number::WriteNumber(formula, 15, 3, point), number::WriteNumber(percent, 15, 2, point)};
        if (grid) {
            grid->Row(cells);
        } else {
            std::string row;
            for (std::size_t k = 0; k < cells.size(); ++k)
                row += (k > 0 ? std::string(1, options.separator) : "") + orders::CsvField(cells[k], options.separator);
            out << (options.encoding == orders::Encoding::Windows1251 ? orders::ToWindows1251(row) : row) << "\r\n";
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char *argv[])
{
#ifdef _WIN32
    // Bytes in and out as they are; a table in UTF-8 on the console.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    SetConsoleOutputCP(CP_UTF8);
#endif
    std::vector<std::string_view> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const cli::ParsedOptions parsed = cli::ParseOptions(arguments);
    if (!parsed.options) {
        std::fprintf(stderr, "truba-calc: %s\n", cli::Printable(parsed.error).c_str());
        return 2;
    }
    const cli::Options &options = *parsed.options;
    if (options.help) {
        std::fputs(cli::HelpText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("truba-calc %s\n", TRUBA_VERSION);
        return 0;
    }

    std::ofstream file;
    if (!options.output.empty()) {
        file.open(options.output, std::ios::binary);
        if (!file) {
            std::fprintf(stderr, "truba-calc: cannot write %s\n", cli::Printable(options.output).c_str());
            return 2;
        }
    }
    std::ostream &out = options.output.empty() ? std::cout : file;
    const bool table = options.form == cli::Form::Table ||
        (options.form == cli::Form::Automatic && options.output.empty() && StdoutIsTerminal());

    int status = 0;
    if (options.nodes) {
        status = RunNodes(out, table, options.write);
    } else {
        Sink sink(out, table, options.write);
        if (options.oneLine) {
            status = RunOneLine(options.line, sink, options.write);
        } else if (options.input.empty() || options.input == "-") {
            std::ios::sync_with_stdio(false);
            status = RunOrder(std::cin, "-", sink, options.write);
        } else {
            std::ifstream in(options.input, std::ios::binary);
            if (!in) {
                std::fprintf(stderr, "truba-calc: cannot read %s\n", cli::Printable(options.input).c_str());
                return 2;
            }
            status = RunOrder(in, options.input, sink, options.write);
        }
    }
    out.flush();
    if (!out) {
        std::fprintf(stderr, "truba-calc: writing the output failed\n");
        return 2;
    }
    return status;
}
