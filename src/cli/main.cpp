// truba-calc: an order of pipes computed from a file, standard input or one
// line of options; every figure from the same core as the window.
#include <cstdio>
#include <optional>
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

#include "cli/input_file.h"
#include "cli/language.h"
#include "cli/options.h"
#include "cli/order_table.h"
#include "cli/output_file.h"
#include "cli/system_text.h"
#include "cli/table.h"
#include "engine/mass_text.h"
#include "engine/node_table.h"
#include "engine/pipe_mass.h"
#include "number/number_text.h"
#include "orders/command_texts.h"
#include "orders/order_columns.h"
#include "orders/order_file.h"

namespace {

using namespace truba;

// Exit statuses.
constexpr int kAllComputed = 0;
constexpr int kLineFailed = 1;
constexpr int kNotDone = 2;  // a usage error, or a file not read or not written

constexpr int kStandardOutput = 1;

bool StdoutIsTerminal()
{
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(STDOUT_FILENO) != 0;
#endif
}

void Complain(const std::string &message)
{
    std::fprintf(stderr, "truba-calc: %s\n", cli::Printable(message).c_str());
}

// Where the computed order goes: the order file or a table.
class Sink {
public:
    Sink(cli::OutputFile &out, bool table, bool terminal, orders::WriteOptions options, orders::Language language)
        : out_(out)
        , table_(table)
        , terminal_(terminal)
        , language_(language)
        , writer_(out, std::move(options))
    {
    }

    void Header(const std::vector<std::string> &inputHeader, cli::OrderColumns columns)
    {
        if (table_)
            grid_.emplace(out_, columns, language_, writer_.Options().decimalSeparator);
        else
            writer_.Header(inputHeader);
    }

    // The line is asked for only by the table: the file writes the cells.
    template <typename LineOf>
    void Line(long long number, const std::vector<std::string> &cells, LineOf line, const orders::LineResult &result)
    {
        if (!table_) {
            writer_.Line(cells, result);
            return;
        }
        grid_->Line(number, line(), result);
        // A row on the terminal before the next line's message on standard error.
        if (terminal_)
            out_.Flush();
    }

    void Totals(const orders::Totals &totals)
    {
        if (table_)
            grid_->Totals(totals);
        else
            writer_.TotalLines(totals);
    }

private:
    cli::OutputFile &out_;
    bool table_;
    bool terminal_;
    orders::Language language_;
    orders::OrderWriter writer_;
    std::optional<cli::OrderTable> grid_;
};

// The order's status; nullopt when there was no order to write (told on
// standard error).
std::optional<int> RunOrder(cli::InputFile &in, const cli::OutputFile &out, Sink &sink)
{
    orders::OrderReader reader(in);
    if (!reader.ReadHeader()) {
        if (!in.Failed())
            Complain(in.Name() + ": " + std::string(orders::kNoColumns));
        return std::nullopt;
    }
    sink.Header(reader.Header(), cli::ColumnsOfHeader(reader.Header()));
    orders::Totals totals;
    orders::OrderRecord record;
    // A failed write (a closed pipe, a full disk) stops the order at once.
    while (!out.Failed() && reader.Next(record)) {
        orders::LineResult result = orders::ComputeRecord(record);
        totals.Add(result);
        if (!result.Ok())
            Complain(in.Name() + ":" + std::to_string(record.lineNumber) + ": " + orders::MessageOf(result));
        sink.Line(
            record.lineNumber, record.cells, [&record] { return record.Line(); }, result);
    }
    if (in.Failed() || out.Failed())
        return std::nullopt;
    sink.Totals(totals);
    return totals.failed == 0 ? kAllComputed : kLineFailed;
}

int RunOneLine(const orders::OrderLine &line, Sink &sink)
{
    const cli::OrderColumns columns = cli::ColumnsOfOptions(line);
    std::vector<std::string> cells;
    for (const orders::ColumnRow &row : orders::kColumns)
        if (orders::IsInput(row.column) && (columns.prices || !row.priced))
            cells.push_back(line.*row.cell);
    sink.Header(orders::InputHeader(columns.prices), columns);
    orders::LineResult result = orders::ComputeLine(line);
    orders::Totals totals;
    totals.Add(result);
    if (!result.Ok())
        Complain(orders::MessageOf(result));
    sink.Line(
        1, cells, [&line] { return cli::NamedLine(line); }, result);
    sink.Totals(totals);
    return result.Ok() ? kAllComputed : kLineFailed;
}

std::string CsvRow(const std::vector<std::string> &cells, const orders::WriteOptions &options)
{
    std::string row;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0)
            row += options.separator;
        row += orders::CsvField(cells[i], options.separator);
    }
    return (options.encoding == orders::Encoding::Windows1251 ? orders::ToWindows1251(row) : row) + "\r\n";
}

