// The browser build played in Debian's Chromium, as a new player meets it: consent, the tutorial
// by touch, a puzzle solved by touch, and after a reload the progress is still there. Screenshots
// of the lobby and the puzzle in a phone-shaped and a desktop-shaped page go to $QUILLORY_WEB_SHOTS.
//   QUILLORY_WEB_SITE=build-web node --test tests/web/
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { serve } = require("./site_server");

const site = path.resolve(process.env.QUILLORY_WEB_SITE || "build-web");
const shots = path.resolve(process.env.QUILLORY_WEB_SHOTS || path.join(site, "..", "build-web-shots"));
const chromiumPath = process.env.QUILLORY_CHROMIUM || "/usr/bin/chromium";

let server;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page in ${site}: run make web first`);
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(site);
  // SwiftShader draws WebGL without a GPU; no browser is downloaded, Debian's is driven.
  browser = await chromium.launch({
    executablePath: chromiumPath,
    args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--autoplay-policy=user-gesture-required"],
  });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// The game's own report of what it shows (engine/ui/web/PageProbe.cpp).
async function probe(page, name) {
  return JSON.parse(await page.evaluate((n) => Module.UTF8ToString(Module.ccall("quillory_probe", "number", ["string"], [n])), name));
}

async function worldToPage(page, x, y) {
  return JSON.parse(
    await page.evaluate(([a, b]) => Module.UTF8ToString(Module.ccall("quillory_world_to_page", "number", ["number", "number"], [a, b])), [x, y]),
  );
}

async function waitFor(what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last) return last;
    await new Promise((r) => setTimeout(r, 100));
  }
  throw new Error(`timed out waiting for ${what}`);
}

async function waitForScene(page, scene, seconds = 20) {
  await waitFor(`scene ${scene}`, async () => (await probe(page, "-")).scene === scene, seconds);
}

// The visible objects of a name, top to bottom.
async function visible(page, name) {
  const viewport = page.viewportSize();
  const objects = (await probe(page, name)).objects.filter(
    (o) => o.right > 0 && o.bottom > 0 && o.left < viewport.width && o.top < viewport.height && o.right - o.left > 1,
  );
  return objects.sort((a, b) => a.top - b.top);
}

const centre = (o) => [(o.left + o.right) / 2, (o.top + o.bottom) / 2];

// Touches go in through the browser's own input (Chrome DevTools Protocol), as a finger's would.
async function touchDrag(page, from, to, steps = 8) {
  const cdp = await page.context().newCDPSession(page);
  const point = (p) => [{ x: p[0], y: p[1], id: 1 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: point(from) });
  for (let i = 1; i <= steps; ++i) {
    const p = [from[0] + ((to[0] - from[0]) * i) / steps, from[1] + ((to[1] - from[1]) * i) / steps];
    await page.waitForTimeout(35);
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: point(p) });
  }
  await page.waitForTimeout(60);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await cdp.detach();
  await page.waitForTimeout(150);
}

async function tapNamed(page, name, seconds = 10) {
  const objects = await waitFor(`a visible ${name}`, async () => {
    const found = await visible(page, name);
    return found.length ? found : null;
  }, seconds);
  const [x, y] = centre(objects[0]);
  await page.touchscreen.tap(x, y);
  await page.waitForTimeout(200);
}

// Every tile dragged onto the cell its piece of the picture belongs to. A tile's piece is told
// by the part of the picture its sprite draws; the cells are the places the tiles stand on.
async function solvePuzzle(page) {
  for (let move = 0; move < 60; ++move) {
    const tiles = (await probe(page, "TILE_OBJECT")).objects.filter((t) => t.sprite);
    assert.strictEqual(tiles.length, 24, "24 tiles on the board");
    const cells = tiles.map(centre).sort((a, b) => (Math.abs(a[1] - b[1]) > 4 ? a[1] - b[1] : a[0] - b[0]));
    // Picture rows count from the bottom in the sprite's rectangle.
    const pieces = [...tiles].sort((a, b) => (a.sprite[1] !== b.sprite[1] ? b.sprite[1] - a.sprite[1] : a.sprite[0] - b.sprite[0]));
    const home = new Map(pieces.map((t, i) => [t, cells[i]]));
    const near = (p, q) => Math.hypot(p[0] - q[0], p[1] - q[1]) < 4;
    const wrong = tiles.find((t) => !near(centre(t), home.get(t)));
    if (!wrong) return move;
    await touchDrag(page, centre(wrong), home.get(wrong));
    await page.waitForTimeout(300);
  }
  throw new Error("the puzzle was not solved within 60 moves");
}

async function shot(page, name) {
  const file = path.join(shots, `${name}.png`);
  await page.screenshot({ path: file });
  return file;
}

async function openGame(context) {
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  await page.goto(server.url);
  await page.waitForFunction(() => window.quilloryStarted, null, { timeout: 60000 });
  page.quilloryLog = log;
  return page;
}

async function persisted(page) {
  await waitFor("the saves written to IndexedDB", () => page.evaluate(() => !Module.quilloryPersisting), 10);
}

test("a new player agrees, learns by touch, solves a puzzle and finds it kept after a reload", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  const page = await openGame(context);
  const firstBytes = server.bytesSent();

  // Consent: the dialog's second button agrees.
  await waitForScene(page, "Boot");
  const buttons = await waitFor("the consent dialog", async () => {
    const b = await visible(page, "Button");
    return b.length >= 2 ? b : null;
  }, 20);
  await shot(page, "phone-consent");
  await page.touchscreen.tap(...centre(buttons[1]));

  // The tutorial: two messages, then the one drag that mends its picture.
  await waitForScene(page, "Tutorial");
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(195, 422);
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(195, 422);
  await page.waitForTimeout(5000);
  await shot(page, "phone-tutorial");
  assert.strictEqual(await solvePuzzle(page), 1, "the tutorial takes one drag");
  await waitForScene(page, "Lobby", 20);
  await page.waitForTimeout(1500);
  await tapNamed(page, "CloseButton");
  await page.waitForTimeout(800);
  await shot(page, "phone-lobby");

  // A puzzle: play, solve by touch, take the plain reward, back to the lobby.
  await tapNamed(page, "ActionButton");
  await waitForScene(page, "Game", 20);
  await page.waitForTimeout(2500);
  await shot(page, "phone-puzzle");
  const moves = await solvePuzzle(page);
  await page.waitForTimeout(5000);
  await tapNamed(page, "CloseButton", 15);
  await page.waitForTimeout(3000);
  await tapNamed(page, "NextButton", 15);
  await waitForScene(page, "Lobby", 20);
  await page.waitForTimeout(2000);
  await persisted(page);

  // A second tab on the same game refuses to save, as a second desktop copy does.
  const second = await openGame(context);
  await waitFor("the second tab's refusal", async () => second.quilloryLog.some((l) => l.includes("Another copy of Quillory")), 20);
  await second.close();

  // The reload: no consent, no tutorial, the lobby of a player who has cleared a puzzle.
  await page.reload();
  await page.waitForFunction(() => window.quilloryStarted, null, { timeout: 60000 });
  await waitForScene(page, "Lobby", 20);
  assert.strictEqual((await visible(page, "Button")).length, 0, "no consent dialog after the reload");
  const saves = await page.evaluate(() => Module.FS.readdir("/data").filter((f) => f[0] !== "."));
  assert.ok(saves.length > 0, "the data folder came back from IndexedDB");
  await page.waitForTimeout(1500);
  await shot(page, "phone-lobby-after-reload");

  // The same page at a desktop's shape: the game follows the window.
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.waitForTimeout(1500);
  await shot(page, "desktop-lobby");
  await tapNamed(page, "ActionButton");
  await waitForScene(page, "Game", 20);
  await page.waitForTimeout(2500);
  await shot(page, "desktop-puzzle");

  const errors = page.quilloryLog.filter((l) => l.startsWith("pageerror"));
  assert.deepStrictEqual(errors, []);
  console.log(`first screen after ${firstBytes} bytes; puzzle solved in ${moves} moves; screenshots in ${shots}`);
  await context.close();
});
