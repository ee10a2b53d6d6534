// The order list, mass to length and the order's files: the page's side. The
// core computes every figure, writes every sentence and reads and writes the
// order file; this keeps the order and its actions, and wires the parts:
// the core in slices (order_core.js), the store (order_store.js), the list
// (order_list.js), the files (order_files.js) and mass to length
// (mass_to_length.js).
"use strict";

/* global orderLineForm, buildOrderCore, buildOrderStore, buildOrderList, buildOrderFiles, buildMassToLength */
/* exported buildOrderSection */

// What the parts share: the calculator (page.js), the order's texts in the
// browser's language, and the form of a line.
function orderContext(calculator) {
  const data = calculator.data;
  const language = /^ru\b/i.test(navigator.language || "") ? "ru" : "en";
  const texts = data.orderTexts[language];
  const fill = (text, values) => text.replace(/\{(\w)\}/g, (_, name) => String(values[name] ?? ""));
  return {
    $: (id) => document.getElementById(id),
    calculator,
    language,
    texts,
    say: (key, values = {}) => fill(texts[key], values),
    lineForm: orderLineForm(data.orderColumns),
    // The list shows a page of lines at a time, so that a stockist's order of
    // tens of thousands stays a short page; the pager reaches every line.
    pageLines: 100,
  };
}

