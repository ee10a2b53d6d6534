// The order as the page shows it: its lines a page at a time, the pager, the
// totals and what the section says in its live regions.
"use strict";

/* exported buildOrderList */

// context: the order section's (order.js); actions: what the list's controls
// ask of it, editPieces(index, text), remove(index), showPage(page) and
// page() (the page shown).
function buildOrderList({ $, texts, say, language, pageLines }, actions) {
  const items = []; // the list's elements, reused from page to page

  function field(key, value, className) {
    const row = document.createElement("div");
    row.className = className;
    const name = document.createElement("dt");
    name.textContent = texts[key];
    const figure = document.createElement("dd");
    figure.textContent = value;
    row.append(name, figure);
    return row;
  }

  // The count of a line, edited in place: Enter or leaving the field.
  function piecesField(item) {
    const pieces = document.createElement("input");
    pieces.className = "line-pieces";
    pieces.type = "text";
    pieces.inputMode = "numeric";
    pieces.autocomplete = "off";
    pieces.enterKeyHint = "done";
    pieces.addEventListener("change", () => actions.editPieces(item.lineIndex, pieces.value));
    pieces.addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        actions.editPieces(item.lineIndex, pieces.value);
      }
    });
    return pieces;
  }

  function lineControls(item) {
    const controls = document.createElement("div");
    controls.className = "line-controls";
    const label = document.createElement("label");
    label.textContent = texts.pieces;
    const remove = document.createElement("button");
    remove.type = "button";
    remove.className = "remove";
    remove.textContent = texts.remove;
    remove.addEventListener("click", () => actions.remove(item.lineIndex));
    controls.append(label, piecesField(item), remove);
    return controls;
  }

  // A line's element; showLine puts a line of the order in it.
  function lineElement() {
    const item = document.createElement("li");
    item.className = "order-line";
    const sentence = document.createElement("p");
    sentence.className = "sentence";
    const figures = document.createElement("dl");
    const message = document.createElement("p");
    message.className = "line-error";
    item.append(sentence, figures, message, lineControls(item));
    return item;
  }

  function figuresOf(result) {
    const shown = [];
    if (result.massPerMetre) shown.push(field("massPerMetre", result.massPerMetre, "per-metre"));
    if (result.lineMass) shown.push(field("lineMass", result.lineMass, "line-mass"));
    if (result.metres) shown.push(field("metres", result.metres, "metres"));
    if (result.rule) shown.push(field("rule", result.rule, "rule"));
    return shown;
  }

  function showLine(item, index, line, result) {
    item.lineIndex = index;
    const sentence = item.querySelector(".sentence");
    sentence.id = `orderLine${index + 1}`;
    sentence.textContent = `${index + 1}. ${result.sentence}`;
    item.querySelector("dl").replaceChildren(...figuresOf(result));
    item.querySelector(".line-error").textContent = result.ok ? "" : result.message;
    item.classList.toggle("failed", !result.ok);
    const pieces = item.querySelector(".line-pieces");
    pieces.id = `orderPieces${index + 1}`;
    item.querySelector("label").htmlFor = pieces.id;
    pieces.setAttribute("aria-describedby", sentence.id);
    if (document.activeElement !== pieces || pieces.value === line.pieces) pieces.value = line.pieces || "1";
    pieces.setAttribute("aria-invalid", String(!result.ok && result.field === "pieces"));
    item.querySelector(".remove").setAttribute("aria-label", say("removeName", { n: index + 1 }));
  }

  // As many line elements as lines shown, those there reused.
  function itemsFor(count) {
    while (items.length > count) items.pop().remove();
    const added = [];
    while (items.length + added.length < count) added.push(lineElement());
    items.push(...added);
    $("orderLines").append(...added);
  }

  // Lines first.. of an order of `count` lines, with the core's results;
  // the pager when the order is longer than a page.
  function showLines(first, lines, results, count) {
    itemsFor(lines.length);
    items.forEach((item, k) => showLine(item, first + k, lines[k], results[k]));
    const empty = count === 0;
    $("orderEmpty").hidden = !empty;
    $("orderTotals").hidden = empty;
    for (const id of ["btClearOrder", "btDownload", "btShare", "btPrint"]) $(id).disabled = empty;
    showPager(first, lines.length, count);
    showPrintDate();
  }

  // Lines shown from a damaged stored view taken away again.
  function clearLines() {
    items.splice(0).forEach((item) => item.remove());
  }

  function showPager(first, shown, count) {
    const pages = Math.ceil(count / pageLines);
    $("orderPager").hidden = pages < 2;
    if (pages < 2) return;
    const page = Math.floor(first / pageLines);
    $("btPagePrevious").disabled = page === 0;
    $("btPageNext").disabled = page === pages - 1;
    $("edPage").value = String(page + 1);
    $("pageCount").textContent = say("pageOf", { p: pages });
    $("pageShown").textContent = say("pageShown", { a: first + 1, b: first + shown, n: count });
  }

  // The totals of the whole order, none while they are being computed; the
  // file's actions once its file is there.
  function showTotals(totals, fileReady) {
    const busy = totals === null;
    $("orderTotals").setAttribute("aria-busy", String(busy));
    $("totalKg").textContent = busy ? "" : totals.kg;
    $("totalTonnes").textContent = busy ? "" : totals.t;
    for (const id of ["btDownload", "btShare", "btPrint"]) $(id).disabled = !fileReady;
  }

  function showPrintDate() {
    $("printDate").textContent = texts.printedOn + new Date().toLocaleDateString(language === "ru" ? "ru-RU" : "en-GB");
  }

  // --- What the section says

  function announce(text) {
    $("orderStatus").textContent = text;
  }

  function offerUndo(message) {
    announce(message);
    $("btUndo").hidden = false;
    $("btUndo").focus();
  }

  function hideUndo() {
    $("btUndo").hidden = true;
  }

  // While a file is read into the order.
  function showBusy(busy) {
    if (busy) $("order").setAttribute("aria-busy", "true");
    else $("order").removeAttribute("aria-busy");
  }

  function focusFirstLine() {
    const first = $("orderLines").querySelector(".line-pieces");
    if (first) first.focus();
  }

  function watchPager() {
    $("btPagePrevious").addEventListener("click", () => actions.showPage(actions.page() - 1));
    $("btPageNext").addEventListener("click", () => actions.showPage(actions.page() + 1));
    const typed = () => {
      const page = Number.parseInt($("edPage").value, 10);
      if (Number.isInteger(page)) actions.showPage(page - 1);
      else $("edPage").value = String(actions.page() + 1);
    };
    $("edPage").addEventListener("change", typed);
    $("edPage").addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        typed();
      }
    });
    window.addEventListener("beforeprint", showPrintDate);
  }

  watchPager();
  return { showLines, clearLines, showTotals, announce, offerUndo, hideUndo, showBusy, focusFirstLine };
}
