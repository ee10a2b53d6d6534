// The core as the web page calls it: a few C functions over UTF-8 texts.
// Every text handed back is a JSON document in memory from malloc, which the
// page frees; so nothing here keeps state between calls.

#include <string>

#include <emscripten/emscripten.h>

#include "engine/calculation.h"
#include "ui/lockout.h"
#include "ui/type_layouts.h"
#include "web/handover.h"
#include "web/json_writer.h"

namespace truba::web {

namespace {

using engine::CalcFailure;
using engine::CalcOutcome;
using engine::CalcRequest;

// A text as the page lays it out in the module's memory: UTF-8 with its
// length, as a pasted U+0000 must not end it early.
struct WebText {
    const char *bytes;
    int size;
};

std::string Text(const WebText &text)
{
    return text.bytes != nullptr && text.size > 0 ? std::string(text.bytes, static_cast<std::size_t>(text.size))
                                                  : std::string();
}

// The Calculate request as the page writes it: twelve 32-bit words.
// type: the row of the type list; material: the row of the material list.
struct WebCalcRequest {
    int type;
    int material;
    WebText a, b, wall, length, separator;
};
static_assert(sizeof(WebCalcRequest) == 12 * 4, "page.js writes the request as twelve 32-bit words");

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

}  // namespace

}  // namespace truba::web

// The exported functions are C's, outside any namespace.
using namespace truba::engine;
using namespace truba::ui;
using namespace truba::web;

extern "C" {

// The outcome with the rewritten field texts, which the page shows whatever
// the outcome.
EMSCRIPTEN_KEEPALIVE char *truba_calculate(const WebCalcRequest *page)
{
    CalcRequest request;
    request.type = PipeTypeOfRow(page->type);
    request.materialIndex = page->material;
    request.a = Text(page->a);
    request.b = Text(page->b);
    request.wall = Text(page->wall);
    request.length = Text(page->length);
    request.decimalSeparator = Text(page->separator);
    const CalcOutcome outcome = Calculate(request);

    JsonWriter json;
    json.BeginObject();
    json.Key("fields").BeginObject();
    for (const InputField field : kTypedFields)
        json.Key(InputFieldName(field)).String(outcome.fields.Of(field));
    json.EndObject();
    json.Key("failure").String(FailureName(outcome.failure));
    json.Key("field").String(InputFieldName(outcome.field));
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
