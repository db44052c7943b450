// The browser build played in headless Chromium as a person on a phone would: the title, a tap that
// starts a run, a swipe in the air (with a second finger down) that scores a trick, the run drawn,
// coins kept over a reload; and a headless run in the page that matches the native one seed for seed.
// Also prints what the page costs: download size, time to first frame, frame time at 4x slower CPU.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const zlib = require('zlib');

const args = {};
for (let i = 2; i + 1 < process.argv.length; i += 2) args[process.argv[i].replace(/^--/, '')] = process.argv[i + 1];
const { chromium } = require(path.join(args.modules, 'playwright-core'));

const RIDER_JACKET = [0xe8, 0x30, 0x5a];
const SEED = 5;
const HEADLESS_SECONDS = 60;
let passed = 0;
let failed = 0;

function check(ok, what, detail) {
  if (ok) passed++;
  else failed++;
  console.log((ok ? 'ok     ' : 'FAILED ') + what + (detail ? ' (' + detail + ')' : ''));
  return ok;
}

const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.data': 'application/octet-stream' };
function serve(dir) {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    const file = path.join(dir, name === '/' ? 'index.html' : path.normalize(name).replace(/^(\.\.[/\\])+/, ''));
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream', 'Cache-Control': 'no-store' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

async function state(page) {
  return page.evaluate(() => (window.pelkaPage && window.pelkaPage.ready ? JSON.parse(UTF8ToString(Module._pelka_state())) : {}));
}

async function until(page, what, predicate, seconds = 30) {
  const end = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < end) {
    last = await state(page);
    if (predicate(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error('timed out waiting for ' + what + '; last state ' + JSON.stringify(last).slice(0, 400));
}

// A button's centre in page coordinates (the state gives canvas pixels).
async function buttonCentre(page, s, name) {
  const r = s.buttons[name];
  if (!r) throw new Error('no button ' + name + ' on screen ' + s.screen + '; buttons ' + Object.keys(s.buttons));
  const box = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    const b = c.getBoundingClientRect();
    return { x: b.x, y: b.y, sx: b.width / c.width, sy: b.height / c.height };
  });
  return { x: box.x + ((r[0] + r[2]) / 2) * box.sx, y: box.y + ((r[1] + r[3]) / 2) * box.sy };
}

async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
}

async function tap(cdp, p) {
  await touch(cdp, 'touchStart', [{ x: p.x, y: p.y, id: 0 }]);
  await touch(cdp, 'touchEnd', []);
}

async function tapButton(page, cdp, name) {
  const s = await until(page, 'button ' + name, (s) => s.buttons && s.buttons[name]);
  await tap(cdp, await buttonCentre(page, s, name));
}

// An upward swipe with the first finger; a second finger lands and lifts in the middle of it.
async function swipeWithSecondFinger(page, cdp, from) {
  const a = (dy) => ({ x: from.x, y: from.y - dy, id: 0 });
  const b = { x: from.x + 150, y: from.y + 40, id: 1 };
  await touch(cdp, 'touchStart', [a(0)]);
  await touch(cdp, 'touchMove', [a(30)]);
  await touch(cdp, 'touchStart', [a(30), b]);
  await touch(cdp, 'touchMove', [a(80), b]);
  await touch(cdp, 'touchMove', [a(140)]);
  await touch(cdp, 'touchMove', [a(220)]);
  await touch(cdp, 'touchEnd', []);
}

// The canvas's picture, decoded in the page: its distinct colours (a blank canvas has one) and how many
// pixels are of the rider's jacket.
async function pictureStats(page) {
  const shot = await page.locator('#canvas').screenshot();
  return page.evaluate(async ([b64, jacket]) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    const d = g.getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    let rider = 0;
    for (let i = 0; i < d.length; i += 4) {
      colours.add((d[i] >> 3) * 1024 + (d[i + 1] >> 3) * 32 + (d[i + 2] >> 3));
      if (Math.abs(d[i] - jacket[0]) < 24 && Math.abs(d[i + 1] - jacket[1]) < 24 && Math.abs(d[i + 2] - jacket[2]) < 24) rider++;
    }
    return { colours: colours.size, rider, pixels: d.length / 4 };
  }, [shot.toString('base64'), RIDER_JACKET]);
}

