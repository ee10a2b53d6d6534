// The order's files: an order file opened or dropped and read into the
// order, the order's own file downloaded, shared or printed.
"use strict";

/* exported buildOrderFiles */

// context: the order section's (order.js); order: the order's file as
// {text, name} while it is there (file()), and append(lines, after), which
// adds lines and calls after(failed) with how many of them failed.
function buildOrderFiles({ $, texts, say, withCore, core, list }, order) {
  const asFile = ({ text, name }) => new File([text], name, { type: "text/csv" });

  function download() {
    const file = order.file();
    if (!file) return;
    const link = document.createElement("a");
    link.href = URL.createObjectURL(asFile(file));
    link.download = file.name;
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
    const file = order.file();
    if (!file) return;
    navigator.share({ files: [asFile(file)], title: texts.orderTitle }).catch(() => {
      /* the user closed the share sheet */
    });
  }

  // What a read added, the failed lines among them, and each line that
  // could not be kept whole named with its message.
  function readSummary(name, added, failed, dropped) {
    return [
      say("readSummary", { f: name, n: added + dropped.length, m: failed + dropped.length }),
      ...dropped.map((line) => `${line.number}: ${line.message}`),
    ].join(" ");
  }

  // Reads an order file into the order: every line it holds is added, those
  // that fail with their messages; a line that cannot be kept whole is named
  // and counted among the failed ones.
  async function readFile(file) {
    let bytes;
    try {
      bytes = new Uint8Array(await file.arrayBuffer());
    } catch (error) {
      list.announce(say("readNothing", { f: file.name }) + error.message);
      return;
    }
    withCore(() => {
      list.showBusy(true);
      core.read(
        bytes,
        (added, dropped) =>
          order.append(added, (failed) => {
            list.showBusy(false);
            list.announce(readSummary(file.name, added.length, failed, dropped));
          }),
        (message) => {
          list.showBusy(false);
          list.announce(say("readNothing", { f: file.name }) + message);
        },
      );
    });
  }

  function watchOpening() {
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
  }

  function watchOrderFile() {
    $("btDownload").addEventListener("click", download);
    $("btShare").hidden = !canShareFiles();
    $("btShare").addEventListener("click", share);
    $("btPrint").addEventListener("click", () => window.print());
  }

  watchOpening();
  watchOrderFile();
}
