// Prints, as one JSON document, everything the page shows before the first
// calculation: the controls' captions, hints and names, the other texts, the
// type layouts, the material names, which results each edit makes stale and
// which fields a type change empties, the notice and the About text. The
// site's build runs it under Node and writes the answer into index.html, so
// the calculator shows before the module arrives.

#include <cstdio>
#include <string>
#include <utility>

#include "engine/materials.h"
#include "orders/order_columns.h"
#include "orders/order_view_texts.h"
#include "ui/about_text.h"
#include "ui/lockout.h"
#include "ui/result_clearing.h"
#include "ui/type_layouts.h"
#include "ui/window_texts.h"
#include "web/json_writer.h"

namespace truba::web {

namespace {

using engine::kMaterials;
using engine::Material;
using namespace ui;

std::string PageDataJson()
{
    JsonWriter json;
    json.BeginObject();
    json.Key("controls").BeginObject();
    for (const ControlText &control : kControlTexts) {
        json.Key(ControlId(control.control)).BeginObject();
        const std::pair<const char *, const char *> texts[] = {
            {"caption", control.caption}, {"hint", control.hint}, {"name", control.name}};
        for (const auto &[key, text] : texts)
            if (text != nullptr)
                json.Key(key).String(text);
        json.EndObject();
    }
    json.EndObject();

    // The texts that belong to no control of the window.
    json.Key("texts").BeginObject();
    const std::pair<const char *, const char *> texts[] = {
        {"title", kMainTitle},
        {"initialLedHint", kInitialLedHint},
        {"aboutTitle", kAboutTitle},
        {"aboutName", kAboutTextName},
        {"errorTitle", kErrorBoxTitle},
        {"friday13", kFriday13Notice},
    };
    for (const auto &[key, text] : texts)
        json.Key(key).String(text);
    json.EndObject();

    json.Key("layouts").BeginArray();
    for (const TypeLayout &layout : kTypeLayouts) {
        json.BeginObject();
        json.Key("row").String(layout.listRow);
        json.Key("sizeCaption").String(layout.sizeCaption);
        json.Key("showsSideB").Bool(layout.showsSideB);
        json.Key("ledLeft").Int(layout.ledLeft);
        json.Key("ledHint").String(layout.ledHint);
        json.EndObject();
    }
    json.EndArray();

    json.Key("scheme").BeginObject();
    json.Key("width").Int(kSchemeWidth);
    json.Key("height").Int(kSchemeHeight);
    json.EndObject();

    json.Key("led").BeginObject();
    json.Key("width").Int(kLedWidth);
    json.Key("height").Int(kLedHeight);
    json.Key("gapBelowScheme").Int(kLedGapBelowScheme);
    json.EndObject();

    // The typed fields in the order Calculate reads them.
    json.Key("typedFields").BeginArray();
    for (const engine::InputField field : engine::kTypedFields)
        json.String(engine::InputFieldName(field));
    json.EndArray();

    json.Key("materials").BeginArray();
    for (const Material &material : kMaterials)
        json.String(material.name);
    json.EndArray();

    json.Key("staleAfterEdit").BeginObject();
    for (const InputResults &row : kResultsStaleAfterEdit) {
        json.Key(InputFieldName(row.input)).BeginObject();
        json.Key("massPerMetre").Bool(row.stale.massPerMetre);
        json.Key("totalMass").Bool(row.stale.totalMass);
        json.EndObject();
    }
    json.EndObject();

    json.Key("emptiedByTypeChange").BeginObject();
    for (const TypeChangeField &row : kFieldsEmptiedByTypeChange)
        json.Key(InputFieldName(row.field)).Bool(row.emptied);
    json.EndObject();
    // An order line's input cells by their keys, in the order file's column
    // order: the order in which the core takes a line's cells and gives them.
    json.Key("orderColumns").BeginArray();
    for (const orders::ColumnRow &row : orders::kColumns)
        if (orders::IsInput(row.column))
            json.String(row.key);
    json.EndArray();

    // The order list's texts in each language, by their keys.
    json.Key("orderTexts").BeginObject();
    const std::pair<const char *, orders::Language> languages[] = {
        {"ru", orders::Language::Russian}, {"en", orders::Language::English}};
    for (const auto &[code, language] : languages) {
        json.Key(code).BeginObject();
        for (const orders::ViewTextRow &row : orders::kViewTexts)
            json.Key(row.key).String(orders::TextOf(row.text, language));
        json.EndObject();
    }
    json.EndObject();

    json.Key("about").String(AboutText());
    json.EndObject();
    return json.Text();
}

}  // namespace

}  // namespace truba::web

int main()
{
    const std::string json = truba::web::PageDataJson();
    return std::fwrite(json.data(), 1, json.size(), stdout) == json.size() ? 0 : 1;
}
