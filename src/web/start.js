// The first script of the page: the module is fetched and compiled while the
// rest of the page is read; page.js hands it to the core's loader. The
// calculator stays hidden (class no-js) where it could never calculate.
"use strict";

window.trubaCoreModule =
  typeof WebAssembly === "object"
    ? WebAssembly.compileStreaming(fetch("truba-core.wasm"))
        // A host that gives .wasm another type: compiled from the bytes.
        .catch(() =>
          fetch("truba-core.wasm")
            .then((response) => response.arrayBuffer())
            .then(WebAssembly.compile),
        )
    : null;
if (window.trubaCoreModule) {
  window.trubaCoreModule.catch(() => {
    /* page.js reports it */
  });
  document.documentElement.classList.remove("no-js");
}

// A stored order is drawn by the page's last scripts. The browser may paint
// before they run (a slow device, a busy one), and everything below the list
// would then jump down by its height. Until the document is read, that part
// stays out of the layout (page.css), so it first appears in its place.
try {
  // order.js's STORE_KEY.
  if (localStorage.getItem("truba.order") !== null) {
    document.documentElement.classList.add("order-pending");
    document.addEventListener("DOMContentLoaded", () => document.documentElement.classList.remove("order-pending"));
  }
} catch {
  /* a browser that keeps nothing has no stored order */
}
