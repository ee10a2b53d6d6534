// Appended to emscripten's loader (--post-js): its minimal runtime keeps the
// C functions in its own scope, so the page reaches them through this, once
// the module is ready.
Module["functions"] = () => ({
  malloc: _malloc,
  free: _free,
  pageData: _truba_page_data,
  commaToPoint: _truba_comma_to_point,
  calculate: _truba_calculate,
  typeAtSchemeX: _truba_type_at_scheme_x,
  isFriday13: _truba_is_friday13,
});
