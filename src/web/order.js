// The order list, mass to length and the order's files: the page's side. The
// core computes every figure, writes every sentence and reads and writes the
// order file; this maps its answers onto the page and keeps the order.
"use strict";

/* exported buildOrderSection */

// calculator: what the calculator section lends the order (page.js).
function buildOrderSection(calculator) {
  const $ = (id) => document.getElementById(id);
  const STORE_KEY = "truba.order"; // start.js reads it too, before the first paint
  // The last shown answer, so a stored order is on the page at the first
  // paint and nothing moves when the core recomputes it.
  const VIEW_KEY = "truba.order.view";
  const CELLS = 8; // the order file's input columns, in its order
  const [LENGTH, PIECES] = [5, 6];

  const data = calculator.data;
  const language = /^ru\b/i.test(navigator.language || "") ? "ru" : "en";
  const texts = data.orderTexts[language];
  const say = (key, values = {}) => texts[key].replace(/\{(\w)\}/g, (_, name) => String(values[name] ?? ""));

  const order = {
    lines: [], // each line's input cells, as the order file holds them
    answer: null, // the core's last answer for them
    undo: null, // the lines before the last removal or clearing
    askedToPersist: false,
  };

  // An action on the order waits for the core and for the stored order.
  const withCore = (action) =>
    calculator.withCore(() => {
      start();
      action();
    });

  // --- Texts in the browser's language

  function applyLanguage() {
    const section = $("order");
    section.lang = language;
    $("massToLength").lang = language;
    for (const element of document.querySelectorAll("[data-text]")) element.textContent = texts[element.dataset.text];
  }

  // --- Storage

  // What a stored answer holds for: the module that gave it, the language
  // and decimal symbol it was written in.
  function viewKey() {
    return { core: data.coreVersion, language, separator: calculator.separator() };
  }

  function storeStatus(text) {
    $("storeStatus").textContent = text;
    $("storeStatus").hidden = text === "";
  }

  function readStore() {
    try {
      return { file: localStorage.getItem(STORE_KEY), view: JSON.parse(localStorage.getItem(VIEW_KEY) || "null") };
    } catch {
      storeStatus(say("storeRefused"));
      return { file: null, view: null };
    }
  }

  function isFull(error) {
    return (
      error && (error.name === "QuotaExceededError" || error.name === "NS_ERROR_DOM_QUOTA_REACHED" || error.code === 22)
    );
  }

  function keep(answer) {
    try {
      if (order.lines.length === 0) {
        localStorage.removeItem(STORE_KEY);
        localStorage.removeItem(VIEW_KEY);
      } else {
        localStorage.setItem(STORE_KEY, answer.file);
        try {
          localStorage.setItem(
            VIEW_KEY,
            JSON.stringify({ ...viewKey(), file: answer.file, lines: order.lines, answer }),
          );
        } catch {
          localStorage.removeItem(VIEW_KEY); // only a shortcut for the first paint
        }
      }
      storeStatus("");
    } catch (error) {
      storeStatus(say(isFull(error) ? "storeFull" : "storeRefused"));
    }
  }

  // The browser may then keep the order when it clears space.
  function askToPersist() {
    if (navigator.storage && navigator.storage.persist)
      navigator.storage.persist().catch(() => {
        /* the order is kept as long as the browser keeps it */
      });
  }

  // --- Showing the order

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

  function lineElement(index) {
    const item = document.createElement("li");
    item.className = "order-line";
    const sentence = document.createElement("p");
    sentence.className = "sentence";
    sentence.id = `orderLine${index + 1}`;
    const figures = document.createElement("dl");
    const message = document.createElement("p");
    message.className = "line-error";
    const controls = document.createElement("div");
    controls.className = "line-controls";
    const label = document.createElement("label");
    const pieces = document.createElement("input");
    pieces.className = "line-pieces";
    pieces.type = "text";
    pieces.inputMode = "numeric";
    pieces.autocomplete = "off";
    pieces.enterKeyHint = "done";
    pieces.id = `orderPieces${index + 1}`;
    label.htmlFor = pieces.id;
    label.textContent = texts.pieces;
    pieces.setAttribute("aria-describedby", sentence.id);
    pieces.addEventListener("change", () => editPieces(item, pieces.value));
    pieces.addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        editPieces(item, pieces.value);
      }
    });
    const remove = document.createElement("button");
    remove.type = "button";
    remove.className = "remove";
    remove.textContent = texts.remove;
    remove.addEventListener("click", () => removeLine(item));
    controls.append(label, pieces, remove);
    item.append(sentence, figures, message, controls);
    return item;
  }

  function indexOf(item) {
    return Array.prototype.indexOf.call($("orderLines").children, item);
  }

  function showLine(item, index, cells, result) {
    item.querySelector(".sentence").textContent = `${index + 1}. ${result.sentence}`;
    const figures = item.querySelector("dl");
    const shown = [];
    if (result.massPerMetre) shown.push(field("massPerMetre", result.massPerMetre, "per-metre"));
    if (result.lineMass) shown.push(field("lineMass", result.lineMass, "line-mass"));
    if (result.metres) shown.push(field("metres", result.metres, "metres"));
    if (result.rule) shown.push(field("rule", result.rule, "rule"));
    figures.replaceChildren(...shown);
    item.querySelector(".line-error").textContent = result.ok ? "" : result.message;
    item.classList.toggle("failed", !result.ok);
    const pieces = item.querySelector(".line-pieces");
    if (document.activeElement !== pieces || pieces.value === cells[PIECES]) pieces.value = cells[PIECES] || "1";
    pieces.setAttribute("aria-invalid", String(!result.ok && result.field === "pieces"));
    item.querySelector(".remove").setAttribute("aria-label", say("removeName", { n: index + 1 }));
  }

  function show(answer) {
    const list = $("orderLines");
    while (list.children.length > answer.lines.length) list.lastElementChild.remove();
    while (list.children.length < answer.lines.length) list.append(lineElement(list.children.length));
    answer.lines.forEach((result, index) => showLine(list.children[index], index, order.lines[index], result));
    const empty = answer.lines.length === 0;
    $("orderEmpty").hidden = !empty;
    $("orderTotals").hidden = empty;
    $("totalKg").textContent = empty ? "" : answer.totals.kg;
    $("totalTonnes").textContent = empty ? "" : answer.totals.t;
    for (const id of ["btClearOrder", "btDownload", "btShare", "btPrint"]) $(id).disabled = empty;
    $("printDate").textContent = texts.printedOn + new Date().toLocaleDateString(language === "ru" ? "ru-RU" : "en-GB");
  }

  // The order through the core: every line's results, the totals, the file.
  function compute(lines) {
    const core = calculator.core();
    return core.order([calculator.separator(), language, ...lines.flat()]);
  }

  function commit(lines) {
    order.lines = lines;
    order.answer = compute(lines);
    show(order.answer);
    keep(order.answer);
    if (lines.length > 0 && !order.askedToPersist) {
      order.askedToPersist = true;
      askToPersist();
    }
  }

  function offerUndo(message) {
    $("orderStatus").textContent = message;
    $("btUndo").hidden = false;
    $("btUndo").focus();
  }

  function dropUndo() {
    order.undo = null;
    $("btUndo").hidden = true;
  }

  // --- Actions

  function calculatorLine() {
    const cells = calculator.pipeCells();
    cells.push($("edPieces").value.trim(), "");
    return cells;
  }

  // Only the pipe of a successful Calculate, as the button says.
  function addToOrder() {
    if ($("btAddToOrder").disabled) return;
    withCore(() => {
      const line = calculatorLine();
      const answer = compute([line]);
      const result = answer.lines[0];
      if (!result.ok) {
        $("addStatus").textContent = result.message;
        if (result.field === "pieces") $("edPieces").focus();
        return;
      }
      $("addStatus").textContent = "";
      dropUndo();
      commit([...order.lines, line]);
      $("orderStatus").textContent = result.sentence;
    });
  }

  function editPieces(item, value) {
    const index = indexOf(item);
    if (index < 0 || order.lines[index][PIECES] === value.trim()) return;
    withCore(() => {
      // An undo from before would throw the edit away.
      dropUndo();
      $("orderStatus").textContent = "";
      const lines = order.lines.map((cells) => [...cells]);
      lines[index][PIECES] = value.trim();
      commit(lines);
    });
  }

  function removeLine(item) {
    const index = indexOf(item);
    if (index < 0) return;
    withCore(() => {
      order.undo = order.lines;
      commit(order.lines.filter((_, i) => i !== index));
      offerUndo(say("removed", { n: index + 1 }));
    });
  }

  function clearOrder() {
    if (order.lines.length === 0) return;
    withCore(() => {
      order.undo = order.lines;
      commit([]);
      offerUndo(say("cleared"));
    });
  }

  function undo() {
    if (!order.undo) return;
    const lines = order.undo;
    dropUndo();
    commit(lines);
    $("orderStatus").textContent = "";
    const first = $("orderLines").querySelector(".line-pieces");
    if (first) first.focus();
  }

  // --- Files

  function orderFile() {
    return new File([order.answer.file], order.answer.fileName, { type: "text/csv" });
  }

  function download() {
    if (!order.answer || order.lines.length === 0) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(orderFile());
    link.download = order.answer.fileName;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function canShareFiles() {
    try {
      return Boolean(
        navigator.canShare && navigator.canShare({ files: [new File([""], texts.fileName, { type: "text/csv" })] }),
      );
    } catch {
      return false;
    }
  }

  function share() {
    if (!order.answer || order.lines.length === 0) return;
    navigator.share({ files: [orderFile()], title: texts.orderTitle }).catch(() => {
      /* the user closed the share sheet */
    });
  }

  // Reads an order file into the order: every line it holds is added, those
  // that fail with their messages.
  async function readFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      $("orderStatus").textContent = say("readNothing", { f: file.name }) + error.message;
      return;
    }
    withCore(() => {
      const read = calculator.core().orderRead(bytes);
      if (!read.ok) {
        $("orderStatus").textContent = say("readNothing", { f: file.name }) + read.message;
        return;
      }
      const added = read.lines.map((line) => line.cells);
      dropUndo();
      const before = order.lines.length;
      commit([...order.lines, ...added]);
      const failed = order.answer.lines.slice(before).filter((result) => !result.ok).length;
      const skipped = read.skipped.map((line) => `${line.number}: ${line.message}`);
      $("orderStatus").textContent = [
        say("readSummary", { f: file.name, n: added.length, m: failed }),
        ...skipped,
      ].join(" ");
    });
  }

  function watchFiles() {
    $("btOpen").addEventListener("click", () => $("orderFile").click());
    $("orderFile").addEventListener("change", () => {
      const file = $("orderFile").files[0];
      $("orderFile").value = "";
      if (file) readFile(file);
    });
    // A file dropped anywhere on the page opens; nothing else dropped is taken.
    document.addEventListener("dragover", (event) => {
      if (event.dataTransfer && Array.from(event.dataTransfer.types).includes("Files")) event.preventDefault();
    });
    document.addEventListener("drop", (event) => {
      const file = event.dataTransfer && event.dataTransfer.files[0];
      if (!file) return;
      event.preventDefault();
      readFile(file);
    });
    $("btDownload").addEventListener("click", download);
    $("btShare").hidden = !canShareFiles();
    $("btShare").addEventListener("click", share);
    $("btPrint").addEventListener("click", () => window.print());
    window.addEventListener("beforeprint", () => {
      if (order.answer) show(order.answer);
    });
  }

  // --- Mass to length, for the pipe in the calculator

  function massToLength() {
    withCore(() => {
      const cells = calculator.pipeCells();
      cells[LENGTH] = $("edPieceLength").value;
      cells.push("", $("edMassIn").value);
      const answer = calculator
        .core()
        .massToLength([calculator.separator(), ...cells, $("cbMassUnit").value === "t" ? "t" : "kg"]);
      for (const key of ["metres", "wholePieces", "remainderMetres", "remainderMass"])
        $(`out-${key}`).textContent = answer.ok ? answer[key] : "";
      $("massError").textContent = answer.ok ? "" : answer.field === "mass" ? answer.detail : answer.message;
    });
  }

  function watchMassToLength() {
    $("massForm").addEventListener("submit", (event) => {
      event.preventDefault();
      massToLength();
    });
    for (const id of ["edMassIn", "cbMassUnit", "edPieceLength"])
      $(id).addEventListener("input", () => {
        for (const key of ["metres", "wholePieces", "remainderMetres", "remainderMass"])
          $(`out-${key}`).textContent = "";
      });
  }

  // --- Start

  function watchOrder() {
    $("btAddToOrder").addEventListener("click", addToOrder);
    $("edPieces").addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        addToOrder();
      }
    });
    $("btClearOrder").addEventListener("click", clearOrder);
    $("btUndo").addEventListener("click", undo);
  }

  applyLanguage();
  watchOrder();
  watchFiles();
  watchMassToLength();
  const stored = readStore();
  // The last answer at once, when it belongs to the stored order and holds
  // its lines; anything else waits for the core. While the module, language
  // and decimal symbol are those that gave it, it is the core's answer still.
  const view = stored.view;
  const key = viewKey();
  const viewFits =
    view &&
    view.file === stored.file &&
    Object.keys(key).every((name) => view[name] === key[name]) &&
    Array.isArray(view.lines) &&
    view.answer &&
    Array.isArray(view.answer.lines) &&
    view.lines.length === view.answer.lines.length &&
    view.lines.every((cells) => Array.isArray(cells) && cells.length === CELLS);
  if (stored.file && viewFits) {
    try {
      order.lines = view.lines;
      show(view.answer);
      order.answer = view.answer;
    } catch {
      // A damaged shortcut: the core shows the order instead.
      order.lines = [];
      $("orderLines").replaceChildren();
    }
  }
  calculator.onResults((shown) => {
    $("btAddToOrder").disabled = !shown;
  });

  // The stored order read and computed again by the core, once: after the
  // calculator's first answers, or before any action on the order.
  let started = false;
  function start() {
    if (started) return;
    started = true;
    if (!stored.file || order.answer) return;
    const read = calculator.core().orderRead(new TextEncoder().encode(stored.file));
    if (read.ok) {
      commit(read.lines.map((line) => line.cells));
    } else {
      // Left in the store as it is, for a later version to read.
      order.lines = [];
      show(compute([]));
    }
  }

  return {
    start,
    lock() {
      $("order").hidden = true;
      $("massToLength").hidden = true;
    },
  };
}
