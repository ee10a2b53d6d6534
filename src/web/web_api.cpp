// The core as the web page calls it: a few C functions over UTF-8 texts.
// Every text handed back is a JSON document in memory from malloc, which the
// page frees; so nothing here keeps state between calls.

#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include <emscripten/emscripten.h>

#include "core/about_text.h"
#include "core/calculation.h"
#include "core/lockout.h"
#include "core/materials.h"
#include "core/number_text.h"
#include "core/result_clearing.h"
#include "core/type_layouts.h"
#include "core/window_texts.h"
#include "web/json_writer.h"

namespace {

char *Handover(const std::string &text)
{
    char *copy = static_cast<char *>(std::malloc(text.size() + 1));
    if (copy != nullptr)
        std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

// Field texts come with their length: a pasted U+0000 must not end them early.
std::string_view Text(const char *bytes, int size)
{
    return bytes != nullptr && size > 0 ? std::string_view(bytes, static_cast<std::size_t>(size)) : std::string_view();
}

const char *FieldName(InputField field)
{
    switch (field) {
    case InputField::Type:
        return "type";
    case InputField::A:
        return "a";
    case InputField::B:
        return "b";
    case InputField::Wall:
        return "wall";
    case InputField::Length:
        return "length";
    case InputField::None:
        break;
    }
    return "";
}

const char *FailureName(CalcFailure failure)
{
    switch (failure) {
    case CalcFailure::InputError:
        return "input";
    case CalcFailure::Overflow:
    case CalcFailure::InvalidOperation:
        return "general";
    case CalcFailure::None:
        break;
    }
    return "";
}

const char *EditedInputName(EditedInput input)
{
    switch (input) {
    case EditedInput::Material:
        return "material";
    case EditedInput::SizeA:
        return "a";
    case EditedInput::SideB:
        return "b";
    case EditedInput::Wall:
        return "wall";
    case EditedInput::Length:
        return "length";
    }
    return "";
}

}  // namespace

extern "C" {

// Everything the page shows before the first calculation: captions, hints,
// the type layouts, the material names, which results each edit makes stale,
// the notice and the About text.
EMSCRIPTEN_KEEPALIVE char *truba_page_data()
{
    JsonWriter json;
    json.BeginObject();
    json.Key("texts").BeginObject();
    const std::pair<const char *, const char *> texts[] = {
        {"title", kMainTitle},
        {"please", kPleaseCaption},
        {"type", kTypeCaption},
        {"material", kMaterialCaption},
        {"sideB", kSideBCaption},
        {"wall", kWallCaption},
        {"length", kLengthCaption},
        {"lengthHint", kLengthHint},
        {"calc", kCalcCaption},
        {"results", kResultsCaption},
        {"massPerMetre", kMassPerMetreCaption},
        {"totalMass", kTotalMassCaption},
        {"aboutHint", kAboutButtonHint},
        {"scheme", kSchemeCaption},
        {"schemeHint", kSchemeHint},
        {"schemeName", kSchemeName},
        {"ledName", kLedName},
        {"initialLedHint", kInitialLedHint},
        {"copyHint", kCopyHint},
        {"copyMassPerMetre", kCopyMassPerMetreName},
        {"copyTotalMass", kCopyTotalMassName},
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

    json.Key("materials").BeginArray();
    for (const Material &material : kMaterials)
        json.String(material.name);
    json.EndArray();

    json.Key("staleAfterEdit").BeginObject();
    for (const InputResults &row : kResultsStaleAfterEdit) {
        json.Key(EditedInputName(row.input)).BeginObject();
        json.Key("massPerMetre").Bool(row.stale.massPerMetre);
        json.Key("totalMass").Bool(row.stale.totalMass);
        json.EndObject();
    }
    json.EndObject();

    json.Key("about").String(AboutText());
    json.EndObject();
    return Handover(json.Text());
}

EMSCRIPTEN_KEEPALIVE char *truba_comma_to_point(const char *text, int size)
{
    JsonWriter json;
    json.String(CommaToPoint(Text(text, size)));
    return Handover(json.Text());
}

// type: the row of the type list; material: the row of the material list.
EMSCRIPTEN_KEEPALIVE char *truba_calculate(int type, int material, const char *a, int aSize, const char *b, int bSize,
    const char *wall, int wallSize, const char *length, int lengthSize, const char *separator, int separatorSize)
{
    CalcRequest request;
    request.type = PipeTypeOfRow(type);
    request.materialIndex = material;
    request.a = Text(a, aSize);
    request.b = Text(b, bSize);
    request.wall = Text(wall, wallSize);
    request.length = Text(length, lengthSize);
    request.decimalSeparator = Text(separator, separatorSize);
    const CalcOutcome outcome = Calculate(request);

    JsonWriter json;
    json.BeginObject();
    json.Key("failure").String(FailureName(outcome.failure));
    json.Key("field").String(FieldName(outcome.field));
    json.Key("message").String(outcome.message);
    json.Key("massPerMetre").String(outcome.massPerMetre);
    json.Key("totalMass").String(outcome.totalMass.value_or(""));
    json.EndObject();
    return Handover(json.Text());
}

// The row of the type whose drawing spans x on the scheme picture, or -1.
EMSCRIPTEN_KEEPALIVE int truba_type_at_scheme_x(int x)
{
    return RowOfPipeType(PipeTypeAtSchemeX(x));
}

EMSCRIPTEN_KEEPALIVE int truba_is_friday13(int year, int month, int day)
{
    return month >= 1 && day >= 1 && IsFriday13(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) ? 1 : 0;
}

}  // extern "C"
