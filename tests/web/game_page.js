// Driving the browser build's page as a player would, for its tests and benchmarks: the game's
// own report of what it shows (engine/ui/web/PageProbe.cpp), touches through the browser's
// input, and the puzzle solved by looking at the tiles.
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
    if (tiles.length !== 24) throw new Error(`${tiles.length} tiles on the board, not 24`);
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

async function shot(page, file) {
  await page.screenshot({ path: file });
  return file;
}

async function openGame(context, url) {
  const page = await context.newPage();
  const log = [];
  page.on("console", (m) => log.push(m.text()));
  page.on("pageerror", (e) => log.push("pageerror: " + e.message));
  await page.goto(url);
  await page.waitForFunction(() => window.quilloryStarted, null, { timeout: 60000 });
  page.quilloryLog = log;
  return page;
}

async function persisted(page) {
  await waitFor("the saves written to IndexedDB", () => page.evaluate(() => !Module.quilloryPersisting), 10);
}


module.exports = { probe, worldToPage, waitFor, waitForScene, visible, centre, touchDrag, tapNamed, solvePuzzle, openGame, persisted, shot };
