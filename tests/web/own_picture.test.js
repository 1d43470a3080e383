// A picture of the player's own in the browser build: "Add your picture" opens the page's file
// picker, the chosen file becomes a puzzle of its own world, and it is still there after a
// reload (kept in IndexedDB with the save).
//   QUILLORY_WEB_SITE=build-web node --test tests/web/
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("node:fs");
const path = require("node:path");
const { chromium } = require("playwright-core");
const { serve } = require("./site_server");
const { waitFor, waitForScene, visible, centre, touchDrag, tapNamed, solvePuzzle, openGame, persisted, shot } = require("./game_page");

const site = path.resolve(process.env.QUILLORY_WEB_SITE || "build-web");
const shots = path.resolve(process.env.QUILLORY_WEB_SHOTS || path.join(site, "..", "build-web-shots"));
const chromiumPath = process.env.QUILLORY_CHROMIUM || "/usr/bin/chromium";

let server;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page in ${site}: run make web first`);
  fs.mkdirSync(shots, { recursive: true });
  server = await serve(site);
  browser = await chromium.launch({ executablePath: chromiumPath, args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test("a picture chosen in the page's file picker becomes a puzzle that outlives a reload", async () => {
  const context = await browser.newContext({ viewport: { width: 540, height: 960 }, hasTouch: true });
  const page = await openGame(context, server.url);

  // Through consent and the tutorial to the lobby, as a new player.
  await waitForScene(page, "Boot");
  const buttons = await waitFor("the consent dialog", async () => {
    const b = await visible(page, "Button");
    return b.length >= 2 ? b : null;
  }, 20);
  await page.touchscreen.tap(...centre(buttons[1]));
  await waitForScene(page, "Tutorial");
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(270, 480);
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(270, 480);
  await page.waitForTimeout(5000);
  await solvePuzzle(page);
  await waitForScene(page, "Lobby", 20);
  await page.waitForTimeout(1500);
  await tapNamed(page, "CloseButton");
  await page.waitForTimeout(800);

  // World select: the player's own pictures are the last door, below the game's worlds.
  await tapNamed(page, "WorldContainer");
  await page.waitForTimeout(800);
  for (let i = 0; i < 4; ++i) {
    await touchDrag(page, [270, 760], [270, 160]);
    await page.waitForTimeout(400);
  }
  await page.waitForTimeout(800);
  const doors = await waitFor("the doors", async () => {
    const d = await visible(page, "WorldNode");
    return d.length >= 2 ? d : null;
  }, 10);
  await page.touchscreen.tap(...centre(doors[doors.length - 1]));
  await page.waitForTimeout(2500);

  await shot(page, path.join(shots, "web-my-pictures-empty.png"));
  // Its main button adds one: the page's picker opens, and a shipped picture is chosen.
  const picker = page.waitForEvent("filechooser", { timeout: 10000 });
  await tapNamed(page, "ActionButton");
  const chooser = await picker;
  await chooser.setFiles(path.join(site, "quillory.svg"));
  await tapNamed(page, "AddButton", 15);
  await page.waitForTimeout(1500);
  await shot(page, path.join(shots, "web-my-pictures.png"));
  const stored = await page.evaluate(() => Module.FS.readdir("/data/MyPictures").filter((f) => f.endsWith(".png")));
  assert.strictEqual(stored.length, 1, "one picture stored");
  await persisted(page);

  await page.reload();
  await page.waitForFunction(() => window.quilloryStarted, null, { timeout: 60000 });
  await waitForScene(page, "Lobby", 20);
  const kept = await page.evaluate(() => Module.FS.readdir("/data/MyPictures").filter((f) => f.endsWith(".png")));
  assert.deepStrictEqual(kept, stored);
  const errors = page.quilloryLog.filter((l) => l.startsWith("pageerror"));
  assert.deepStrictEqual(errors, []);
  await context.close();
});
