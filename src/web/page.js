// The page's side of the calculator: it maps the core's answers and tables
// onto the page, as the desktop window maps them onto its widgets. No rule of
// the calculator lives here.
"use strict";

/* global buildOrderSection */

(() => {
  const $ = (id) => document.getElementById(id);
  const pageMessage = (id) => $("pageMessages").content.querySelector(`[data-id="${id}"]`).textContent;

  // --- The core through its C functions ----------------------------------

  // Answers come back as JSON in memory the page frees.
  function bindCore(module) {
    const c = {
      malloc: module._malloc,
      free: module._free,
      calculate: module._truba_calculate,
      typeAtSchemeX: module._truba_type_at_scheme_x,
      isFriday13: module._truba_is_friday13,
      orderLines: module._truba_order_lines,
      orderBegin: module._truba_order_begin,
      orderAdd: module._truba_order_add,
      orderEnd: module._truba_order_end,
      orderFile: module._truba_order_file,
      orderFileSize: module._truba_order_file_size,
      orderFree: module._truba_order_free,
      readBegin: module._truba_order_read_begin,
      readNext: module._truba_order_read_next,
      readFree: module._truba_order_read_free,
      massToLength: module._truba_mass_to_length,
    };
    // A text as it is: the order file's byte order mark too, which
    // TextDecoder (and so emscripten's UTF8ToString) would drop unless told.
    const decoder = new TextDecoder("utf-8", { ignoreBOM: true });
    const textAt = (pointer, size) => decoder.decode(module.HEAPU8.subarray(pointer, pointer + size));
    function text(pointer) {
      if (!pointer) throw new Error("out of memory");
      try {
        return textAt(pointer, module.HEAPU8.indexOf(0, pointer) - pointer);
      } finally {
        c.free(pointer);
      }
    }
    const answer = (pointer) => JSON.parse(text(pointer));
    const handle = (pointer) => {
      if (!pointer) throw new Error("out of memory");
      return pointer;
    };
    // A block as the C functions read it: 32-bit words (the leading words,
    // then each text as its address and UTF-8 size), the texts after them in
    // the same block.
    function withWords(leading, texts, call) {
      const sizes = texts.map((text) => module.lengthBytesUTF8(text));
      const wordBytes = (leading.length + 2 * texts.length) * 4;
      const block = c.malloc(wordBytes + sizes.reduce((sum, size) => sum + size + 1, 0));
      if (!block) throw new Error("out of memory");
      try {
        const words = [...leading];
        let at = block + wordBytes;
        texts.forEach((text, i) => {
          module.stringToUTF8(text, at, sizes[i] + 1);
          words.push(at, sizes[i]);
          at += sizes[i] + 1;
        });
        module.HEAP32.set(words, block / 4);
        return call(block);
      } finally {
        c.free(block);
      }
    }
    // Calculate's request (web_api.cpp): the type and material rows, then the
    // typed fields in the order Calculate reads them and the decimal symbol.
    const calculate = (request) =>
      answer(withWords([request.type, request.material], [...request.fields, request.separator], c.calculate));
    // A list of texts (order_api.cpp): their count first.
    const withTexts = (texts, call) => withWords([texts.length], texts, call);
    // A file's bytes as they are.
    function withBytes(bytes, call) {
      const block = c.malloc(Math.max(bytes.length, 1));
      if (!block) throw new Error("out of memory");
      try {
        module.HEAPU8.set(bytes, block);
        return call(block, bytes.length);
      } finally {
        c.free(block);
      }
    }
    return {
      calculate,
      typeAtSchemeX: (x) => c.typeAtSchemeX(x),
      isFriday13: (date) => c.isFriday13(date.getFullYear(), date.getMonth() + 1, date.getDate()) === 1,
      orderLines: (texts) => answer(withTexts(texts, c.orderLines)),
      // An order computed a slice of lines at a time (order_api.cpp).
      orderJob(texts) {
        const job = handle(withTexts(texts, c.orderBegin));
        return {
          add: (cells) => answer(withTexts(cells, (words) => c.orderAdd(job, words))),
          end: () => answer(c.orderEnd(job)),
          file: () => textAt(c.orderFile(job), c.orderFileSize(job)),
          free: () => c.orderFree(job),
        };
      },
      // An order file read a slice of lines at a time.
      orderFile(bytes) {
        const file = handle(withBytes(bytes, c.readBegin));
        return { next: (most) => answer(c.readNext(file, most)), free: () => c.readFree(file) };
      },
      massToLength: (texts) => answer(withTexts(texts, c.massToLength)),
    };
  }

  // --- The browser's side of the platform --------------------------------

  // The decimal symbol of the browser's language, as the window takes the
  // one of the regional settings.
  function decimalSymbol() {
    try {
      const part = new Intl.NumberFormat(navigator.language).formatToParts(1.5).find((p) => p.type === "decimal");
      return part ? part.value : ".";
    } catch {
      return ".";
    }
  }

  // --- The calculator -----------------------------------------------------

  // What the sections share: the page data, the fields and results by their
  // input's name, and the core once it is there. The calculator works from the
  // page's own texts and lists at once; Calculate, the picture and copying
  // need the core's answers, so what the user does with them before the module
  // is ready waits for it, in order.
  function calculatorState(data) {
    return {
      data,
      // The typed fields by the core's names, in the order Calculate reads
      // them; each names its input in data-input.
      sizeFields: Object.fromEntries(
        data.typedFields.map((input) => [input, document.querySelector(`[data-input="${input}"]`)]),
      ),
      results: { massPerMetre: $("edPogMass"), totalMass: $("edMass") },
      separator: decimalSymbol(),
      core: null,
      locked: false, // fixed for the page's life by the device's date when the core arrives
      waiting: [],
      resultsShown: () => {}, // told whether the mass of 1 metre is shown
    };
  }

  function withCore(state, action) {
    if (state.core) {
      action();
      return;
    }
    state.waiting.push(action);
    $("btCalc").setAttribute("aria-busy", "true");
  }

  function showLayout(state, layout, ledHint = layout.ledHint) {
    $("lbA").textContent = layout.sizeCaption;
    $("rowB").hidden = !layout.showsSideB;
    const led = $("shLed");
    led.style.setProperty("--led-left", String(layout.ledLeft)); // page.css places it on the drawing's scale
    led.title = ledHint;
    led.setAttribute("aria-label", `${state.data.controls.shLed.name}: ${ledHint}`);
  }

  // --- Results made stale by edits

  function clearResults(state, stale) {
    if (stale.massPerMetre) {
      state.results.massPerMetre.textContent = "";
      state.resultsShown(false);
    }
    if (stale.totalMass) state.results.totalMass.textContent = "";
  }

  // A text set from code counts as an edit when it differs, as in the window.
  function setFieldText(state, input, text) {
    const field = state.sizeFields[input];
    if (field.value === text) return;
    field.value = text;
    clearResults(state, state.data.staleAfterEdit[input]);
  }

  function watchEdits(state) {
    for (const [input, field] of Object.entries(state.sizeFields))
      field.addEventListener("input", () => clearResults(state, state.data.staleAfterEdit[input]));
    $("cbMetall").addEventListener("change", () => clearResults(state, state.data.staleAfterEdit.material));
  }

  // --- Pipe type

  // The fields the core's table names empty (the sizes; the length stays), as in the window.
  function emptyFieldsAndFocus(state) {
    for (const [input, emptied] of Object.entries(state.data.emptiedByTypeChange))
      if (emptied) state.sizeFields[input].value = "";
    clearResults(state, state.data.staleAfterEdit.type);
    $("edA").focus();
  }

  function watchTypeList(state) {
    $("cbTip").addEventListener("change", () => {
      const layout = state.data.layouts[$("cbTip").selectedIndex];
      if (layout) showLayout(state, layout);
      emptyFieldsAndFocus(state);
    });
  }

  // A release of any button or finger over the picture; a press of the
  // primary button keeps the pointer, so its release counts wherever it
  // happens.
  function watchScheme(state) {
    const scheme = $("imScheme");
    scheme.addEventListener("pointerdown", (event) => {
      if (event.button === 0 && event.pointerType === "mouse") scheme.setPointerCapture(event.pointerId);
    });
    // After a tap the browser sends a mouse press of its own, which would
    // take the focus from the size field to the page.
    scheme.addEventListener("mousedown", (event) => event.preventDefault());
    scheme.addEventListener("contextmenu", (event) => event.preventDefault());
    scheme.addEventListener("pointerup", (event) => {
      const box = scheme.getBoundingClientRect();
      const x = Math.floor(((event.clientX - box.left) * state.data.scheme.width) / box.width);
      const ready = state.core !== null;
      if (ready && state.locked) return;
      // Before the module the fields empty at once, so that what the user
      // types next stays; the type follows when the core can name it.
      if (!ready) emptyFieldsAndFocus(state);
      withCore(state, () => {
        if (state.locked) return;
        const row = state.core.typeAtSchemeX(x);
        if (row >= 0 && $("cbTip").selectedIndex !== row) {
          $("cbTip").selectedIndex = row; // no change event, as a selection from code
          showLayout(state, state.data.layouts[row]);
        }
        if (ready) emptyFieldsAndFocus(state);
      });
    });
  }

  // --- Calculate

  function calculate(state) {
    const inputs = state.data.typedFields;
    const outcome = state.core.calculate({
      type: $("cbTip").selectedIndex,
      material: $("cbMetall").selectedIndex,
      fields: inputs.map((input) => state.sizeFields[input].value),
      separator: state.separator,
    });
    // The rewritten texts go back first: a changed one makes its results stale.
    for (const input of inputs) setFieldText(state, input, outcome.fields[input]);
    if (outcome.failure === "") {
      state.results.massPerMetre.textContent = outcome.massPerMetre;
      state.results.totalMass.textContent = outcome.totalMass;
      state.resultsShown(true);
      return;
    }
    const texts = state.data.texts;
    if (outcome.failure === "input") showError(state, texts.errorTitle, outcome.message, outcome.field);
    else showError(state, texts.title, outcome.message, null);
  }

  function watchCalculate(state) {
    $("inputs").addEventListener("submit", (event) => {
      event.preventDefault();
      withCore(state, () => {
        if (!state.locked) calculate(state);
      });
    });
    // Enter in a closed list calculates, as in the window.
    for (const list of [$("cbTip"), $("cbMetall")]) {
      list.addEventListener("keydown", (event) => {
        if (event.key === "Enter" && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
          event.preventDefault();
          $("btCalc").click();
        }
      });
    }
    window.addEventListener("languagechange", () => {
      state.separator = decimalSymbol();
    });
  }

  // --- Dialogs

  // A dialog gives the focus back to where it was when it closes, unless
  // its own ending puts it elsewhere.
  function showDialog(dialog, onClose) {
    const before = document.activeElement;
    dialog.addEventListener(
      "close",
      () => {
        if (onClose && onClose()) return;
        if (before && before.isConnected) before.focus();
      },
      { once: true },
    );
    dialog.showModal();
  }

  // The error box: modal; when it closes, the field its input names is
  // emptied and focused, the type list only focused.
  function showError(state, title, message, input) {
    $("errorTitle").textContent = title;
    $("errorText").textContent = message;
    showDialog($("errorBox"), () => {
      if (input === null) return false;
      const field = state.sizeFields[input];
      if (field) {
        field.value = "";
        clearResults(state, state.data.staleAfterEdit[input]);
        field.focus();
      } else {
        $("cbTip").focus();
      }
      return true;
    });
  }

  function watchDialogs() {
    $("errorOk").addEventListener("click", () => $("errorBox").close());
    $("btAbout").addEventListener("click", () => {
      showDialog($("aboutBox"));
      $("mmCalc").scrollTop = 0;
    });
    $("btOK").addEventListener("click", () => $("aboutBox").close());
  }

  // --- Copy: the whole shown text, nothing when the field is empty.

  async function copy(output) {
    $("copyStatus").textContent = "";
    const text = output.textContent;
    const range = document.createRange();
    range.selectNodeContents(output);
    const selection = window.getSelection();
    selection.removeAllRanges();
    selection.addRange(range);
    if (text === "") return;
    try {
      await navigator.clipboard.writeText(text);
    } catch {
      $("copyStatus").textContent = pageMessage("copyRefused");
    }
  }

  function watchCopyButtons(state) {
    $("btCopyMP").addEventListener("click", () => withCore(state, () => copy(state.results.massPerMetre)));
    $("btCopyMR").addEventListener("click", () => withCore(state, () => copy(state.results.totalMass)));
  }

  // --- The core's answers from here on; Friday the 13th leaves only the
  // notice, the picture (which then ignores clicks) and the empty copy
  // buttons.

  function takeCore(state, order, core) {
    state.core = core;
    state.locked = core.isFriday13(new Date());
    if (state.locked) {
      order.lock();
      for (const id of [
        "btAbout",
        "inputs",
        "lbResults",
        "lbPogMass",
        "edPogMass",
        "lbMass",
        "edMass",
        "lbScheme",
        "shLed",
      ])
        $(id).hidden = true;
      $("lbF13").textContent = state.data.texts.friday13;
      $("lbF13").hidden = false;
    }
    // What the user asked for first; the stored order in a task of its own
    // after it, so that a Calculate pressed meanwhile is not kept waiting.
    for (const action of state.waiting.splice(0)) action();
    $("btCalc").removeAttribute("aria-busy");
    document.documentElement.dataset.ready = "true";
    setTimeout(() => {
      const orderReady = () => (document.documentElement.dataset.orderReady = "true");
      if (state.locked) orderReady();
      else order.start().then(orderReady);
    });
  }

  // Wires every section; the answer takes the bound core when it arrives.
  function buildCalculator(data) {
    const state = calculatorState(data);
    // The round layout as the window opens, with its shorter hint.
    showLayout(state, data.layouts[0], data.texts.initialLedHint);
    watchEdits(state);
    watchTypeList(state);
    watchScheme(state);
    watchCalculate(state);
    watchDialogs();
    watchCopyButtons(state);
    const order = buildOrderSection(orderView(state));
    // The focus in the first field, unless the user has put it elsewhere.
    if (document.activeElement === document.body || document.activeElement === null) $("edA").focus();
    return (core) => takeCore(state, order, core);
  }

  // What the order section takes from the calculator: the pipe in it as an
  // order line's cells by their columns' keys, the core, and when a result
  // is shown.
  function orderView(state) {
    return {
      data: state.data,
      core: () => state.core,
      separator: () => state.separator,
      withCore: (action) =>
        withCore(state, () => {
          if (!state.locked) action();
        }),
      pipeLine: () => {
        const layout = state.data.layouts[$("cbTip").selectedIndex] || state.data.layouts[0];
        const value = (input) => state.sizeFields[input].value;
        return {
          type: layout.row,
          material: state.data.materials[$("cbMetall").selectedIndex] || "",
          a: value("a"),
          b: layout.showsSideB ? value("b") : "",
          wall: value("wall"),
          length: value("length"),
        };
      },
      onResults: (listener) => {
        state.resultsShown = listener;
      },
    };
  }

  // --- Start --------------------------------------------------------------

  function fail(id) {
    $("status").textContent = pageMessage(id);
    $("status").hidden = false;
    $("calculator").hidden = true;
  }

  if (!window.trubaCoreModule || typeof window.createTrubaCore !== "function") {
    fail(window.trubaCoreModule === null ? "noWasm" : "loadFailed");
    return;
  }
  const coreArrived = buildCalculator(JSON.parse($("pageData").textContent));
  window
    .createTrubaCore({
      // The module start.js is already compiling.
      instantiateWasm(imports, receive) {
        window.trubaCoreModule
          .then((module) => WebAssembly.instantiate(module, imports))
          .then((instance) => receive(instance))
          .catch(() => fail("loadFailed"));
        return {};
      },
    })
    .then((module) => coreArrived(bindCore(module)))
    .then(
      () => {
        // Stores the site for offline use, once the calculator works.
        if ("serviceWorker" in navigator)
          navigator.serviceWorker.register("sw.js").catch(() => {
            /* the page works without it */
          });
      },
      () => fail("loadFailed"),
    );
})();