async function playOnPage(browser, base) {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 }, hasTouch: true, isMobile: false });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  page.on('console', (m) => {
    if (m.type() === 'error') errors.push(m.text());
  });
  const cdp = await context.newCDPSession(page);
  const opened = Date.now();
  await page.goto(base + '/index.html');
  let s = await until(page, 'the title', (s) => s.screen === 'Title' && s.buttons.StartButton, 60);
  const openToTitle = Date.now() - opened;
  const firstFrame = await page.evaluate(() => window.pelkaPage.firstFrame);
  check(s.screen === 'Title' && s.buttons.StartButton, 'the title appears with its start button', 'screen ' + s.screen);
  const title = await pictureStats(page);
  check(title.colours > 8, 'the title is drawn', title.colours + ' colours');

  // Sound waits for the first touch, as browsers ask.
  const audioBefore = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  // The first start's tutorial dialogs stand between the title and the main menu.
  await tapButton(page, cdp, 'StartButton');
  await page.waitForTimeout(300);
  const audioAfter = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  check(audioAfter === 'running', 'sound runs from the first touch', 'audio ' + audioBefore + ' before, ' + audioAfter + ' after');
  for (let i = 0; i < 4; i++) {
    s = await until(page, 'the main menu or a dialog', (s) => s.buttons.PlayButton || s.buttons.Ok);
    if (!s.buttons.Ok) break;
    await tapButton(page, cdp, 'Ok');
    await page.waitForTimeout(600);
  }
  s = await until(page, 'the main menu', (s) => s.screen === 'MainMenu' && s.buttons.PlayButton);
  await page.waitForTimeout(500);
  await tapButton(page, cdp, 'PlayButton');
  s = await until(page, 'the run', (s) => s.screen === 'Run' && s.run, 60);
  check(s.screen === 'Run', 'a tap on Play starts a run');

  // Jump, then swipe at once while in the air; a few tries, in case one ends in a crash.
  const middle = { x: 640, y: 420 };
  let tries = 0;
  for (; tries < 10 && !(s.run && s.run.tricks > 0 && s.run.score > 0); tries++) {
    if (s.screen === 'Results') {
      await tapButton(page, cdp, 'RestartButton');
      s = await until(page, 'the run again', (s) => s.screen === 'Run' && s.run && s.run.jumps === 0, 30);
    }
    await page.waitForTimeout(600);
    const before = (await state(page)).run.jumps;
    await tap(cdp, middle);
    await until(page, 'the jump', (s) => s.run && s.run.jumps > before, 5).catch(() => null);
    await swipeWithSecondFinger(page, cdp, middle);
    await page.waitForTimeout(1500);
    s = await state(page);
  }
  check(s.run && s.run.tricks > 0 && s.run.score > 0, 'a swipe in the air, a second finger down in it, scores a trick',
    'tricks ' + (s.run && s.run.tricks) + ', score ' + (s.run && s.run.score) + ' after ' + tries + ' tries');
  if (s.screen === 'Results') {
    await tapButton(page, cdp, 'RestartButton');
    s = await until(page, 'the run again', (s) => s.screen === 'Run' && s.run && s.run.jumps === 0, 30);
  }
  // From here the autopilot rides, so that the run lasts and gathers coins.
  await page.evaluate(() => Module._pelka_autopilot());
  await page.waitForTimeout(1000);

  const run = await pictureStats(page);
  check(run.colours > 16 && run.rider > 30, 'the run is drawn with the rider in it', run.colours + ' colours, ' + run.rider + ' rider pixels');
  await page.locator('#canvas').screenshot({ path: path.join(os.tmpdir(), 'pelka-web-run.png') });

  // Frame times as they are, and with the CPU four times slower, as on a mid-range phone.
  const frameTimes = async (rate) => {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate });
    await page.evaluate(() => { window.pelkaPage.work = []; window.pelkaPage.interval = []; });
    await page.waitForTimeout(5000);
    return page.evaluate(() => ({ work: window.pelkaPage.work.slice(), interval: window.pelkaPage.interval.slice() }));
  };
  const unthrottled = await frameTimes(1);
  const throttled = await frameTimes(4);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 1 });

  // Ride on until coins come in, then leave through the back gesture and the pause menu.
  s = await until(page, 'coins collected', (s) => s.run && s.run.coinsCollected >= 5, 60);

  // The tab is hidden (headless Chromium keeps every tab visible, so the page is told as a browser
  // tells it): the run pauses, and waits on its pause screen.
  const setHidden = (hidden) =>
    page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
  await setHidden(true);
  s = await until(page, 'the pause screen of a hidden tab', (s) => s.screen === 'Pause', 10).catch(() => state(page));
  check(s.screen === 'Pause', 'a hidden tab pauses the run', 'screen ' + s.screen);
  await setHidden(false);
  if (s.screen === 'Pause') {
    await tapButton(page, cdp, 'ResumeButton');
    s = await until(page, 'the run resumed', (s) => s.screen === 'Run', 10);
  }
  await page.evaluate(() => history.back());
  s = await until(page, 'the pause screen', (s) => s.screen === 'Pause', 10);
  check(s.screen === 'Pause', 'the back gesture pauses the run', 'screen ' + s.screen);
  await tapButton(page, cdp, 'PauseQuitButton');
  s = await until(page, 'the main menu after the run', (s) => s.screen === 'MainMenu', 30);
  const coins = s.coins;
  await page.waitForFunction(() => !window.pelkaPage.persisting && window.pelkaPage.persisted > 0);
  await page.waitForTimeout(300);
  await page.waitForFunction(() => !window.pelkaPage.persisting);

  await page.reload();
  s = await until(page, 'the title after the reload', (s) => s.screen === 'Title' || s.screen === 'MainMenu', 60);
  check(coins > 0 && s.coins === coins, 'a reload keeps the coins earned', 'before ' + coins + ', after ' + s.coins);

  // Turned upright, the canvas takes the new shape and the game draws into all of it.
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForTimeout(800);
  const upright = await page.evaluate(() => {
    const c = document.getElementById('canvas');
    return { width: c.width, height: c.height };
  });
  const uprightPicture = await pictureStats(page);
  check(upright.width === 390 && upright.height === 844 && uprightPicture.colours > 8,
    'in portrait the canvas fills the screen and is drawn', upright.width + 'x' + upright.height + ', ' + uprightPicture.colours + ' colours');
  await page.locator('#canvas').screenshot({ path: path.join(os.tmpdir(), 'pelka-web-portrait.png') });
  check(errors.length === 0, 'no errors on the page', errors.slice(0, 3).join(' | '));
  await context.close();
  return { firstFrame, openToTitle, unthrottled, throttled };
}

