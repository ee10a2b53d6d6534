// The order through the core: a page's lines in one call, and a whole order
// computed or an order file read a slice of lines at a time, so that no task
// of the page takes long however many lines there are.
"use strict";

/* exported orderLineForm, buildOrderCore */

// An order line on the page is an object of its input cells by their
// columns' keys (the page data's orderColumns); the core takes and gives the
// cells as texts in the order file's column order, which is that list's.
function orderLineForm(keys) {
  // Every line of one shape, which the engine keeps compact and fast.
  const blank = Object.fromEntries(keys.map((key) => [key, ""]));
  return {
    // A line of the cells given, the others empty; a key the core does not
    // have is a fault of the page.
    line(cells) {
      for (const key of Object.keys(cells)) if (!Object.hasOwn(blank, key)) throw new Error(`no order column ${key}`);
      return { ...blank, ...cells };
    },
    // A line of texts in the file's column order; columns are only ever
    // added at the end, so an earlier version's shorter line is its first cells.
    fromTexts(texts) {
      const line = { ...blank };
      for (let i = 0; i < keys.length; i++) line[keys[i]] = texts[i] ?? "";
      return line;
    },
    isTexts: (texts) => Array.isArray(texts) && texts.length > 0 && texts.length <= keys.length,
    texts: (line) => keys.map((key) => line[key] ?? ""),
    // The texts of lines one after the other, as the core takes a list of lines.
    textsOfLines(lines) {
      const texts = [];
      for (const line of lines) for (const key of keys) texts.push(line[key] ?? "");
      return texts;
    },
  };
}

// context: the order section's (order.js).
function buildOrderCore({ calculator, language, lineForm }) {
  // Slices of about this many milliseconds, and of a bounded number of
  // lines for each call of the core.
  const SLICE_MS = 20;
  const LINES_PER_CALL = 100;
  const LARGE_FILE = 1 << 20; // bytes

  // A task of its own, queued behind the page's other timers, so that
  // they and the browser's input and painting get their turn between slices.
  const nextTask = (task) => setTimeout(task, 0);
  const atOnce = (task) => task();

  // step() does a bounded piece of the work and says whether it is all done;
  // slices of SLICE_MS run until then, each in a task of its own, and
  // done(sliced) follows. A small order is done at once, in the caller's task.
  function sliced(step, done) {
    let cancelled = false;
    let yielded = false;
    const run = () => {
      if (cancelled) return;
      const until = performance.now() + SLICE_MS;
      for (;;) {
        if (step()) break;
        if (performance.now() >= until) {
          yielded = true;
          nextTask(run);
          return;
        }
      }
      if (yielded) nextTask(() => cancelled || done(true));
      else done(false);
    };
    run();
    return { cancel: () => (cancelled = true) };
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

  // The core's answer for each line, one call for them all.
  function linesOf(lines) {
    return calculator.core().orderLines([calculator.separator(), language, ...lineForm.textsOfLines(lines)]).lines;
  }

  // The totals and the file of the order's lines, in slices; then
  // done({totals, fileName, file, failed}, later), `failed` counting the
  // failing lines from `failedFrom` on, and `later` running a task after it
  // in a task of its own when the order was large. Megabytes out of the
  // module take a task of their own too. Gives what cancels it.
  function compute(lines, failedFrom, done) {
    const job = calculator.core().orderJob([calculator.separator(), language]);
    let freed = false;
    const free = () => {
      if (!freed) job.free();
      freed = true;
    };
    let at = 0;
    let failed = 0;
    const size = callSize();
    const step = () => {
      const end = Math.min(at + size.get(), lines.length, at < failedFrom ? failedFrom : Infinity);
      if (end > at) {
        const before = performance.now();
        const added = job.add(lineForm.textsOfLines(lines.slice(at, end)));
        size.took(performance.now() - before);
        if (at >= failedFrom) failed += added.failed;
      }
      at = end;
      return at >= lines.length;
    };
    const slices = sliced(step, (large) => {
      const end = job.end();
      const later = large ? nextTask : atOnce;
      later(() => {
        if (freed) return; // cancelled
        const file = job.file();
        free();
        done({ totals: end.totals, fileName: end.fileName, file, failed }, later);
      });
    });
    return {
      running: () => !freed,
      cancel() {
        slices.cancel();
        free();
      },
    };
  }

  // An order file's lines, in slices: done(lines, dropped) with its lines
  // and those that could not be kept whole, or failed(message) when the file
  // holds no order.
  function read(bytes, done, failed) {
    const file = calculator.core().orderFile(bytes);
    const lines = [];
    const dropped = [];
    let message = null;
    const size = callSize();
    const step = () => {
      const before = performance.now();
      const answer = file.next(size.get());
      size.took(performance.now() - before);
      if (!answer.ok) {
        message = answer.message;
        return true;
      }
      for (const line of answer.lines) lines.push(lineForm.fromTexts(line.cells));
      dropped.push(...answer.skipped);
      return answer.done;
    };
    // Megabytes copied into the module take a task of their own.
    const later = bytes.length > LARGE_FILE ? nextTask : atOnce;
    later(() =>
      sliced(step, () => {
        file.free();
        if (message === null) done(lines, dropped);
        else failed(message);
      }),
    );
  }

  return { nextTask, linesOf, compute, read };
}
