/*
 * Turns the command's arguments into an Options value or one usage error, and fills the help text
 * from the tables. ParseOptions walks the arguments once, splits each option into a name and
 * perhaps a value, and stops at the first error. TakesValue tells whether a name needs a value
 * before SetValue stores it, so the two must accept the same names. File names are gathered on the
 * way and checked against the line's options only at the end, so both may come in any order.
 */
#include "cli/options.h"

#include <array>
#include <utility>

#include "engine/materials.h"
#include "orders/command_texts.h"
#include "ui/type_layouts.h"

namespace truba::cli {

namespace {

// An option that takes a value: where it goes.
struct ValueOption {
    char shortName;
    std::string_view longName;
    orders::Column column;  // Count: not a line's cell
};

// No short name: '\0'.
constexpr std::array<ValueOption, 12> kLineOptions = {{
    {'t', "type", orders::Column::Type},
    {'m', "material", orders::Column::Material},
    {'a', "size-a", orders::Column::A},
    {'b', "size-b", orders::Column::B},
    {'s', "wall", orders::Column::Wall},
    {'l', "length", orders::Column::Length},
    {'n', "pieces", orders::Column::Pieces},
    {'M', "mass", orders::Column::Mass},
    {'\0', "price-per-tonne", orders::Column::PricePerTonne},
    {'\0', "price-per-metre", orders::Column::PricePerMetre},
    {'\0', "price-per-piece", orders::Column::PricePerPiece},
    {'\0', "vat", orders::Column::Vat},
}};

std::string Error(std::string_view text)
{
    return std::string(text) + "; see truba-calc --help";
}

// Sets an option that takes a value; "" when it went well, else the error.
std::string SetValue(Options &options, std::string_view name, std::string_view value)
{
    // A one-letter name matches whichever dashes it came with, so --t 2 works like -t 2.
    for (const ValueOption &option : kLineOptions)
        if (name == option.longName || (name.size() == 1 && name[0] == option.shortName)) {
            // Even an empty value switches to a line given by options. A repeated option
            // overwrites the earlier value.
            options.oneLine = true;
            options.line.Of(option.column) = std::string(value);
            return "";
        }
    if (name == "o" || name == "output") {
        options.output = std::string(value);
        return "";
    }
    if (name == "format") {
        if (value == "csv")
            options.form = Form::Csv;
        else if (value == "table")
            options.form = Form::Table;
        else
            return Error("--format takes csv or table, not \"" + std::string(value) + "\"");
        return "";
    }
    if (name == "separator") {
        // The whole value is compared, so value[0] below is all of it; a longer text such as ";;"
        // is refused.
        if (value == ";" || value == ",")
            options.write.separator = value[0];
        else if (value == "tab")
            options.write.separator = '\t';
        else
            return Error("--separator takes ';', ',' or tab, not \"" + std::string(value) + "\"");
        return "";
    }
    if (name == "encoding") {
        if (value == "utf-8" || value == "UTF-8")
            options.write.encoding = orders::Encoding::Utf8;
        else if (value == "windows-1251" || value == "cp1251")
            options.write.encoding = orders::Encoding::Windows1251;
        else
            return Error("--encoding takes utf-8 or windows-1251, not \"" + std::string(value) + "\"");
        return "";
    }
    // Not empty, so a caller would take it for an error. ParseOptions asks TakesValue first and
    // doesn't get here.
    return "-";  // not an option with a value
}

// Repeats SetValue's names without storing anything, so that an unknown option is told from one
// whose value is missing. A name added to SetValue alone would be refused as unknown; one added
// here alone would end in the bare error "-".
bool TakesValue(std::string_view name)
{
    for (const ValueOption &option : kLineOptions)
        if (name == option.longName || (name.size() == 1 && name[0] == option.shortName))
            return true;
    return name == "o" || name == "output" || name == "format" || name == "separator" || name == "encoding";
}

// A name for messages, as the user would have typed it.
std::string Shown(std::string_view name)
{
    return (name.size() == 1 ? "-" : "--") + std::string(name);
}

}  // namespace

ParsedOptions ParseOptions(const std::vector<std::string_view> &arguments)
{
    Options options;
    std::vector<std::string_view> files;
    bool onlyFiles = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        // A lone - and an empty argument count as files, and after -- everything does, so a file
        // named -x.csv can be given.
        if (onlyFiles || argument == "-" || argument.empty() || argument[0] != '-') {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            onlyFiles = true;
            continue;
        }
        std::string_view name;
        // No value differs from an empty one: --type= sets an empty text and leaves the next
        // argument alone.
        std::optional<std::string_view> value;
        if (argument.substr(0, 2) == "--") {
            name = argument.substr(2);
            // Only the first = splits: --output=a=b.csv gives the name output and the value
            // a=b.csv.
            if (const std::size_t equals = name.find('='); equals != std::string_view::npos) {
                value = name.substr(equals + 1);
                name = name.substr(0, equals);
            }
        } else {
            // One letter is the name and the rest its value, so -t2 and -t 2 both give t and 2.
            name = argument.substr(1, 1);
            if (argument.size() > 2)
                value = argument.substr(2);
        }
        // Help and version don't end the walk: an error in a later argument is still returned
        // instead of the options.
        if (name == "h" || name == "help") {
            options.help = true;
            continue;
        }
        if (name == "V" || name == "version") {
            options.version = true;
            continue;
        }
        if (name == "nodes") {
            options.nodes = true;
            continue;
        }
        if (name == "decimal-point") {
            options.write.decimalSeparator = ".";
            continue;
        }
        if (!TakesValue(name))
            return {std::nullopt, Error("unknown option " + Shown(name))};
        if (!value) {
            if (i + 1 == arguments.size())
                return {std::nullopt, Error(Shown(name) + " needs a value")};
            // Taken as it is, even with a leading dash: -o -t names the output file -t. Moving i
            // on keeps the value from being read again as an argument.
            value = arguments[++i];
        }
        if (std::string error = SetValue(options, name, *value); !error.empty())
            return {std::nullopt, error};
    }
    if (files.size() > 1)
        return {std::nullopt, Error("one order file at a time")};
    if (!files.empty()) {
        if (options.oneLine)
            return {std::nullopt, Error("either an order file or a line's options, not both")};
        options.input = std::string(files[0]);
    }
    // Filled in after the walk, when it is known what was left out: --length 6 alone becomes type
    // 1, material 1, length 6.
    if (options.oneLine) {
        // The window opens on a round pipe of carbon steel.
        if (options.line.type.empty())
            options.line.type = "1";
        if (options.line.material.empty())
            options.line.material = "1";
    }
    return {options, ""};
}

std::string HelpText(orders::Language language)
{
    std::string types;
    for (const ui::TypeLayout &layout : ui::kTypeLayouts)
        types += (types.empty() ? "" : ", ") + std::string(layout.listRow);
    // The braces are part of each name, so {material} isn't found inside {materialCount}.
    const std::pair<std::string_view, std::string> facts[] = {
        {"{types}", types},
        {"{typeCount}", std::to_string(engine::kPipeTypeCount)},
        {"{materialCount}", std::to_string(engine::kMaterialCount)},
        {"{material}", std::string(engine::kMaterials[0].name)},
    };
    std::string help(orders::TextOf(orders::CommandText::Help, language));
    // The search resumes after the inserted value, so a value that contained its own name wouldn't
    // be replaced again without end.
    for (const auto &[name, value] : facts)
        for (std::size_t at = help.find(name); at != std::string::npos; at = help.find(name, at + value.size()))
            help.replace(at, name.size(), value);
    return help;
}

}  // namespace truba::cli