// Puts one record for the save file straight into the page's IndexedDB store, as a damaged disk or
// another program might leave it. The page is on the game's origin but not playing (headless mode
// keeps its data in memory).
async function plantSaveRecord(page, record) {
  await page.evaluate(
    (contents) =>
      new Promise((resolve, reject) => {
        const open = indexedDB.open('/pelka', 21);
        open.onupgradeneeded = () => {
          const store = open.result.createObjectStore('FILE_DATA');
          store.createIndex('timestamp', 'timestamp', { unique: false });
        };
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
          const tx = open.result.transaction(['FILE_DATA'], 'readwrite');
          const entry = { timestamp: new Date(), mode: 0o100666 };
          if (contents !== null) entry.contents = new Uint8Array(contents);
          tx.objectStore('FILE_DATA').put(entry, '/pelka/save.db');
          tx.oncomplete = () => {
            open.result.close();
            resolve();
          };
          tx.onerror = () => reject(tx.error);
        };
      }),
    record
  );
}

// A save file that is no database is kept aside beside the fresh one; a store whose records cannot be
// read is left as it is and the game starts on a fresh store. Either way the title comes up.
async function damagedSaves(browser, base) {
  const cases = [
    { what: 'a save file of garbage', contents: Array.from({ length: 4096 }, (_, i) => (i * 37) & 255) },
    { what: 'a store record without its contents', contents: null },
  ];
  for (const c of cases) {
    const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
    const page = await context.newPage();
    await page.goto(base + '/index.html?headless&seconds=0');
    await page.waitForFunction(() => window.pelkaPage && window.pelkaPage.summary);
    await plantSaveRecord(page, c.contents);
    await page.goto(base + '/index.html');
    const s = await until(page, 'the title over ' + c.what, (s) => s.screen === 'Title', 60);
    const found = await page.evaluate(() => ({ files: FS.readdir('/pelka'), keptStore: window.pelkaPage.storeKeptAside }));
    const keptFile = found.files.some((f) => f.startsWith('save.db.corrupt-'));
    const kept = c.contents === null ? found.keptStore === '/pelka' : keptFile;
    check(kept && s.coins === 0, 'over ' + c.what + ' the game starts fresh and keeps the damaged one',
      'files ' + found.files.join(' ') + ', store kept ' + found.keptStore + ', coins ' + s.coins);
    await context.close();
  }
}

