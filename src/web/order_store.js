// The order kept in the browser: its file, and beside it the first page as
// last shown, so that a stored order is on the page at the first paint and
// nothing moves when the core has read it.
"use strict";

/* exported buildOrderStore */

// context: the order section's (order.js).
function buildOrderStore({ $, say, calculator, language, lineForm, pageLines }) {
  const STORE_KEY = "truba.order"; // start.js reads it too, before the first paint
  const VIEW_KEY = "truba.order.view";
  // The layout of the stored view, for a later version to tell. Its lines
  // are the cells in the order file's column order, as the file holds them.
  const VIEW_FORM = 2;

  // What a stored answer holds for: the module that gave it, the language
  // and decimal symbol it was written in.
  function viewKey() {
    return { form: VIEW_FORM, core: calculator.data.coreVersion, language, separator: calculator.separator() };
  }

  // Tells the stored view's order file from any other, in one pass.
  function digest(text) {
    let hash = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
    return hash >>> 0;
  }

  function showStatus(text) {
    $("storeStatus").textContent = text;
    $("storeStatus").hidden = text === "";
  }

  function isFull(error) {
    return (
      error && (error.name === "QuotaExceededError" || error.name === "NS_ERROR_DOM_QUOTA_REACHED" || error.code === 22)
    );
  }

  // The stored view when it belongs to the stored order file and to this
  // module, language and decimal symbol: its totals are the core's still.
  function viewFits(view, file) {
    const key = viewKey();
    return (
      view &&
      typeof file === "string" &&
      Object.keys(key).every((name) => view[name] === key[name]) &&
      Number.isInteger(view.count) &&
      view.count > 0 &&
      view.totals &&
      Array.isArray(view.lines) &&
      Array.isArray(view.results) &&
      view.lines.length === Math.min(pageLines, view.count) &&
      view.results.length === view.lines.length &&
      view.lines.every(lineForm.isTexts) &&
      view.digest === digest(file)
    );
  }

  // The stored order file, and its first page with the lines as the page
  // keeps them where it fits (else null). A damaged view is only no shortcut.
  function read() {
    let file;
    try {
      file = localStorage.getItem(STORE_KEY);
    } catch {
      showStatus(say("storeRefused"));
      return { file: null, view: null };
    }
    let view = null;
    try {
      view = JSON.parse(localStorage.getItem(VIEW_KEY) || "null");
    } catch {
      /* the core shows the order instead */
    }
    if (!viewFits(view, file)) return { file, view: null };
    return { file, view: { ...view, lines: view.lines.map(lineForm.fromTexts) } };
  }

  // The order (its file, fileName, totals and count of lines) and its first
  // page, firstPage() giving its lines and their results.
  function keep(order, firstPage) {
    try {
      if (order.count === 0) {
        localStorage.removeItem(STORE_KEY);
        localStorage.removeItem(VIEW_KEY);
      } else {
        localStorage.setItem(STORE_KEY, order.file);
        keepView(order, firstPage);
      }
      showStatus("");
    } catch (error) {
      showStatus(say(isFull(error) ? "storeFull" : "storeRefused"));
    }
  }

  function keepView({ file, fileName, totals, count }, firstPage) {
    try {
      const { lines, results } = firstPage();
      const view = { ...viewKey(), digest: digest(file), count, fileName, totals };
      localStorage.setItem(VIEW_KEY, JSON.stringify({ ...view, lines: lines.map(lineForm.texts), results }));
    } catch {
      localStorage.removeItem(VIEW_KEY); // only a shortcut for the first paint
    }
  }

  // The browser may then keep the order when it clears space.
  function askToPersist() {
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().catch(() => {
        /* the order is kept as long as the browser keeps it */
      });
  }

  return { read, keep, askToPersist };
}
