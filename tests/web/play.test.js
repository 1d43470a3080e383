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
const { probe, waitFor, waitForScene, visible, centre, tapNamed, solvePuzzle, openGame, persisted, shot } = require("./game_page");

const site = path.resolve(process.env.QUILLORY_WEB_SITE || "build-web");
const shots = path.resolve(process.env.QUILLORY_WEB_SHOTS || path.join(site, "..", "build-web-shots"));
const chromiumPath = process.env.QUILLORY_CHROMIUM || "/usr/bin/chromium";

let server;
let browser;
const take = (page, name) => shot(page, path.join(shots, `${name}.png`));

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

// Before the page's scripts: every audio context the page makes is kept for the test to look at,
// and the game is given the loopback analytics endpoint through its environment.
function instrument(analyticsUrl) {
  window.quilloryAudioContexts = [];
  const Original = window.AudioContext;
  window.AudioContext = function (...args) {
    const context = new Original(...args);
    window.quilloryAudioContexts.push(context);
    return context;
  };
  window.AudioContext.prototype = Original.prototype;
  let module;
  Object.defineProperty(window, "Module", {
    configurable: true,
    get: () => module,
    set: (m) => {
      module = m;
      m.preRun = [].concat(m.preRun || [], () => {
        m.ENV.QUILLORY_ANALYTICS_URL = analyticsUrl;
      });
    },
  });
}

const audioStates = (page) => page.evaluate(() => window.quilloryAudioContexts.map((c) => c.state));

test("a new player agrees, learns by touch, solves a puzzle and finds it kept after a reload", async () => {
  const context = await browser.newContext({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await context.addInitScript(instrument, server.url + "analytics");
  const page = await openGame(context, server.url);
  const firstBytes = server.bytesSent();

  // Consent: the dialog's second button agrees.
  await waitForScene(page, "Boot");
  const buttons = await waitFor("the consent dialog", async () => {
    const b = await visible(page, "Button");
    return b.length >= 2 ? b : null;
  }, 20);
  await take(page, "phone-consent");
  // Browsers start sound only on a gesture: silent until the first tap, playing from it.
  const before = await audioStates(page);
  assert.ok(before.every((s) => s !== "running"), `audio before the first tap: ${before}`);
  await page.touchscreen.tap(...centre(buttons[1]));
  await waitFor("audio running after the first tap", async () => (await audioStates(page)).includes("running"), 5);

  // The tutorial: two messages, then the one drag that mends its picture. A new player's
  // install goes to analytics through the browser's fetch.
  await waitForScene(page, "Tutorial");
  await waitFor("the install report", async () => server.reports().some((r) => r.includes("label=INSTALL")), 10);
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(195, 422);
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(195, 422);
  await page.waitForTimeout(5000);
  await take(page, "phone-tutorial");
  // One drag mends it; a drag that came before the board took touches is made again.
  const tutorialMoves = await solvePuzzle(page);
  assert.ok(tutorialMoves >= 1 && tutorialMoves <= 3, `the tutorial took ${tutorialMoves} drags`);
  await waitForScene(page, "Lobby", 20);
  await page.waitForTimeout(1500);
  await tapNamed(page, "CloseButton");
  await page.waitForTimeout(800);
  await take(page, "phone-lobby");

  // A puzzle: play, solve by touch, take the plain reward, back to the lobby.
  await tapNamed(page, "ActionButton");
  await waitForScene(page, "Game", 20);
  await page.waitForTimeout(2500);
  await take(page, "phone-puzzle");
  const moves = await solvePuzzle(page);
  await page.waitForTimeout(5000);
  await tapNamed(page, "CloseButton", 15);
  await page.waitForTimeout(3000);
  await tapNamed(page, "NextButton", 15);
  await waitForScene(page, "Lobby", 20);
  await page.waitForTimeout(2000);
  await persisted(page);

  // A second tab on the same game refuses to save, as a second desktop copy does.
  const second = await openGame(context, server.url);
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
  await take(page, "phone-lobby-after-reload");

  // The same page at a desktop's shape: the game follows the window.
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.waitForTimeout(1500);
  await take(page, "desktop-lobby");
  await tapNamed(page, "ActionButton");
  await waitForScene(page, "Game", 20);
  await page.waitForTimeout(2500);
  await take(page, "desktop-puzzle");

  const errors = page.quilloryLog.filter((l) => l.startsWith("pageerror"));
  assert.deepStrictEqual(errors, []);
  console.log(`first screen after ${firstBytes} bytes; puzzle solved in ${moves} moves; screenshots in ${shots}`);
  await context.close();
});