async function headlessInPage(browser, base) {
  const page = await browser.newPage();
  await page.goto(base + '/index.html?headless&seed=' + SEED + '&seconds=' + HEADLESS_SECONDS);
  await page.waitForFunction(() => window.pelkaPage && window.pelkaPage.summary, null, { timeout: 300000 });
  const summary = await page.evaluate(() => window.pelkaPage.summary);
  await page.close();
  return summary;
}

function headlessNative() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'pelka-web-native-'));
  const out = execFileSync(args.pelka, ['--headless', '--seed', String(SEED), '--seconds', String(HEADLESS_SECONDS), '--json',
    '--data-dir', dir], { encoding: 'utf8' });
  fs.rmSync(dir, { recursive: true, force: true });
  return JSON.parse(out);
}

function downloadSize(dir) {
  const sizes = {};
  let total = 0;
  for (const name of ['index.html', 'pelka.js', 'pelka.wasm', 'pelka.data']) {
    const bytes = fs.readFileSync(path.join(dir, name));
    sizes[name] = { raw: bytes.length, gzip: zlib.gzipSync(bytes, { level: 9 }).length };
    total += sizes[name].gzip;
  }
  return { sizes, total };
}

function describe(list) {
  if (!list.length) return 'no frames';
  const sorted = list.slice().sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(2);
  const mean = (list.reduce((a, b) => a + b, 0) / list.length).toFixed(2);
  return 'mean ' + mean + ' ms, median ' + at(0.5) + ', 95% ' + at(0.95) + ', max ' + at(1) + ' (' + list.length + ' frames)';
}

(async () => {
  const server = await serve(path.resolve(args.web));
  const base = 'http://127.0.0.1:' + server.address().port;
  const browser = await chromium.launch({
    executablePath: args.chromium,
    headless: true,
    args: ['--no-sandbox', '--enable-unsafe-swiftshader', '--use-angle=swiftshader', '--autoplay-policy=user-gesture-required'],
  });
  try {
    const played = await playOnPage(browser, base);
    await damagedSaves(browser, base);
    const web = await headlessInPage(browser, base);
    const native = headlessNative();
    const same = ['distance', 'score', 'coinsCollected', 'jumps', 'tricks', 'crashes', 'endedBy'];
    const differ = same.filter((k) => JSON.stringify(web[k]) !== JSON.stringify(native[k]));
    check(differ.length === 0, 'seed ' + SEED + ' gives the same run headless in the page and natively',
      same.map((k) => k + ' ' + web[k] + (differ.includes(k) ? '/' + native[k] : '')).join(', '));
    const size = downloadSize(path.resolve(args.web));
    console.log('measure: download ' + (size.total / 1024).toFixed(0) + ' KiB gzip: ' +
      Object.entries(size.sizes).map(([n, s]) => n + ' ' + (s.raw / 1024).toFixed(0) + ' KiB -> ' + (s.gzip / 1024).toFixed(0) + ' KiB').join(', '));
    console.log('measure: first frame ' + played.firstFrame.toFixed(0) + ' ms after the page was asked for; title state seen ' + played.openToTitle + ' ms after opening');
    console.log('measure: work per frame ' + describe(played.unthrottled.work));
    console.log('measure: frame interval ' + describe(played.unthrottled.interval));
    console.log('measure: CPU 4x slower: work per frame ' + describe(played.throttled.work));
    console.log('measure: CPU 4x slower: frame interval ' + describe(played.throttled.interval));
  } catch (e) {
    check(false, 'the page test ran to its end', e.stack || String(e));
  } finally {
    await browser.close();
    server.close();
  }
  console.log(passed + ' passed, ' + failed + ' failed');
  process.exit(failed ? 1 : 0);
})();