// The standard sizes beside the formula, so the tables can be checked against
// the standards and the formula against the tables. The file's header is
// Russian whatever the language, as an order file's is.
void RunNodes(orders::ByteSink &out, bool table, const orders::WriteOptions &options, orders::Language language)
{
    using orders::CommandText;
    const std::string &point = options.decimalSeparator;
    const CommandText headings[] = {CommandText::NodeStandard, CommandText::NodeA, CommandText::NodeB,
        CommandText::NodeWall, CommandText::NodeTableMass, CommandText::NodeFormulaMass, CommandText::NodeDifference};
    std::optional<cli::Table> grid;
    if (table) {
        std::vector<cli::TableColumn> columns;
        for (std::size_t i = 0; i < std::size(headings); ++i)
            columns.push_back({std::string(orders::TextOf(headings[i], language)), "", i == 0 ? 12u : 5u,
                i == 0 ? cli::Align::Left : cli::Align::Right});
        grid.emplace(out, columns);
    } else {
        std::vector<std::string> titles;
        for (const CommandText heading : headings)
            titles.emplace_back(orders::TextOf(heading, orders::Language::Russian));
        if (options.encoding != orders::Encoding::Windows1251)
            out.Write("\xEF\xBB\xBF");
        out.Write(CsvRow(titles, options));
    }
    for (const engine::Node &node : engine::kNodes) {
        const number::Extended formula = engine::FormulaProfileMass(node.a, node.b, node.s);
        const number::Extended percent = (formula - node.mass) / node.mass * number::Extended(100);
        const std::vector<std::string> cells = {std::string(orders::StandardName(node)),
            number::WriteNumber(node.a, 6, 0, point), number::WriteNumber(node.b, 6, 0, point),
            number::WriteNumber(node.s, 6, 1, point), engine::FormatMassPerMetre(node.mass, point),
            number::WriteNumber(formula, 15, 3, point), number::WriteNumber(percent, 15, 2, point)};
        if (grid)
            grid->Row(cells);
        else
            out.Write(CsvRow(cells, options));
    }
}

// --help and --version: standard output, checked as any output is.
int WriteText(const std::string &text)
{
    cli::OutputFile out("");
    out.Write(text);
    if (!out.Commit()) {
        Complain(out.Error());
        return kNotDone;
    }
    return kAllComputed;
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
    const std::vector<std::string> utf8Arguments = cli::Utf8Arguments(argc, argv);
    const std::vector<std::string_view> arguments(utf8Arguments.begin(), utf8Arguments.end());
    const cli::ParsedOptions parsed = cli::ParseOptions(arguments);
    if (!parsed.options) {
        Complain(parsed.error);
        return kNotDone;
    }
    const cli::Options &options = *parsed.options;
    const orders::Language language = cli::UserLanguage();
    if (options.help)
        return WriteText(cli::HelpText(language));
    if (options.version)
        return WriteText(std::string("truba-calc ") + TRUBA_VERSION + "\n");

    // The input first: a name mistyped never touches the output. The output
    // may be the input itself: it is read to the end before its file is
    // replaced.
    cli::InputFile in(options.input);
    const bool readsOrder = !options.nodes && !options.oneLine;
    if (readsOrder && !in.Open()) {
        Complain(in.Error());
        return kNotDone;
    }
    if (readsOrder && options.output.empty() && in.IsFileOf(kStandardOutput)) {
        const std::string file = in.Name() == "-" ? "FILE" : in.Name();
        Complain("cannot write standard output: it is the order being read; -o " + file + " computes it in place");
        return kNotDone;
    }
    cli::OutputFile out(options.output);
    if (!out.Open()) {
        Complain(out.Error());
        return kNotDone;
    }
    const bool terminal = options.output.empty() && StdoutIsTerminal();
    const bool table = options.form == cli::Form::Table || (options.form == cli::Form::Automatic && terminal);

    std::optional<int> status = kAllComputed;
    if (options.nodes) {
        RunNodes(out, table, options.write, language);
    } else {
        Sink sink(out, table, terminal, options.write, language);
        if (options.oneLine)
            status = RunOneLine(options.line, sink);
        else
            status = RunOrder(in, out, sink);
    }
    in.Close();
    if (in.Failed()) {
        Complain(in.Error());
        return kNotDone;
    }
    if (!status && !out.Failed())
        return kLineFailed;  // no order columns: told, and nothing written
    if (!out.Commit()) {
        Complain(out.Error());
        return kNotDone;
    }
    return *status;
}
