// Firefox ESR for the page tests, driven by puppeteer-core over WebDriver
// BiDi; browser.py sends one JSON command a line on stdin and reads one JSON
// answer a line on stdout.
//
//   node firefox.mjs LANGUAGE WIDTH HEIGHT
import readline from "node:readline";
import puppeteer from "puppeteer-core";

const [language, width, height] = [process.argv[2], Number(process.argv[3]), Number(process.argv[4])];

// Selenium's key characters, as browser.py sends them.
const KEYS = {
  "\ue009": "Control",
  "\ue008": "Shift",
  "\ue00a": "Alt",
  "\ue017": "Delete",
  "\ue007": "Enter",
  "\ue006": "Enter",
  "\ue00c": "Escape",
  "\ue004": "Tab",
  "\ue003": "Backspace",
};
const MODIFIERS = new Set(["Control", "Shift", "Alt"]);

const browser = await puppeteer.launch({
  browser: "firefox",
  executablePath: process.env.TRUBA_FIREFOX || "/usr/bin/firefox-esr",
  headless: true,
  args: [`--width=${width}`, `--height=${height}`],
  extraPrefsFirefox: {
    "intl.accept_languages": language,
    "intl.locale.requested": language,
    // Scrollbars over the page, as on phones, so 320 px stay 320 px.
    "widget.gtk.overlay-scrollbars.enabled": true,
    "layout.testing.overlay-scrollbars.always-visible": false,
    // Nothing but 127.0.0.1: every name resolves to it without a query,
    // every other address goes to a proxy that is not there, and the
    // browser's own services stay off.
    "network.dns.forceResolve": "127.0.0.1",
    "network.proxy.type": 1,
    "network.proxy.http": "127.0.0.1",
    "network.proxy.http_port": 9,
    "network.proxy.ssl": "127.0.0.1",
    "network.proxy.ssl_port": 9,
    "network.proxy.no_proxies_on": "127.0.0.1",
    "network.proxy.allow_hijacking_localhost": false,
    "network.trr.mode": 5,
    "network.dns.disablePrefetch": true,
    "network.prefetch-next": false,
    "network.connectivity-service.enabled": false,
    "network.captive-portal-service.enabled": false,
    "browser.safebrowsing.malware.enabled": false,
    "browser.safebrowsing.phishing.enabled": false,
    "browser.safebrowsing.downloads.enabled": false,
    "browser.safebrowsing.provider.mozilla.updateURL": "",
    "extensions.update.enabled": false,
    "extensions.getAddons.cache.enabled": false,
    "app.update.enabled": false,
    "app.normandy.enabled": false,
    "datareporting.policy.dataSubmissionEnabled": false,
    "toolkit.telemetry.enabled": false,
    "browser.newtabpage.enabled": false,
    "browser.region.network.url": "",
    "browser.search.update": false,
    "services.settings.server": "http://127.0.0.1:9/",
    "media.gmp-manager.url": "",
    "security.remote_settings.crlite_filters.enabled": false,
    "security.OCSP.enabled": 0,
  },
});
// A page of its own: the first tab belongs to the browser's start.
const page = await browser.newPage();
await page.setViewport({ width, height });
// A page's load waits for its service worker, which a loaded machine can keep
// past puppeteer's 30 s: the bound is generous, the wait ends with the load.
page.setDefaultNavigationTimeout(120000);
const errors = [];
page.on("console", (message) => {
  if (message.type() === "error") errors.push(message.text());
});
page.on("pageerror", (error) => errors.push(String(error)));
const preloads = new Map();

async function typeKeys(keys) {
  const held = [];
  for (const key of keys) {
    const name = KEYS[key];
    if (name && MODIFIERS.has(name)) {
      await page.keyboard.down(name);
      held.push(name);
    } else if (name) {
      await page.keyboard.press(name);
    } else if (held.length) {
      await page.keyboard.press(key);
    } else {
      await page.keyboard.sendCharacter(key);
    }
  }
  for (const name of held.reverse()) await page.keyboard.up(name);
}

const commands = {
  goto: ({ url }) => page.goto(url, { waitUntil: "load" }).then(() => null),
  evaluate: ({ expression }) => page.evaluate(expression),
  keys: ({ keys }) => typeKeys([...keys]),
  click: ({ x, y, button }) => page.mouse.click(x, y, { button }),
  tap: ({ x, y }) => page.touchscreen.tap(x, y),
  viewport: ({ width: w, height: h, scale }) => page.setViewport({ width: w, height: h, deviceScaleFactor: scale }),
  preload: async ({ source }) => {
    const { identifier } = await page.evaluateOnNewDocument(source);
    preloads.set(identifier, true);
    return identifier;
  },
  unpreload: ({ identifier }) => page.removeScriptToEvaluateOnNewDocument(identifier),
  errors: () => errors.splice(0),
  version: () => browser.version(),
};

const lines = readline.createInterface({ input: process.stdin });
for await (const line of lines) {
  const { command, ...args } = JSON.parse(line);
  if (command === "quit") break;
  let answer;
  try {
    answer = { value: (await commands[command](args)) ?? null };
  } catch (error) {
    answer = { error: String(error && error.message ? error.message : error) };
  }
  process.stdout.write(JSON.stringify(answer) + "\n");
}
await browser.close();
