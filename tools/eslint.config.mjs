// ESLint for the page's scripts and the tests' own (tools/lint-js.sh). The
// recommended rules and no others; layout is Prettier's.
import js from "@eslint/js";
import globals from "globals";

export default [
  js.configs.recommended,
  {
    // The page's scripts, which index.html loads.
    files: ["src/web/*.js"],
    ignores: ["src/web/sw.js"],
    languageOptions: {
      sourceType: "script",
      globals: globals.browser,
    },
  },
  {
    // sw.js.in, its build-time placeholders made into nulls (tools/lint-js.sh).
    files: ["src/web/sw.js"],
    languageOptions: {
      sourceType: "script",
      globals: globals.serviceworker,
    },
  },
  {
    files: ["tests/web/**/*.mjs", "tools/**/*.mjs"],
    languageOptions: {
      sourceType: "module",
      globals: globals.node,
    },
  },
];