// calculator: what the calculator section lends the order (page.js).
function buildOrderSection(calculator) {
  const context = orderContext(calculator);
  const { $, texts, say, language, lineForm, pageLines } = context;

  const order = {
    lines: [], // each line's input cells by their columns' keys
    results: [], // the core's answer for each line, where it was shown (a hole where not yet)
    totals: null, // the core's totals of the whole order, once computed
    file: "", // the order file the core wrote for it
    fileName: "",
    computing: null, // the slices computing the totals and the file, until they end
    reading: false, // the stored order still being read: actions wait in `waiting`
    waiting: [],
    page: 0,
    undo: null, // the lines (and results) before the last removal or clearing
    askedToPersist: false,
  };

  // An action on the order waits for the core and for the stored order.
  const withCore = (action) =>
    calculator.withCore(() => {
      start();
      if (order.reading) order.waiting.push(action);
      else action();
    });
  const parts = { ...context, withCore };
  const core = buildOrderCore(parts);
  const store = buildOrderStore(parts);
  const list = buildOrderList(parts, {
    editPieces,
    remove: removeLine,
    showPage: (page) => withCore(() => showPage(page)),
    page: () => order.page,
  });
  buildOrderFiles(
    { ...parts, core, list },
    { file: () => (hasFile() ? { text: order.file, name: order.fileName } : null), append: appendLines },
  );
  buildMassToLength(parts);

  function applyLanguage() {
    $("order").lang = language;
    $("massToLength").lang = language;
    for (const element of document.querySelectorAll("[data-text]")) element.textContent = texts[element.dataset.text];
    $("orderPager").setAttribute("aria-label", say("pages"));
    $("btPagePrevious").textContent = say("previousPage");
    $("btPageNext").textContent = say("nextPage");
    $("lbPage").textContent = say("page");
  }

  // --- The order through the core

  const hasFile = () => order.totals !== null && order.lines.length > 0;
  const showTotals = (totals) => list.showTotals(totals, hasFile());

  // The results of lines first..end, those not yet computed computed now.
  function resultsOf(first, end) {
    const missing = [];
    for (let i = first; i < end; i++) if (!order.results[i]) missing.push(i);
    if (missing.length > 0) {
      const computed = core.linesOf(missing.map((i) => order.lines[i]));
      missing.forEach((i, k) => (order.results[i] = computed[k]));
    }
    return order.results.slice(first, end);
  }

  function showPage(page = order.page) {
    const pages = Math.max(1, Math.ceil(order.lines.length / pageLines));
    order.page = Math.min(Math.max(0, page), pages - 1);
    const first = order.page * pageLines;
    const end = Math.min(first + pageLines, order.lines.length);
    list.showLines(first, order.lines.slice(first, end), resultsOf(first, end), order.lines.length);
  }

  function keep() {
    const shown = Math.min(pageLines, order.lines.length);
    store.keep({ file: order.file, fileName: order.fileName, totals: order.totals, count: order.lines.length }, () => ({
      lines: order.lines.slice(0, shown),
      results: resultsOf(0, shown),
    }));
  }

  // A computation that will not end: a file being read waits no more.
  function stopComputing() {
    if (!order.computing) return;
    order.computing.cancel();
    order.computing = null;
    list.showBusy(false);
  }

  // The order through the core: the shown page at once, then in slices the
  // totals and the file of every line, then the store. `failedFrom` counts
  // the failing lines from that one on for after(failed).
  function commit(lines, results, { failedFrom = lines.length, after = () => {} } = {}) {
    stopComputing();
    order.lines = lines;
    order.results = results;
    order.totals = null;
    showPage();
    showTotals(null);
    const computing = core.compute(lines, failedFrom, (answer, later) => {
      order.computing = null;
      if (order.lines !== lines) return; // a later change shows and stores itself
      order.file = answer.file;
      order.totals = answer.totals;
      order.fileName = answer.fileName;
      showTotals(order.totals);
      later(() => {
        if (order.lines !== lines) return;
        keep();
        after(answer.failed);
      });
    });
    if (computing.running()) order.computing = computing;
    if (lines.length > 0 && !order.askedToPersist) {
      order.askedToPersist = true;
      store.askToPersist();
    }
  }

  // --- Actions

  function dropUndo() {
    order.undo = null;
    list.hideUndo();
  }

  // Only the pipe of a successful Calculate, as the button says.
  function addToOrder() {
    if ($("btAddToOrder").disabled) return;
    withCore(() => {
      const line = lineForm.line({ ...calculator.pipeLine(), pieces: $("edPieces").value.trim() });
      const result = core.linesOf([line])[0];
      if (!result.ok) {
        $("addStatus").textContent = result.message;
        if (result.field === "pieces") $("edPieces").focus();
        return;
      }
      $("addStatus").textContent = "";
      dropUndo();
      const results = order.results.slice();
      results[order.lines.length] = result;
      order.page = Math.floor(order.lines.length / pageLines); // where the new line is
      commit([...order.lines, line], results);
      list.announce(result.sentence);
    });
  }

  function editPieces(index, value) {
    withCore(() => {
      if (order.lines[index] === undefined || order.lines[index].pieces === value.trim()) return;
      // An undo from before would throw the edit away.
      dropUndo();
      list.announce("");
      const lines = order.lines.slice();
      lines[index] = { ...lines[index], pieces: value.trim() };
      const results = order.results.slice();
      delete results[index];
      commit(lines, results);
    });
  }

  const without = (items, index) => items.slice(0, index).concat(items.slice(index + 1));

  function removeLine(index) {
    withCore(() => {
      if (order.lines[index] === undefined) return;
      order.undo = { lines: order.lines, results: order.results };
      commit(without(order.lines, index), without(order.results, index));
      list.offerUndo(say("removed", { n: index + 1 }));
    });
  }

  function clearOrder() {
    if (order.lines.length === 0) return;
    withCore(() => {
      order.undo = { lines: order.lines, results: order.results };
      order.page = 0;
      commit([], []);
      list.offerUndo(say("cleared"));
    });
  }

  function undo() {
    if (!order.undo) return;
    const { lines, results } = order.undo;
    dropUndo();
    commit(lines, results);
    list.announce("");
    list.focusFirstLine();
  }

  // Lines read from a file, after the order's own.
  function appendLines(added, after) {
    dropUndo();
    const before = order.lines.length;
    const results = order.results.slice();
    results.length = before + added.length;
    commit(order.lines.concat(added), results, { failedFrom: before, after });
  }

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

  // --- Start

  // The first page as last shown, at once, when the store has it for the
  // stored order file; anything else waits for the core.
  function showStoredView(view) {
    if (!view) return null;
    try {
      list.showLines(0, view.lines, view.results, view.count);
      showTotals(view.totals);
      return view;
    } catch {
      list.clearLines(); // a damaged shortcut: the core shows the order instead
      return null;
    }
  }

  // The stored order read by the core. While the module, language and
  // decimal symbol are those that gave the shown view, its totals are the
  // core's still, and the order is only read again, not computed.
  function readStored(file, shortcut, finish) {
    core.read(
      new TextEncoder().encode(file),
      (lines) => {
        if (shortcut && lines.length === shortcut.count) {
          order.lines = lines;
          order.results = shortcut.results.slice();
          order.results.length = lines.length;
          order.totals = shortcut.totals;
          order.file = file;
          order.fileName = shortcut.fileName;
          showPage(0);
          showTotals(order.totals);
          finish();
        } else {
          commit(lines, [], { after: finish });
        }
      },
      () => {
        // Left in the store as it is, for a later version to read.
        order.lines = [];
        list.showLines(0, [], [], 0);
        finish();
      },
    );
  }

  applyLanguage();
  watchOrder();
  const stored = store.read();
  const shortcut = showStoredView(stored.view);
  calculator.onResults((shown) => {
    $("btAddToOrder").disabled = !shown;
  });

  // The stored order read and computed again by the core, once: after the
  // calculator's first answers, or before any action on the order. The
  // promise keeps when the order is all there.
  let ready = null;
  function start() {
    if (ready) return ready;
    ready = new Promise((resolve) => {
      const finish = () => {
        order.reading = false;
        for (const action of order.waiting.splice(0)) action();
        resolve();
      };
      if (!stored.file) {
        finish();
        return;
      }
      order.reading = true;
      readStored(stored.file, shortcut, finish);
    });
    return ready;
  }

  return {
    start,
    lock() {
      $("order").hidden = true;
      $("massToLength").hidden = true;
    },
  };
}
