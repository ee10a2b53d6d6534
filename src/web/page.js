// The page's side of the calculator: it maps the core's answers and tables
// onto the page, as the desktop window maps them onto its widgets. No rule of
// the calculator lives here.
"use strict";

(() => {
  const $ = (id) => document.getElementById(id);
  const pageMessage = (id) =>
    $("pageMessages").content.querySelector(`[data-id="${id}"]`).textContent;

  // Pixels of the scheme picture at its 1x size; the click ranges are in them.
  const SCHEME_WIDTH = 228;

  // --- The core through its C functions ----------------------------------

  // Texts go in as UTF-8 with their length; answers come back as JSON in
  // memory the page frees.
  function bindCore(module) {
    const c = {
      malloc: module._malloc,
      free: module._free,
      commaToPoint: module._truba_comma_to_point,
      calculate: module._truba_calculate,
      typeAtSchemeX: module._truba_type_at_scheme_x,
      isFriday13: module._truba_is_friday13,
    };
    function withText(text, use) {
      const size = module.lengthBytesUTF8(text);
      const pointer = c.malloc(size + 1);
      if (!pointer) throw new Error("out of memory");
      try {
        module.stringToUTF8(text, pointer, size + 1);
        return use(pointer, size);
      } finally {
        c.free(pointer);
      }
    }
    // Each text as a pointer and a size, in order.
    function withTexts(texts, use, taken = []) {
      if (texts.length === 0) return use(...taken);
      return withText(texts[0], (pointer, size) => withTexts(texts.slice(1), use, [...taken, pointer, size]));
    }
    function answer(pointer) {
      if (!pointer) throw new Error("out of memory");
      try {
        return JSON.parse(module.UTF8ToString(pointer));
      } finally {
        c.free(pointer);
      }
    }
    return {
      commaToPoint: (text) => withText(text, (p, n) => answer(c.commaToPoint(p, n))),
      calculate: (request) =>
        withTexts([request.a, request.b, request.wall, request.length, request.separator],
          (...texts) => answer(c.calculate(request.type, request.material, ...texts))),
      typeAtSchemeX: (x) => c.typeAtSchemeX(x),
      isFriday13: (date) => c.isFriday13(date.getFullYear(), date.getMonth() + 1, date.getDate()) === 1,
    };
  }

  // --- The browser's side of the platform --------------------------------

  // The decimal symbol of the browser's language, as the window takes the
  // one of the regional settings.
  function decimalSymbol() {
    try {
      const part = new Intl.NumberFormat(navigator.language)
        .formatToParts(1.5).find((p) => p.type === "decimal");
      return part ? part.value : ".";
    } catch {
      return ".";
    }
  }

  // --- The calculator -----------------------------------------------------

  // The calculator works from the page's own texts and lists at once;
  // Calculate, the picture and copying need the core's answers, so what the
  // user does with them before the module is ready waits for it, in order.
  function buildCalculator(data) {
    const t = data.texts;
    const sizeFields = { a: $("edA"), b: $("edB"), wall: $("edSt"), length: $("edL") };
    const results = { massPerMetre: $("edPogMass"), totalMass: $("edMass") };
    let separator = decimalSymbol();
    let core = null;
    // Fixed for the page's life by the device's date when the core arrives.
    let locked = false;
    const waiting = [];

    function withCore(action) {
      if (core) {
        action();
        return;
      }
      waiting.push(action);
      $("btCalc").setAttribute("aria-busy", "true");
    }

    // The round layout as the window opens, with its shorter hint.
    showLayout(data.layouts[0], t.initialLedHint);

    function showLayout(layout, ledHint = layout.ledHint) {
      $("lbA").textContent = layout.sizeCaption;
      $("rowB").hidden = !layout.showsSideB;
      const led = $("shLed");
      led.style.left = `${(layout.ledLeft / SCHEME_WIDTH) * 100}%`;
      led.title = ledHint;
      led.setAttribute("aria-label", `${t.ledName}: ${ledHint}`);
    }

    // --- Results made stale by edits

    function clearResults(stale) {
      if (stale.massPerMetre) results.massPerMetre.textContent = "";
      if (stale.totalMass) results.totalMass.textContent = "";
    }

    // A text set from code counts as an edit when it differs, as in the window.
    function setFieldText(field, text, input) {
      if (field.value === text) return;
      field.value = text;
      clearResults(data.staleAfterEdit[input]);
    }

    for (const [input, field] of Object.entries(sizeFields))
      field.addEventListener("input", () => clearResults(data.staleAfterEdit[input]));
    $("cbMetall").addEventListener("change", () => clearResults(data.staleAfterEdit.material));

    // --- Pipe type

    function emptyFieldsAndFocus() {
      setFieldText(sizeFields.a, "", "a");
      setFieldText(sizeFields.b, "", "b");
      setFieldText(sizeFields.wall, "", "wall");
      clearResults({ massPerMetre: true, totalMass: true });
      sizeFields.a.focus();
    }

    $("cbTip").addEventListener("change", () => {
      const layout = data.layouts[$("cbTip").selectedIndex];
      if (layout) showLayout(layout);
      emptyFieldsAndFocus();
    });

    // A release of any button or finger over the picture; a press of the
    // primary button keeps the pointer, so its release counts wherever it
    // happens.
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
      const x = Math.floor(((event.clientX - box.left) * SCHEME_WIDTH) / box.width);
      const ready = core !== null;
      if (ready && locked) return;
      // Before the module the fields empty at once, so that what the user
      // types next stays; the type follows when the core can name it.
      if (!ready) emptyFieldsAndFocus();
      withCore(() => {
        if (locked) return;
        const row = core.typeAtSchemeX(x);
        if (row >= 0 && $("cbTip").selectedIndex !== row) {
          $("cbTip").selectedIndex = row;  // no change event, as a selection from code
          showLayout(data.layouts[row]);
        }
        if (ready) emptyFieldsAndFocus();
      });
    });

    // --- Calculate

    const fieldOfInput = { a: sizeFields.a, b: sizeFields.b, wall: sizeFields.wall, length: sizeFields.length };

    function calculate() {
      for (const [input, field] of Object.entries(sizeFields))
        setFieldText(field, core.commaToPoint(field.value), input);
      const outcome = core.calculate({
        type: $("cbTip").selectedIndex,
        material: $("cbMetall").selectedIndex,
        a: sizeFields.a.value,
        b: sizeFields.b.value,
        wall: sizeFields.wall.value,
        length: sizeFields.length.value,
        separator,
      });
      if (outcome.failure === "") {
        results.massPerMetre.textContent = outcome.massPerMetre;
        results.totalMass.textContent = outcome.totalMass;
        return;
      }
      const field = outcome.failure === "input" ? fieldOfInput[outcome.field] || $("cbTip") : null;
      showError(outcome.failure === "input" ? t.errorTitle : t.title, outcome.message, field, outcome.field);
    }

    $("inputs").addEventListener("submit", (event) => {
      event.preventDefault();
      withCore(() => {
        if (!locked) calculate();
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

    // --- The error box: modal; when it closes, the field it names is
    // emptied and focused.

    // A dialog gives the focus back to where it was when it closes, unless
    // its own ending puts it elsewhere.
    function showDialog(dialog, onClose) {
      const before = document.activeElement;
      dialog.addEventListener("close", () => {
        if (onClose && onClose()) return;
        if (before && before.isConnected) before.focus();
      }, { once: true });
      dialog.showModal();
    }

    function showError(title, message, field, input) {
      $("errorTitle").textContent = title;
      $("errorText").textContent = message;
      showDialog($("errorBox"), () => {
        if (!field) return false;
        if (field.tagName !== "SELECT") {
          field.value = "";
          clearResults(data.staleAfterEdit[input]);
        }
        field.focus();
        return true;
      });
    }
    $("errorOk").addEventListener("click", () => $("errorBox").close());

    // --- About

    $("btAbout").addEventListener("click", () => {
      showDialog($("aboutBox"));
      $("mmCalc").scrollTop = 0;
    });
    $("btOK").addEventListener("click", () => $("aboutBox").close());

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
    $("btCopyMP").addEventListener("click", () => withCore(() => copy(results.massPerMetre)));
    $("btCopyMR").addEventListener("click", () => withCore(() => copy(results.totalMass)));

    window.addEventListener("languagechange", () => { separator = decimalSymbol(); });

    // The focus in the first field, unless the user has put it elsewhere.
    if (document.activeElement === document.body || document.activeElement === null) sizeFields.a.focus();

    // --- The core's answers from here on; Friday the 13th leaves only the
    // notice, the picture (which then ignores clicks) and the empty copy
    // buttons.

    return (boundCore) => {
      core = boundCore;
      locked = core.isFriday13(new Date());
      if (locked) {
        for (const id of ["btAbout", "inputs", "lbResults", "lbPogMass", "edPogMass", "lbMass", "edMass",
          "lbScheme", "shLed"]) $(id).hidden = true;
        $("lbF13").textContent = t.friday13;
        $("lbF13").hidden = false;
      }
      for (const action of waiting.splice(0)) action();
      $("btCalc").removeAttribute("aria-busy");
      document.documentElement.dataset.ready = "true";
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
  window.createTrubaCore({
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
    .then(() => {
      // Stores the site for offline use, once the calculator works.
      if ("serviceWorker" in navigator)
        navigator.serviceWorker.register("sw.js").catch(() => { /* the page works without it */ });
    }, () => fail("loadFailed"));
})();
