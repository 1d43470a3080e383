// The browser build's interface font is a cut of Noto Sans CJK: it must still hold every
// character the string tables, master data and layouts can show, in both of its weights.
//   QUILLORY_WEB_FONTS=build-web/.cmake/web-font node --test tests/web/
const { test } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { execFileSync } = require("node:child_process");

const fonts = path.resolve(process.env.QUILLORY_WEB_FONTS || "build-web/.cmake/web-font");
const resources = path.resolve(__dirname, "..", "..", "resources");

function shownCharacters() {
  const chars = new Set();
  for (const folder of ["Masters", "Prefabs", "Scenes"])
    for (const name of fs.readdirSync(path.join(resources, folder)))
      for (const c of fs.readFileSync(path.join(resources, folder, name), "utf8")) if (c.codePointAt(0) > 0x20) chars.add(c.codePointAt(0));
  return chars;
}

// The code points a font maps, read by fonttools (the tool that cut it; Debian's, for its Python).
function mapped(file) {
  const out = execFileSync("/usr/bin/python3", ["-c", "import sys\nfrom fontTools.ttLib import TTFont\nprint(' '.join(str(c) for c in TTFont(sys.argv[1]).getBestCmap()))", file]);
  return new Set(out.toString().trim().split(/\s+/).map(Number));
}

for (const weight of ["Regular", "Bold"]) {
  test(`the cut ${weight} face holds every character the game shows, and is far smaller than the whole`, () => {
    const file = path.join(fonts, `NotoSansCJK-${weight}.otf`);
    assert.ok(fs.existsSync(file), `no cut font at ${file}: run make web first`);
    const have = mapped(file);
    const missing = [...shownCharacters()].filter((c) => !have.has(c) && c !== 0xfeff && c !== 0x2028);
    assert.deepStrictEqual(missing.map((c) => String.fromCodePoint(c)), []);
    assert.ok(fs.statSync(file).size < 2e6, `the cut font is ${fs.statSync(file).size} bytes`);
  });
}
