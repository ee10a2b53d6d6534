// The order list, mass to length and the order's files: the page's side. The
// core computes every figure, writes every sentence and reads and writes the
// order file; this maps its answers onto the page and keeps the order.
"use strict";

/* exported buildOrderSection */

// calculator: what the calculator section lends the order (page.js).
function buildOrderSection(calculator) {
  const $ = (id) => document.getElementById(id);
  const STORE_KEY = "truba.order"; // start.js reads it too, before the first paint
  // The first page as last shown, so a stored order is on the page at the
  // first paint and nothing moves when the core has read it.
  const VIEW_KEY = "truba.order.view";
  const VIEW_FORM = 2; // the layout of the stored view, for a later version to tell
  const CELLS = 8; // the order file's input columns, in its order
  const [LENGTH, PIECES] = [5, 6];
  // The list shows a page of lines at a time, so that a stockist's order of
  // tens of thousands stays a short page; the pager reaches every line.
  const PAGE = 100;
  // Work on a large order is done in slices of about this many milliseconds,
  // and of a bounded number of lines for each call of the core.
  const SLICE_MS = 20;
  const LINES_PER_CALL = 100;
  const LARGE_FILE = 1 << 20; // bytes

  const data = calculator.data;
  const language = /^ru\b/i.test(navigator.language || "") ? "ru" : "en";
  const texts = data.orderTexts[language];
  const fill = (text, values) => text.replace(/\{(\w)\}/g, (_, name) => String(values[name] ?? ""));
  const say = (key, values = {}) => fill(texts[key], values);

  const order = {
    lines: [], // each line's input cells, as the order file holds them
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
  const items = []; // the list's elements, reused from page to page

  // --- Work in slices

  // A task of its own, queued behind the page's other timers, so that
  // they and the browser's input and painting get their turn between slices.
  const nextTask = (task) => setTimeout(task, 0);

  // step() does a bounded piece of the work and says whether it is all done;
  // slices of SLICE_MS run until then, each in a task of its own, and
  // done(sliced) follows. A small order is done at once, in the caller's task.
  function sliced(step, done) {
    const work = { cancelled: false };
    let yielded = false;
    const run = () => {
      if (work.cancelled) return;
      const until = performance.now() + SLICE_MS;
      for (;;) {
        if (step()) break;
        if (performance.now() >= until) {
          yielded = true;
          nextTask(run);
          return;
        }
      }
      if (yielded) nextTask(() => work.cancelled || done(true));
      else done(false);
    };
    run();
    return work;
  }

  // How many lines the next call of the core takes: few at first, as an
  // engine may run code it has not yet compiled slowly, then more while
  // a call stays short, up to LINES_PER_CALL.
  function callSize() {
    let size = 8;
    return {
      get: () => size,
      took(ms) {
        if (ms < 4) size = Math.min(2 * size, LINES_PER_CALL);
        else if (ms > 10) size = Math.max(1, Math.floor(size / 2));
      },
    };
  }

  // An action on the order waits for the core and for the stored order.
  const withCore = (action) =>
    calculator.withCore(() => {
      start();
      if (order.reading) order.waiting.push(action);
      else action();
    });

  // --- Texts in the browser's language

  function applyLanguage() {
    const section = $("order");
    section.lang = language;
    $("massToLength").lang = language;
    for (const element of document.querySelectorAll("[data-text]")) element.textContent = texts[element.dataset.text];
    $("orderPager").setAttribute("aria-label", say("pages"));
    $("btPagePrevious").textContent = say("previousPage");
    $("btPageNext").textContent = say("nextPage");
    $("lbPage").textContent = say("page");
  }

  // --- Storage

  // What a stored answer holds for: the module that gave it, the language
  // and decimal symbol it was written in.
  function viewKey() {
    return { form: VIEW_FORM, core: data.coreVersion, language, separator: calculator.separator() };
  }

  // Tells the stored view's order file from any other, in one pass.
  function digest(text) {
    let hash = 0x811c9dc5;
    for (let i = 0; i < text.length; i++) hash = Math.imul(hash ^ text.charCodeAt(i), 0x01000193);
    return hash >>> 0;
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

  // The order file, and beside it the first page as shown: the order's
  // lines at the first paint before the module, and its totals at once.
  function keep() {
    try {
      if (order.lines.length === 0) {
        localStorage.removeItem(STORE_KEY);
        localStorage.removeItem(VIEW_KEY);
      } else {
        localStorage.setItem(STORE_KEY, order.file);
        try {
          const shown = Math.min(PAGE, order.lines.length);
          const view = {
            ...viewKey(),
            digest: digest(order.file),
            count: order.lines.length,
            fileName: order.fileName,
            totals: order.totals,
            lines: order.lines.slice(0, shown),
            results: resultsOf(0, shown),
          };
          localStorage.setItem(VIEW_KEY, JSON.stringify(view));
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

  // A line's element; showLine puts a line of the order in it.
  function lineElement() {
    const item = document.createElement("li");
    item.className = "order-line";
    const sentence = document.createElement("p");
    sentence.className = "sentence";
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
    label.textContent = texts.pieces;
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

  function showLine(item, index, cells, result) {
    item.lineIndex = index;
    const sentence = item.querySelector(".sentence");
    sentence.id = `orderLine${index + 1}`;
    sentence.textContent = `${index + 1}. ${result.sentence}`;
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
    pieces.id = `orderPieces${index + 1}`;
    item.querySelector("label").htmlFor = pieces.id;
    pieces.setAttribute("aria-describedby", sentence.id);
    if (document.activeElement !== pieces || pieces.value === cells[PIECES]) pieces.value = cells[PIECES] || "1";
    pieces.setAttribute("aria-invalid", String(!result.ok && result.field === "pieces"));
    item.querySelector(".remove").setAttribute("aria-label", say("removeName", { n: index + 1 }));
  }

  // Lines first.. of an order of `count` lines, with their cells and the
  // core's results; the pager when the order is longer than a page.
  function showLines(first, cells, results, count) {
    const list = $("orderLines");
    while (items.length > cells.length) items.pop().remove();
    const added = [];
    while (items.length + added.length < cells.length) added.push(lineElement());
    items.push(...added);
    list.append(...added);
    items.forEach((item, k) => showLine(item, first + k, cells[k], results[k]));
    const empty = count === 0;
    $("orderEmpty").hidden = !empty;
    $("orderTotals").hidden = empty;
    for (const id of ["btClearOrder", "btDownload", "btShare", "btPrint"]) $(id).disabled = empty;
    showPager(first, cells.length, count);
    $("printDate").textContent = texts.printedOn + new Date().toLocaleDateString(language === "ru" ? "ru-RU" : "en-GB");
  }

  function showPager(first, shown, count) {
    const pages = Math.ceil(count / PAGE);
    $("orderPager").hidden = pages < 2;
    if (pages < 2) return;
    const page = Math.floor(first / PAGE);
    $("btPagePrevious").disabled = page === 0;
    $("btPageNext").disabled = page === pages - 1;
    $("edPage").value = String(page + 1);
    $("pageCount").textContent = say("pageOf", { p: pages });
    $("pageShown").textContent = say("pageShown", { a: first + 1, b: first + shown, n: count });
  }

  // The totals of the whole order; none while they are being computed.
  function showTotals(totals) {
    const busy = totals === null;
    $("orderTotals").setAttribute("aria-busy", String(busy));
    $("totalKg").textContent = busy ? "" : totals.kg;
    $("totalTonnes").textContent = busy ? "" : totals.t;
    for (const id of ["btDownload", "btShare", "btPrint"]) $(id).disabled = busy || order.lines.length === 0;
  }

  // The core's answer for each line of cells, one call for them all.
  function linesOf(cells) {
    const answer = calculator.core().orderLines([calculator.separator(), language, ...cells.flat()]);
    return answer.lines;
  }

  // The results of lines first..end, those not yet computed computed now.
  function resultsOf(first, end) {
    const missing = [];
    for (let i = first; i < end; i++) if (!order.results[i]) missing.push(i);
    if (missing.length > 0) {
      const computed = linesOf(missing.map((i) => order.lines[i]));
      missing.forEach((i, k) => (order.results[i] = computed[k]));
    }
    return order.results.slice(first, end);
  }

  function showPage(page = order.page) {
    const pages = Math.max(1, Math.ceil(order.lines.length / PAGE));
    order.page = Math.min(Math.max(0, page), pages - 1);
    const first = order.page * PAGE;
    const end = Math.min(first + PAGE, order.lines.length);
    showLines(first, order.lines.slice(first, end), resultsOf(first, end), order.lines.length);
  }

  // The order through the core: the shown page at once, then in slices the
  // totals and the file of every line, then the store. `failedFrom` counts
  // the failing lines from that one on for after(failed).
  function commit(lines, results, { failedFrom = lines.length, after = () => {} } = {}) {
    if (order.computing) order.computing.cancel();
    order.lines = lines;
    order.results = results;
    order.totals = null;
    showPage();
    showTotals(null);
    const job = calculator.core().orderJob([calculator.separator(), language]);
    let at = 0;
    let failed = 0;
    let finished = false;
    const size = callSize();
    const work = sliced(
      () => {
        const end = Math.min(at + size.get(), lines.length, at < failedFrom ? failedFrom : Infinity);
        if (end > at) {
          const before = performance.now();
          const added = job.add(lines.slice(at, end).flat());
          size.took(performance.now() - before);
          if (at >= failedFrom) failed += added.failed;
        }
        at = end;
        return at >= lines.length;
      },
      (large) => {
        const end = job.end();
        finished = true;
        order.computing = null;
        // Megabytes out of the module and into the store: for a large
        // order each in a task of its own.
        const later = large ? nextTask : (task) => task();
        later(() => {
          const file = job.file();
          job.free();
          if (order.lines !== lines) return; // a later change shows and stores itself
          order.file = file;
          order.totals = end.totals;
          order.fileName = end.fileName;
          showTotals(order.totals);
          later(() => {
            if (order.lines !== lines) return;
            keep();
            after(failed);
          });
        });
      },
    );
    work.cancel = () => {
      work.cancelled = true;
      job.free();
      $("order").removeAttribute("aria-busy");
    };
    if (!finished) order.computing = work;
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
      const result = linesOf([line])[0];
      if (!result.ok) {
        $("addStatus").textContent = result.message;
        if (result.field === "pieces") $("edPieces").focus();
        return;
      }
      $("addStatus").textContent = "";
      dropUndo();
      const results = order.results.slice();
      results[order.lines.length] = result;
      order.page = Math.floor(order.lines.length / PAGE); // where the new line is
      commit([...order.lines, line], results);
      $("orderStatus").textContent = result.sentence;
    });
  }

  function editPieces(item, value) {
    const index = item.lineIndex;
    withCore(() => {
      if (order.lines[index] === undefined || order.lines[index][PIECES] === value.trim()) return;
      // An undo from before would throw the edit away.
      dropUndo();
      $("orderStatus").textContent = "";
      const lines = order.lines.slice();
      lines[index] = [...lines[index]];
      lines[index][PIECES] = value.trim();
      const results = order.results.slice();
      delete results[index];
      commit(lines, results);
    });
  }

  function without(list, index) {
    return list.slice(0, index).concat(list.slice(index + 1));
  }

  function removeLine(item) {
    const index = item.lineIndex;
    withCore(() => {
      if (order.lines[index] === undefined) return;
      order.undo = { lines: order.lines, results: order.results };
      commit(without(order.lines, index), without(order.results, index));
      offerUndo(say("removed", { n: index + 1 }));
    });
  }

  function clearOrder() {
    if (order.lines.length === 0) return;
    withCore(() => {
      order.undo = { lines: order.lines, results: order.results };
      order.page = 0;
      commit([], []);
      offerUndo(say("cleared"));
    });
  }

  function undo() {
    if (!order.undo) return;
    const { lines, results } = order.undo;
    dropUndo();
    commit(lines, results);
    $("orderStatus").textContent = "";
    const first = $("orderLines").querySelector(".line-pieces");
    if (first) first.focus();
  }

  function watchPager() {
    const go = (page) => withCore(() => showPage(page));
    $("btPagePrevious").addEventListener("click", () => go(order.page - 1));
    $("btPageNext").addEventListener("click", () => go(order.page + 1));
    const typed = () => {
      const page = Number.parseInt($("edPage").value, 10);
      if (Number.isInteger(page)) go(page - 1);
      else $("edPage").value = String(order.page + 1);
    };
    $("edPage").addEventListener("change", typed);
    $("edPage").addEventListener("keydown", (event) => {
      if (event.key === "Enter") {
        event.preventDefault();
        typed();
      }
    });
  }

  // --- Files

  function orderFile() {
    return new File([order.file], order.fileName, { type: "text/csv" });
  }

  const hasFile = () => order.totals !== null && order.lines.length > 0;

  function download() {
    if (!hasFile()) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(orderFile());
    link.download = order.fileName;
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
    if (!hasFile()) return;
    navigator.share({ files: [orderFile()], title: texts.orderTitle }).catch(() => {
      /* the user closed the share sheet */
    });
  }

  // An order file's lines through the core, in slices: done(lines, dropped)
  // with each line's cells and the lines that could not be kept whole, or
  // failed(message) when the file holds no order.
  function readOrderFile(bytes, done, failed) {
    const file = calculator.core().orderFile(bytes);
    const lines = [];
    const dropped = [];
    let message = null;
    const size = callSize();
    // Megabytes copied into the module take a task of their own.
    const later = bytes.length > LARGE_FILE ? nextTask : (task) => task();
    later(() =>
      sliced(
        () => {
          const before = performance.now();
          const read = file.next(size.get());
          size.took(performance.now() - before);
          if (!read.ok) {
            message = read.message;
            return true;
          }
          for (const line of read.lines) lines.push(line.cells);
          dropped.push(...read.skipped);
          return read.done;
        },
        () => {
          file.free();
          if (message === null) done(lines, dropped);
          else failed(message);
        },
      ),
    );
  }

  // Reads an order file into the order: every line it holds is added, those
  // that fail with their messages; a line that cannot be kept whole is named
  // and counted among the failed ones.
  async function readFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      $("orderStatus").textContent = say("readNothing", { f: file.name }) + error.message;
      return;
    }
    withCore(() => {
      $("order").setAttribute("aria-busy", "true");
      readOrderFile(
        bytes,
        (added, dropped) => {
          dropUndo();
          const before = order.lines.length;
          const results = order.results.slice();
          results.length = before + added.length;
          commit(order.lines.concat(added), results, {
            failedFrom: before,
            after: (failed) => {
              $("order").removeAttribute("aria-busy");
              $("orderStatus").textContent = [
                say("readSummary", { f: file.name, n: added.length + dropped.length, m: failed + dropped.length }),
                ...dropped.map((line) => `${line.number}: ${line.message}`),
              ].join(" ");
            },
          });
        },
        (message) => {
          $("order").removeAttribute("aria-busy");
          $("orderStatus").textContent = say("readNothing", { f: file.name }) + message;
        },
      );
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
      $("printDate").textContent =
        texts.printedOn + new Date().toLocaleDateString(language === "ru" ? "ru-RU" : "en-GB");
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
  watchPager();
  watchFiles();
  watchMassToLength();
  const stored = readStore();
  // The first page as last shown, at once, when it belongs to the stored
  // order file; anything else waits for the core. While the module,
  // language and decimal symbol are those that gave it, its totals are the
  // core's still, and the order is only read again, not computed.
  const view = stored.view;
  const key = viewKey();
  const viewFits =
    view &&
    typeof stored.file === "string" &&
    Object.keys(key).every((name) => view[name] === key[name]) &&
    Number.isInteger(view.count) &&
    view.count > 0 &&
    view.totals &&
    Array.isArray(view.lines) &&
    Array.isArray(view.results) &&
    view.lines.length === Math.min(PAGE, view.count) &&
    view.results.length === view.lines.length &&
    view.lines.every((cells) => Array.isArray(cells) && cells.length === CELLS) &&
    view.digest === digest(stored.file);
  let shortcut = null;
  if (viewFits) {
    try {
      showLines(0, view.lines, view.results, view.count);
      showTotals(view.totals);
      shortcut = view;
    } catch {
      // A damaged shortcut: the core shows the order instead.
      items.splice(0).forEach((item) => item.remove());
    }
  }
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
      readOrderFile(
        new TextEncoder().encode(stored.file),
        (lines) => {
          if (shortcut && lines.length === shortcut.count) {
            order.lines = lines;
            order.results = shortcut.results.slice();
            order.results.length = lines.length;
            order.totals = shortcut.totals;
            order.file = stored.file;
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
          showLines(0, [], [], 0);
          finish();
        },
      );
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
