// The browser build beside the native one (make bench-web): how long the first screen takes
// and how many bytes it fetches, and the game's CPU per frame of the lobby and of a carried
// tile in Debian's Chromium (SwiftShader's WebGL), at the 640 x 1136 of bench_lobby_frame and
// bench_puzzle, whose software-renderer figures it prints beside its own when they are built.
//   QUILLORY_WEB_SITE=build-web NODE_PATH=<playwright-core's folder> node bench/web_frames.js
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const { chromium } = require("playwright-core");
const { serve } = require("../tests/web/site_server");
const g = require("../tests/web/game_page");

const site = path.resolve(process.env.QUILLORY_WEB_SITE || "build-web");
const nativeBench = path.resolve(process.env.QUILLORY_NATIVE_BENCH || "build/bench");

async function frameMs(page, seconds, during) {
  await page.evaluate(() => Module.ccall("quillory_frame_ms", "number", [], []));
  const end = Date.now() + seconds * 1000;
  while (Date.now() < end) await (during ? during() : page.waitForTimeout(100));
  return page.evaluate(() => Module.ccall("quillory_frame_ms", "number", [], []));
}

function native(program, filter) {
  const file = path.join(nativeBench, program);
  if (!fs.existsSync(file)) return null;
  const report = path.join(require("node:os").tmpdir(), `quillory-${program}-${process.pid}.json`);
  execFileSync(file, [`--benchmark_filter=${filter}`, `--benchmark_out=${report}`, "--benchmark_out_format=json"], {
    env: { ...process.env, SDL_AUDIODRIVER: "dummy", QUILLORY_HEADLESS: "1" },
    stdio: "ignore",
  });
  const run = JSON.parse(fs.readFileSync(report, "utf8")).benchmarks.find((b) => b.run_type !== "aggregate");
  fs.rmSync(report, { force: true });
  return run ? run.cpu_time : null;
}

(async () => {
  const server = await serve(site);
  const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"] });
  const context = await browser.newContext({ viewport: { width: 640, height: 1136 }, deviceScaleFactor: 1, hasTouch: true });
  const started = Date.now();
  const page = await g.openGame(context, server.url);
  const buttons = await g.waitFor("the consent dialog", async () => {
    const b = await g.visible(page, "Button");
    return b.length >= 2 ? b : null;
  }, 30);
  const firstScreenMs = Date.now() - started;
  const firstBytes = server.bytesSent();
  await page.touchscreen.tap(...g.centre(buttons[1]));
  await g.waitForScene(page, "Tutorial");
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(320, 568);
  await page.waitForTimeout(1000);
  await page.touchscreen.tap(320, 568);
  await page.waitForTimeout(5000);
  await g.solvePuzzle(page);
  await g.waitForScene(page, "Lobby", 20);
  await page.waitForTimeout(1500);
  await g.tapNamed(page, "CloseButton");
  await page.waitForTimeout(1500);
  const lobby = await frameMs(page, 4);

  await g.tapNamed(page, "ActionButton");
  await g.waitForScene(page, "Game", 20);
  await page.waitForTimeout(3000);
  const tile = (await g.probe(page, "TILE_OBJECT")).objects[8];
  const [cx, cy] = g.centre(tile);
  const cdp = await context.newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x: cx, y: cy, id: 1 }] });
  let step = 0;
  const carried = await frameMs(page, 4, async () => {
    step += 1;
    const a = step / 6;
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: [{ x: cx + 60 * Math.cos(a), y: cy + 60 * Math.sin(a), id: 1 }] });
    await page.waitForTimeout(16);
  });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await browser.close();
  server.close();

  const nLobby = native("bench_lobby_frame", "BM_LobbyFrame$");
  const nCarried = native("bench_puzzle", "BM_CarriedTileFrame/drawn:1");
  const row = (what, web, nat) => console.log(`${what.padEnd(34)} browser ${web.toFixed(2).padStart(7)} ms   native software ${nat == null ? "   (not built)" : nat.toFixed(2).padStart(7) + " ms"}`);
  console.log(`first screen (consent dialog)      ${firstScreenMs} ms after ${(firstBytes / 1e6).toFixed(2)} MB fetched`);
  row("CPU per frame, lobby", lobby, nLobby);
  row("CPU per frame, a carried tile", carried, nCarried);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
