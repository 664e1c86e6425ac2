// The web page in a real browser: headless Chromium on a phone-sized touch
// viewport, driven over the DevTools protocol. A first launch reaches the
// title, the guided first game is played with finger drags, a reload
// resumes the same game, a second tab is refused, and the console shows no
// error. Screenshots and the measured figures go to the output folder.
//
//   node play.mjs PAGE_FOLDER OUT_FOLDER [--language ru]
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const pageFolder = path.resolve(process.argv[2] || 'build/web/page');
const out = path.resolve(process.argv[3] || 'build/web/browser-test');
const langAt = process.argv.indexOf('--language');
const language = langAt > 0 ? process.argv[langAt + 1] : 'en';
const BROWSER = process.env.BP_CHROMIUM || '/usr/bin/chromium-headless-shell';
const VIEW = { width: 390, height: 844 };

fs.mkdirSync(out, { recursive: true });
const failures = [];
let passed = 0;
function check(ok, what) {
  if (ok) {
    passed++;
    console.log(`ok   ${what}`);
  } else {
    failures.push(what);
    console.log(`FAIL ${what}`);
  }
  return ok;
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Console lines of every tab, with the page's own clock (milliseconds
// since its navigation started) for the start-up figures.
function watch(page, name, log) {
  page.on('console', (m) => log.push({ tab: name, type: m.type(), text: m.text() }));
  page.on('pageerror', (e) => log.push({ tab: name, type: 'error', text: 'uncaught: ' + e.message }));
  page.evaluateOnNewDocument(() => {
    // Every buzz the game asks for, as the phone would feel it.
    window.bpBuzz = [];
    navigator.vibrate = (pattern) => {
      window.bpBuzz.push([].concat(pattern));
      return true;
    };
    window.bpSeen = {};
    const plain = console.log.bind(console);
    console.log = (...a) => {
      const text = String(a[0]);
      const m = /^\[I\] (Startup: [a-z ]+?)( at|$)/.exec(text);
      if (m && !(m[1] in window.bpSeen))
        window.bpSeen[m[1]] = performance.now();
      plain(...a);
    };
  });
}

async function waitForLine(log, tab, pattern, timeoutMs, after = 0) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (log.slice(after).some((l) => l.tab === tab && pattern.test(l.text)))
      return true;
    await sleep(50);
  }
  return false;
}

// The design canvas is 720 units wide, origin at the centre, y up, and as
// tall as the viewport's shape asks (1280 at 9:16, at most 1680 at 9:21; a
// wider viewport shows 1280 between side bars), as the game lays it out.
function canvasHeight(view = VIEW) {
  return Math.min(Math.max(720 * view.height / view.width, 1280), 1680);
}
function scaleOf(view = VIEW) {
  return Math.min(view.width / 720, view.height / canvasHeight(view));
}
function toCss(x, y, view = VIEW) {
  const s = scaleOf(view);
  return { x: view.width / 2 + x * s, y: view.height / 2 - y * s };
}
// How far the screen's top edge lies above the 9:16 canvas's (and the
// bottom edge below it): the top bar and the banner move by this, the
// waiting blocks by 0.4 of it.
function extraOf(view = VIEW) {
  return (canvasHeight(view) - 1280) / 2;
}
const SLOT_Y = -400 - 0.4 * extraOf();

// One DevTools session per tab carries its touches (a touch that moves
// must have started in the same session).
const sessions = new WeakMap();
function cdp(page) {
  if (!sessions.has(page))
    sessions.set(page, page.createCDPSession());
  return { send: async (...a) => (await sessions.get(page)).send(...a) };
}
async function touch(page, type, points) {
  await cdp(page).send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id ?? i, radiusX: 4, radiusY: 4, force: 1 })),
  });
}

async function tap(page, x, y, view = VIEW) {
  const p = toCss(x, y, view);
  await touch(page, 'touchStart', [p]);
  await sleep(60);
  await touch(page, 'touchEnd', []);
  await sleep(250);
}

// A finger drag in design units over `seconds`, in display-rate steps.
// A second finger put down half way is to be ignored by the game.
async function drag(page, x1, y1, x2, y2, seconds, secondFinger = null, view = VIEW) {
  const a = toCss(x1, y1, view), b = toCss(x2, y2, view);
  const steps = Math.max(2, Math.round(seconds * 30));
  await touch(page, 'touchStart', [{ ...a, id: 1 }]);
  for (let i = 1; i <= steps; i++) {
    await sleep((seconds * 1000) / steps);
    const t = i / steps;
    const p = { x: a.x + (b.x - a.x) * t, y: a.y + (b.y - a.y) * t, id: 1 };
    const points = [p];
    if (secondFinger && i >= steps / 2)
      points.push({ ...toCss(secondFinger.x, secondFinger.y), id: 2 });
    await touch(page, 'touchMove', points);
  }
  await sleep(50);
  await touch(page, 'touchEnd', []);
}

// Statistics of a screenshot, decoded by the browser itself: how many
// distinct colours, and how much of the picture differs from its corner.
async function pictureStats(page, png) {
  return page.evaluate(async (b64) => {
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
    let differ = 0;
    for (let i = 0; i < d.length; i += 16) {
      colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      if (Math.abs(d[i] - d[0]) + Math.abs(d[i + 1] - d[1]) + Math.abs(d[i + 2] - d[2]) > 24)
        differ++;
    }
    return { colours: colours.size, share: differ / (d.length / 16) };
  }, png.toString('base64'));
}

// The share of pixels that differ between two screenshots inside a rect
// given in design units; a pixel differs when its red, green and blue
// differences add up to more than `threshold`.
async function difference(page, pngA, pngB, rect, threshold = 48) {
  const s = scaleOf();
  const tl = toCss(rect.x1, rect.y2);
  const box = { x: tl.x, y: tl.y, w: (rect.x2 - rect.x1) * s, h: (rect.y2 - rect.y1) * s };
  return page.evaluate(async (a64, b64, box, threshold) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = 'data:image/png;base64,' + b64;
      await img.decode();
      const ratio = img.width / window.innerWidth;
      const c = document.createElement('canvas');
      c.width = Math.round(box.w * ratio);
      c.height = Math.round(box.h * ratio);
      c.getContext('2d').drawImage(img, box.x * ratio, box.y * ratio, box.w * ratio, box.h * ratio, 0, 0, c.width, c.height);
      return c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    }
    const a = await pixels(a64), b = await pixels(b64);
    let differ = 0;
    for (let i = 0; i < a.length; i += 4)
      if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > threshold)
        differ++;
    return differ / (a.length / 4);
  }, pngA.toString('base64'), pngB.toString('base64'), box, threshold);
}

// The red, green and blue of a screenshot at points given in CSS pixels.
async function pixelsAt(page, png, points) {
  return page.evaluate(async (b64, points) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const ratio = img.width / window.innerWidth;
    const c = document.createElement('canvas');
    c.width = img.width;
    c.height = img.height;
    const g = c.getContext('2d');
    g.drawImage(img, 0, 0);
    return points.map((p) => Array.from(g.getImageData(Math.round(p.x * ratio), Math.round(p.y * ratio), 1, 1).data.slice(0, 3)));
  }, png.toString('base64'), points);
}

// How many distinct colours a screenshot has inside a box of CSS pixels.
async function coloursIn(page, png, box) {
  return page.evaluate(async (b64, box) => {
    const img = new Image();
    img.src = 'data:image/png;base64,' + b64;
    await img.decode();
    const ratio = img.width / window.innerWidth;
    const c = document.createElement('canvas');
    c.width = Math.max(1, Math.round(box.w * ratio));
    c.height = Math.max(1, Math.round(box.h * ratio));
    c.getContext('2d').drawImage(img, box.x * ratio, box.y * ratio, box.w * ratio, box.h * ratio, 0, 0, c.width, c.height);
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    const colours = new Set();
    for (let i = 0; i < d.length; i += 4)
      colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
    return colours.size;
  }, png.toString('base64'), box);
}

// The files the browser keeps for the data folder (IDBFS: one IndexedDB
// database named after the mount point) and the files of the folder in
// the game's memory.
async function storedFiles(page) {
  return page.evaluate(() => new Promise((resolve, reject) => {
    const open = indexedDB.open('/data');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const keys = db.transaction('FILE_DATA').objectStore('FILE_DATA').getAllKeys();
      keys.onerror = () => reject(keys.error);
      keys.onsuccess = () => {
        db.close();
        const memory = FS.readdir('/data').filter((n) => n !== '.' && n !== '..' && FS.isFile(FS.stat('/data/' + n).mode));
        resolve({ stored: keys.result.map(String), memory });
      };
    };
  }));
}

function gzipSize(folder) {
  let total = 0;
  for (const name of fs.readdirSync(folder))
    if (fs.statSync(path.join(folder, name)).isFile())
      total += zlib.gzipSync(fs.readFileSync(path.join(folder, name)), { level: 6 }).length;
  return total;
}

async function shot(page, name) {
  const png = await page.screenshot({ path: path.join(out, name + '.png') });
  return png;
}

const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 14; Phone) AppleWebKit/537.36 (KHTML, like Gecko) Mobile Safari/537.36';

// A phone-sized touch tab of a browser (or of one of its contexts).
async function newPhoneTab(browser, name, log) {
  const page = await browser.newPage();
  await page.emulate({
    viewport: { ...VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true },
    userAgent: PHONE_AGENT,
  });
  watch(page, name, log);
  return page;
}

// What a first visit may download, gzip as a web server sends it: a
// Latin-script player gets no CJK face, a CJK one only its own.
const DOWNLOAD_BUDGET = { latin: 4 * 1048576, cjk: 5.5 * 1048576 };
// A mid-range phone on 4G: 10 Mbit/s, 100 ms, the processor 4x slower.
const PHONE_NETWORK = { offline: false, latency: 100, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 };
const START_BUDGET = { firstFrameMs: 2500, titleMs: 6000 };
const mib = (bytes) => (bytes / 1048576).toFixed(2);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// A visit in a browser context of its own (its own cache and storage, so
// a first visit), until the title; returns the context, the tab and the
// page's start-up clock. `slow` emulates the phone's network and processor.
async function freshVisit(browser, name, url, log, slow = false) {
  const context = await browser.createBrowserContext();
  const tab = await newPhoneTab(context, name, log);
  if (slow) {
    await cdp(tab).send('Network.enable');
    await cdp(tab).send('Network.emulateNetworkConditions', PHONE_NETWORK);
    await cdp(tab).send('Emulation.setCPUThrottlingRate', { rate: 4 });
  }
  await tab.goto(url);
  const titled = await waitForLine(log, name, /Startup: title shown/, 90000);
  const seen = await tab.evaluate(() => window.bpSeen);
  return { context, tab, titled, firstFrameMs: Math.round(seen['Startup: first intro frame']), titleMs: Math.round(seen['Startup: title shown']) };
}

// A Korean first visit brings its face with the first download, and stays
// in its budget; a Latin player who picks Korean in the options gets the
// face then, and the texts are drawn again with it.
async function cjkFaces(browser, log) {
  const before = server.sent(), pathsBefore = server.paths().length;
  const korean = await freshVisit(browser, 'korean', `${server.url}?language=ko&country=US`, log);
  await korean.tab.evaluate(() => navigator.serviceWorker.ready);
  await sleep(500);
  figures.cjkFirstVisitBytes = server.sent() - before;
  const fetched = server.paths().slice(pathsBefore).filter((p) => p.startsWith('/fonts/'));
  check(korean.titled && figures.cjkFirstVisitBytes <= DOWNLOAD_BUDGET.cjk,
    `a Korean first visit transfers ${mib(figures.cjkFirstVisitBytes)} MiB (budget ${mib(DOWNLOAD_BUDGET.cjk)})`);
  check(fetched.length === 2 && fetched.every((p) => /NotoSansCJK-KR-/.test(p)),
    `it fetches the Korean face and no other (${fetched.join(', ')})`);
  await shot(korean.tab, 'ko-01-title');
  await korean.context.close();

  const latin = await freshVisit(browser, 'switch', `${server.url}?language=en&country=US`, log);
  const mark = log.length;
  // The daily bonus first (once its popup has opened), then the options'
  // language line.
  await sleep(2000);
  await tap(latin.tab, 0, -230);
  await sleep(600);
  await tap(latin.tab, -246, -279);
  await sleep(800);
  await tap(latin.tab, 198, 40);
  const arrived = await waitForLine(log, 'switch', /Fonts: Fonts\/NotoSansCJK-KR-Regular arrived/, 15000, mark);
  await sleep(800);
  await shot(latin.tab, 'en-09-korean-picked');
  check(arrived, 'picking Korean in the options fetches the Korean face, which takes over');
  await latin.context.close();
}

// Three fresh visits over the phone's network at 4x processor throttling:
// the median time to the first intro frame and to the title. A browser of
// their own, with no other tab of the game drawing beside them.
async function phoneStarts(log) {
  const own = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-chromium-phone-'));
  const browser = await puppeteer.launch({ executablePath: BROWSER, headless: 'shell',
    args: [...args.filter((a) => !a.startsWith('--user-data-dir=')), `--user-data-dir=${own}`] });
  const runs = [];
  try {
    for (let i = 0; i < 3; i++) {
      const visit = await freshVisit(browser, `phone${i}`, `${server.url}?language=en&country=US`, log, true);
      runs.push(visit);
      await visit.context.close();
    }
  } finally {
    await browser.close();
    fs.rmSync(own, { recursive: true, force: true });
  }
  figures.phoneFirstFrameMs = runs.map((r) => r.firstFrameMs);
  figures.phoneTitleMs = runs.map((r) => r.titleMs);
  const frame = median(figures.phoneFirstFrameMs), title = median(figures.phoneTitleMs);
  console.log(`figure: 10 Mbit/s, 100 ms, 4x CPU: first intro frame ${figures.phoneFirstFrameMs.join(', ')} ms, median ${frame} (budget ${START_BUDGET.firstFrameMs})`);
  console.log(`figure: 10 Mbit/s, 100 ms, 4x CPU: title ${figures.phoneTitleMs.join(', ')} ms, median ${title} (budget ${START_BUDGET.titleMs})`);
  // The figures depend on this machine's load as much as on the page
  // (the throttling slows whatever processor it gets); they are printed
  // against their budgets, and the visits must all reach the title.
  check(runs.every((r) => r.titled), `every visit over a phone's network reaches the title (${title <= START_BUDGET.titleMs && frame <= START_BUDGET.firstFrameMs ? 'within' : 'over'} the budgets)`);
}

// The game edge to edge on three common phone shapes, each in a browser
// context of its own: after the guided first game, the banner's lower edge
// is the viewport's, the top bar sits at the top, a tap 20 CSS px off the
// settings button's centre opens Options, and the placements vibrate. One
// of them has a notch and a home indicator (?insets=): the top bar and the
// banner keep clear of them. Then ?autoplay=1 lets the bot play from a
// first launch, as --autoplay does.
async function phoneShapes(browser, base) {
  const shapes = [
    { width: 360, height: 800, insets: null },
    { width: 390, height: 844, insets: { top: 47, bottom: 34 } },
    { width: 412, height: 915, insets: null },
  ];
  const near = (rgb, hex) => Math.abs(rgb[0] - (hex >> 16)) + Math.abs(rgb[1] - ((hex >> 8) & 255)) + Math.abs(rgb[2] - (hex & 255)) < 40;
  for (const shape of shapes) {
    const view = { width: shape.width, height: shape.height };
    const name = `${shape.width}x${shape.height}${shape.insets ? '-notch' : ''}`;
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.emulate({ viewport: { ...view, deviceScaleFactor: 3, isMobile: true, hasTouch: true }, userAgent: PHONE_AGENT });
    watch(page, name, log);
    const insets = shape.insets ? `&insets=${shape.insets.top},0,${shape.insets.bottom},0` : '';
    await page.goto(`${base}?language=${language}&country=US${insets}`);
    if (!check(await waitForLine(log, name, /Startup: title shown/, 60000), `${name}: the page reaches the title`)) {
      await context.close();
      continue;
    }
    await sleep(1500);
    const s = scaleOf(view);
    const top = shape.insets ? shape.insets.top : 0, bottom = shape.insets ? shape.insets.bottom : 0;
    const extra = extraOf(view);
    // The guided first game: the daily bonus, play, three drags.
    await tap(page, 0, -230, view);
    await sleep(800);
    await tap(page, 0, -10, view);
    await sleep(3500);
    const slotY = -400 + 0.4 * (bottom / s - extra);
    for (const [x1, x2] of [[-210, -195], [210, 195], [0, 39]]) {
      await drag(page, x1, slotY, x2, -227, 0.5, null, view);
      await sleep(1600);
    }
    await sleep(1000);
    const png = await shot(page, `${language}-10-${name}`);
    // The banner: a dark strip 110 units tall whose top edge is a gold line.
    const edgeY = view.height - bottom - 110 * s + 1;
    const [lowest, edge, belowEdge] = await pixelsAt(page, png,
      [{ x: 40, y: view.height - bottom - 1 }, { x: 40, y: edgeY }, { x: 40, y: edgeY + 10 * s }]);
    const banner = { lowest, edge, belowEdge };
    check(near(banner.lowest, 0x1d2433) && near(banner.edge, 0xffc53d) && near(banner.belowEdge, 0x1d2433),
      `${name}: the banner's lower edge is the viewport's${bottom ? ' above the home indicator' : ''} (${JSON.stringify(banner)})`);
    // The settings button: 310 units right of the centre and 58 below the
    // top bar's centre, which keeps 75 units under the top edge (or the
    // notch).
    const gear = toCss(310, canvasHeight(view) / 2 - top / s - 75 - 58, view);
    // Drawn there: the blue round button, seen on its ring.
    const ringPoints = [45, 135, 225, 315].map((deg) => ({
      x: gear.x + Math.cos(deg * Math.PI / 180) * 28 * s, y: gear.y + Math.sin(deg * Math.PI / 180) * 28 * s }));
    const ring = (await pixelsAt(page, png, ringPoints)).filter((rgb) => rgb[2] > rgb[0] + 60).length;
    check(ring >= 3 && gear.y - 32 * s >= top - 1,
      `${name}: the top bar sits at the top${top ? ', below the notch' : ''} (the settings button at ${gear.y.toFixed(0)} CSS px, ${ring} of 4 ring points blue)`);
    await touch(page, 'touchStart', [{ x: gear.x - 20, y: gear.y }]);
    await sleep(60);
    await touch(page, 'touchEnd', []);
    await sleep(900);
    const after = await shot(page, `${language}-11-${name}-options`);
    const popup = await page.evaluate(async (a64, b64) => {
      async function pixels(b64) {
        const img = new Image();
        img.src = 'data:image/png;base64,' + b64;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        c.getContext('2d').drawImage(img, 0, 0);
        return c.getContext('2d').getImageData(0, Math.round(img.height * 0.3), img.width, Math.round(img.height * 0.3)).data;
      }
      const a = await pixels(a64), b = await pixels(b64);
      let differ = 0;
      for (let i = 0; i < a.length; i += 16)
        if (Math.abs(a[i] - b[i]) + Math.abs(a[i + 1] - b[i + 1]) + Math.abs(a[i + 2] - b[i + 2]) > 48)
          differ++;
      return differ / (a.length / 16);
    }, png.toString('base64'), after.toString('base64'));
    check(popup > 0.3, `${name}: a tap 20 CSS px off the settings button's centre opens Options (${(popup * 100).toFixed(0)}% of the middle changed)`);
    const buzzes = await page.evaluate(() => window.bpBuzz.length);
    check(buzzes >= 3, `${name}: the placements vibrate (${buzzes} buzzes)`);
    await context.close();
  }

  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.emulate({ viewport: { ...VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true }, userAgent: PHONE_AGENT });
  watch(page, 'autoplay', log);
  await page.goto(`${base}?language=${language}&country=US&autoplay=1`);
  check(await waitForLine(log, 'autoplay', /Autoplay: turn \d+ done/, 60000), '?autoplay=1: the bot plays from a first launch');
  await shot(page, `${language}-12-autoplay`);
  await context.close();
}

// The browser's storage letting the page down, as pages meet it: each fault
// is injected before the page's own scripts run, in a browser context of
// its own (storage of its own). The game must start and play from memory,
// show the storage notice with the browser's reason, write one console
// error, and, where the fault passes, store everything at the next save
// point and take the notice away.
const STORAGE_FAULTS = [
  { name: 'no-indexeddb', notice: 'storage_browser_refused', recovers: false,
    inject: () => { Object.defineProperty(window, 'indexedDB', { get: () => undefined, configurable: true }); } },
  { name: 'open-throws', notice: 'storage_browser_refused', recovers: false,
    inject: () => {
      IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission to access the database.', 'SecurityError'); };
    } },
  { name: 'open-fails', notice: 'storage_browser_refused', recovers: false,
    inject: () => {
      IDBFactory.prototype.open = function () {
        const request = new EventTarget();
        setTimeout(() => {
          request.error = new DOMException('Internal error opening backing store for indexedDB.open.', 'UnknownError');
          const event = new Event('error');
          Object.defineProperty(event, 'target', { value: request });
          if (request.onerror)
            request.onerror(event);
        }, 10);
        return request;
      };
    } },
  // A phone low on space: every write is aborted with the quota error, and
  // its completion never comes.
  { name: 'quota', notice: 'storage_browser_full', recovers: true,
    inject: () => {
      window.bpFault = true;
      const open = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (names, mode) {
        const tx = open.apply(this, arguments);
        if (mode === 'readwrite' && window.bpFault) {
          queueMicrotask(() => {
            Object.defineProperty(tx, 'error', { value: new DOMException('The quota has been exceeded.', 'QuotaExceededError') });
            tx.abort();
          });
        }
        return tx;
      };
    } },
  // A write that never ends: no success, no error, no abort.
  { name: 'stall', notice: 'storage_browser_refused', recovers: true,
    inject: () => {
      window.bpFault = true;
      const open = IDBDatabase.prototype.transaction;
      IDBDatabase.prototype.transaction = function (names, mode) {
        if (mode !== 'readwrite' || !window.bpFault)
          return open.apply(this, arguments);
        const never = new EventTarget();
        never.objectStore = () => ({ put: () => ({}), delete: () => ({}) });
        return never;
      };
    } },
];

// The stored copy of the preference store in the browser: its time stamp
// and size, or null.
async function storedStore(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/data');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get('/data/prefs.sqlite');
      get.onerror = () => resolve(null);
      get.onsuccess = () => {
        open.result.close();
        const entry = get.result;
        resolve(entry ? { timestamp: Number(entry.timestamp), size: entry.contents ? entry.contents.length : 0 } : null);
      };
    };
  }));
}

// A read of the browser's storage that never ends, on a visit after one
// that saved a game: the game starts from memory and says so, and when the
// storage answers again the saved game it could not read is left as it
// was, never replaced by this visit's fresh start.
async function unreadStoreCheck(browser, url, faultLog) {
  const name = 'read-stalls';
  const context = await browser.createBrowserContext();
  const tab = await newPhoneTab(context, name, faultLog);
  await tab.evaluateOnNewDocument(() => {
    if (localStorage.getItem('bpStallReads') !== '1')
      return;
    window.bpFault = true;
    const open = IDBDatabase.prototype.transaction;
    IDBDatabase.prototype.transaction = function (names, mode) {
      if (mode === 'readwrite' || !window.bpFault)
        return open.apply(this, arguments);
      const never = new EventTarget();
      never.objectStore = () => ({ index: () => ({ openKeyCursor: () => ({}) }) });
      return never;
    };
  });
  await tab.goto(url);
  await waitForLine(faultLog, name, /Startup: title shown/, 60000);
  // The title's daily gold comes a few seconds in and is saved; then the
  // saved game stands still.
  await sleep(6000);
  // The first visit ends as a visit does, with its quit save (the page
  // writes the record once more as it goes); the saved game is read once
  // that last write has landed, from a page of the same origin that does
  // not run the game.
  await tab.goto(new URL('manifest.webmanifest', url).href);
  let saved = await storedStore(tab);
  for (let i = 0; i < 20; i++) {
    await sleep(500);
    const again = await storedStore(tab);
    if (JSON.stringify(again) === JSON.stringify(saved))
      break;
    saved = again;
  }
  await tab.evaluate(() => localStorage.setItem('bpStallReads', '1'));
  let mark = faultLog.length;
  await tab.goto(url);
  const told = await waitForLine(faultLog, name, /Storage notice: storage_browser_refused/, 40000, mark);
  const started = await waitForLine(faultLog, name, /Startup: (title shown|intro ended)/, 40000, mark);
  await shot(tab, `${language}-storage-${name}`);
  await tab.evaluate(() => {
    window.bpFault = false;
    localStorage.removeItem('bpStallReads');
    Module.bpStorage.flush();
  });
  const leftAlone = await waitForLine(faultLog, name, /holds a saved game this visit could not read/, 20000, mark);
  await tab.evaluate(() => Module.bpStorage.idle());
  const after = await storedStore(tab);
  check(saved && told && started && leftAlone && after && after.timestamp === saved.timestamp && after.size === saved.size,
    `${name}: the game plays from memory, and the saved game it could not read is left as it was (${JSON.stringify(saved)} -> ${JSON.stringify(after)})`);
  await context.close();
}

async function storageFaultChecks(browser, url) {
  const faultLog = [];
  for (const fault of STORAGE_FAULTS) {
    const context = await browser.createBrowserContext();
    const tab = await newPhoneTab(context, fault.name, faultLog);
    await tab.evaluateOnNewDocument(fault.inject);
    await tab.goto(url);
    const started = await waitForLine(faultLog, fault.name, /Startup: (title shown|intro ended)/, 60000);
    const told = await waitForLine(faultLog, fault.name, new RegExp('Storage notice: ' + fault.notice), 30000);
    await sleep(800);
    await shot(tab, `${language}-storage-${fault.name}`);
    const errors = faultLog.filter((l) => l.tab === fault.name && l.type === 'error');
    check(started && told && errors.length === 1 && /^\[E\] Storage: /.test(errors[0].text),
      `${fault.name}: the game plays from memory and says why (${told ? fault.notice : 'no notice'}; console errors: ${errors.map((e) => e.text.slice(0, 90)).join(' | ') || 'none'})`);
    if (fault.recovers) {
      // The fault passes; hiding the page is a save point.
      const before = faultLog.length;
      await tab.evaluate(() => {
        window.bpFault = false;
        Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
        document.dispatchEvent(new Event('visibilitychange'));
        delete document.visibilityState;
        document.dispatchEvent(new Event('visibilitychange'));
      });
      const works = await waitForLine(faultLog, fault.name, /Storage: saving to the browser's storage works again/, 20000, before);
      const cleared = await waitForLine(faultLog, fault.name, /Page: the browser's storage takes writes again/, 5000, before);
      await tab.evaluate(() => Module.bpStorage.idle());
      const files = await storedFiles(tab);
      check(works && cleared && files.stored.includes('/data/prefs.sqlite'),
        `${fault.name}: the first save that works stores the data folder and the notice goes (${files.stored.length} files stored)`);
      await sleep(800);
      await shot(tab, `${language}-storage-${fault.name}-saved`);
    }
    await context.close();
  }
  await unreadStoreCheck(browser, url, faultLog);
  fs.writeFileSync(path.join(out, `${language}-storage-console.log`), faultLog.map((l) => `${l.tab} ${l.type}: ${l.text}`).join('\n') + '\n');
}

// A new version deployed while the player has the page: the files of the
// served copy change (one asset and the version stamp), the next launch
// still runs the old version while the new one installs, the launch after
// runs the new one, with the same score, board and gold.
async function updateCheck(page, folder) {
  const record = (from) => {
    const lines = log.slice(from).filter((l) => l.tab === 'first' && /^\[I\] Record: /.test(l.text));
    return lines.length ? lines[lines.length - 1].text.replace(/^\[I\] Record: /, '') : null;
  };
  const versionOf = (from) => {
    const lines = log.slice(from).filter((l) => l.tab === 'first' && /^\[I\] Page: version /.test(l.text));
    return lines.length ? lines[lines.length - 1].text.replace(/^\[I\] Page: version /, '') : null;
  };
  let mark = log.length;
  await page.reload();
  check(await waitForLine(log, 'first', /Startup: title shown/, 60000, mark), 'the page starts before the update');
  const oldVersion = versionOf(mark);
  const before = record(mark);
  await page.evaluate(() => Module.bpStorage.idle());

  const newVersion = 'update-' + Date.now().toString(16);
  const edit = (name, change) => fs.writeFileSync(path.join(folder, name), change(fs.readFileSync(path.join(folder, name), 'utf8')));
  edit('manifest.webmanifest', (text) => text.replace(/\s*$/, '\n\n'));
  edit('index.html', (text) => text.replace(/(name="bp-version" content=")[^"]*/, '$1' + newVersion));
  edit('sw.js', (text) => text.replace(/blockpuzzle-[0-9a-f]+/, 'blockpuzzle-' + newVersion));

  // The first launch after the deployment: the old version plays, the new
  // one installs beside it and waits.
  mark = log.length;
  await page.reload();
  check(await waitForLine(log, 'first', /Startup: title shown/, 60000, mark) && versionOf(mark) === oldVersion,
    `the launch after the deployment still runs the old version (${versionOf(mark)})`);
  const waiting = await page.evaluate(() => new Promise((resolve) => {
    const end = Date.now() + 30000;
    (function poll() {
      navigator.serviceWorker.getRegistration().then((r) => {
        if (r && r.waiting)
          resolve(true);
        else if (Date.now() > end)
          resolve(false);
        else {
          if (r)
            r.update().catch(() => {});
          setTimeout(poll, 300);
        }
      });
    })();
  }));
  check(waiting, 'the new version installs in the background and waits');

  // The launch after that: the new version takes over before the game starts.
  mark = log.length;
  await page.reload();
  const tookOver = await waitForLine(log, 'first', new RegExp('Page: version ' + newVersion), 60000, mark);
  const started = await waitForLine(log, 'first', /Startup: title shown/, 60000, mark);
  const after = record(mark);
  check(tookOver && started && before !== null && after === before,
    `the next launch runs the new version with the same record (${before} -> ${after})`);
  check(log.some((l) => l.tab === 'first' && /Storage: asked to keep the data/.test(l.text))
    && log.some((l) => l.tab === 'first' && /Storage: \d+ KiB used of/.test(l.text)),
    'the page asked the browser to keep its data once the player had a record, and logged the estimate');
}

// The page is served from a copy, so that the update check can deploy a
// new version of it in place.
const served = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-page-'));
fs.cpSync(pageFolder, served, { recursive: true });
const server = await serve(served);
const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'bp-chromium-'));
const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-first-run', '--mute-audio',
  `--user-data-dir=${profile}`];
// Chromium's sandbox refuses to run as root; a normal user keeps it.
if (process.getuid && process.getuid() === 0)
  args.push('--no-sandbox');
const browser = await puppeteer.launch({ executablePath: BROWSER, headless: 'shell', args });
const log = [];
const figures = {};
try {
  const url = `${server.url}?language=${language}&country=US`;
  const page = await newPhoneTab(browser, 'first', log);

  // First launch: intro, then the title with the daily bonus.
  await page.goto(url);
  check(await waitForLine(log, 'first', /Startup: title shown/, 60000), 'the first launch reaches the title');
  // The browser would keep sound suspended until the player acts, so the
  // game opens none before: no WebAudio context, no long task for it. Read
  // first, and without the user gesture that page.evaluate carries (it
  // counts as the player's activation and lets the sound open).
  const soundBefore = (await cdp(page).send('Runtime.evaluate', { returnByValue: true,
    expression: "Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'" })).result.value;
  check(soundBefore === 'none', `no sound is opened before the first touch (WebAudio ${soundBefore})`);
  const seen = await page.evaluate(() => window.bpSeen);
  figures.firstFrameMs = Math.round(seen['Startup: first intro frame']);
  figures.titleMs = Math.round(seen['Startup: title shown']);
  figures.downloadBytes = server.sent();
  // The offline copy comes from the browser's cache, not a second download.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await sleep(500);
  figures.firstVisitBytes = server.sent();
  check(figures.firstVisitBytes <= DOWNLOAD_BUDGET.latin,
    `the first visit with its offline copy transfers ${mib(figures.firstVisitBytes)} MiB (budget ${mib(DOWNLOAD_BUDGET.latin)})`);
  const faces = server.paths().filter((p) => p.startsWith('/fonts/'));
  check(faces.length === 0, `a ${language} first visit fetches no CJK face (${faces.join(', ') || 'none'})`);
  await sleep(1500);
  const title = await shot(page, `${language}-01-title`);
  const titleStats = await pictureStats(page, title);
  check(titleStats.colours > 200 && titleStats.share > 0.3, `the title is drawn (${titleStats.colours} colours, ${(titleStats.share * 100).toFixed(0)}% not background)`);

  // A phone app, not a document: the canvas fills the viewport at the
  // display's resolution; no scrolling, zoom, selection or long-press menu.
  const feel = await page.evaluate(() => {
    const canvas = Module.canvas, r = canvas.getBoundingClientRect();
    const style = getComputedStyle(document.body);
    return {
      fills: r.left === 0 && r.top === 0 && r.width === innerWidth && r.height === innerHeight,
      sharp: canvas.width === Math.round(innerWidth * devicePixelRatio) && canvas.height === Math.round(innerHeight * devicePixelRatio),
      size: `${canvas.width}x${canvas.height} for ${innerWidth}x${innerHeight} at ${devicePixelRatio}`,
      noMenu: !canvas.dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
      still: getComputedStyle(canvas).touchAction === 'none' && style.overflow === 'hidden',
      noSelect: style.userSelect === 'none',
      bar: document.getElementById('fill').style.width,
      barGone: getComputedStyle(document.getElementById('loading')).display === 'none',
    };
  });
  check(feel.bar === '100%' && feel.barGone, `the loading bar filled as the files arrived and went away (${feel.bar})`);
  check(feel.fills && feel.sharp, `the canvas fills the portrait viewport at full resolution (${feel.size})`);
  check(feel.noMenu && feel.still && feel.noSelect, 'no long-press menu, no touch scrolling, no text selection');
  await cdp(page).send('Input.synthesizePinchGesture', { x: 195, y: 400, scaleFactor: 2.5, gestureSourceType: 'touch' });
  await sleep(300);
  const zoom = await page.evaluate(() => visualViewport.scale);
  check(zoom === 1, `a pinch does not zoom the page (scale ${zoom})`);

  // The daily bonus, then play: the guided first game by finger drags.
  await tap(page, 0, -230);
  await sleep(800);
  await shot(page, `${language}-02-title-gold`);
  const sound = await page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'));
  check(sound === 'running', `the first touch starts the sound (WebAudio ${sound})`);

  // What SDL's audio writes to WebAudio, while a step runs: the loudest
  // sample, so silence is 0. The title plays music; a button click is an
  // effect. The switches in Options silence each.
  const loudest = async (step = null) => {
    const heard = page.evaluate(() => new Promise((resolve) => {
      const node = Module.SDL2.audio && Module.SDL2.audio.scriptProcessorNode;
      if (!node)
        return resolve(-1);
      let peak = 0;
      const listen = (e) => {
        for (let c = 0; c < e.outputBuffer.numberOfChannels; c++)
          for (const v of e.outputBuffer.getChannelData(c))
            peak = Math.max(peak, Math.abs(v));
      };
      node.addEventListener('audioprocess', listen);
      setTimeout(() => {
        node.removeEventListener('audioprocess', listen);
        resolve(peak);
      }, 1500);
    }));
    if (step)
      await step();
    return heard;
  };
  // Six lines: the browser can vibrate, so the options have a Vibration line.
  const options = { open: [-246, -279], effects: [198, 296], music: [198, 190], tiles: [198, -22], vibration: [198, -128],
    back: [0, -368] };
  const press = (name) => () => tap(page, ...options[name]);
  const music = await loudest();
  await press('open')();
  await sleep(800);
  await press('music')();
  await sleep(1200);
  const musicOff = await loudest();
  // The tile-set line clicks (and changes the tiles: pressed twice).
  const click = await loudest(press('tiles'));
  await press('tiles')();
  await press('effects')();
  await sleep(1200);
  const clickOff = await loudest(press('tiles'));
  await press('tiles')();
  await press('effects')();
  await press('music')();
  await sleep(1200);
  const bothOn = await loudest();
  await press('back')();
  await sleep(600);
  const level = (v) => v.toFixed(2);
  check(music > 0.01 && musicOff === 0 && bothOn > 0.01,
    `the music plays and its switch silences it (${level(music)}, off ${level(musicOff)}, on again ${level(bothOn)})`);
  check(click > 0.01 && clickOff === 0, `effects play and their switch silences them (${level(click)}, off ${level(clickOff)})`);
  await tap(page, 0, -10);
  await sleep(3500);
  await shot(page, `${language}-03-guide`);
  // Every turn ends with a commit of the saved game, and every commit
  // reaches the browser's storage.
  const writes = () => page.evaluate(async () => {
    await Module.bpStorage.idle();
    return Module.bpStorage.writes;
  });
  const turnWrites = [];
  let writesSoFar = await writes();
  const turn = async (...dragArgs) => {
    await drag(page, ...dragArgs);
    await sleep(1600);
    const now = await writes();
    turnWrites.push(now - writesSoFar);
    writesSoFar = now;
  };
  await turn(-210, SLOT_Y, -195, -227, 0.5);
  // The second guided block, with a second finger put on the board half
  // way: the game follows the first finger only, so nothing lands under
  // the second one and the block goes where the first one led it.
  const secondFinger = { x: -200, y: 200 };
  const beforeSecond = await page.screenshot();
  await turn(210, SLOT_Y, 195, -227, 0.5, secondFinger);
  const afterSecond = await page.screenshot();
  const underSecond = await difference(page, beforeSecond, afterSecond,
    { x1: secondFinger.x - 40, y1: secondFinger.y - 40, x2: secondFinger.x + 40, y2: secondFinger.y + 40 });
  const atTarget = await difference(page, beforeSecond, afterSecond, { x1: 80, y1: -280, x2: 320, y2: -40 });
  check(underSecond < 0.01 && atTarget > 0.05,
    `a second finger is ignored (${(underSecond * 100).toFixed(1)}% changed under it, ${(atTarget * 100).toFixed(0)}% where the first finger went)`);
  await turn(0, SLOT_Y, 39, -227, 0.5);
  await sleep(900);
  check(turnWrites.every((n) => n >= 1), `every turn writes the saved game to the browser storage (${turnWrites.join(', ')} writes)`);
  const buzzes = await page.evaluate(() => window.bpBuzz);
  check(buzzes.length >= 3 && buzzes.every((b) => b.length > 0 && b.every((ms) => ms > 0 && ms <= 400)),
    `every placement vibrates (${buzzes.map((b) => b.join('/')).join(', ')} ms)`);
  const scrolled = await page.evaluate(() => [scrollX, scrollY, document.scrollingElement.scrollTop]);
  check(scrolled.every((v) => v === 0), `dragging does not scroll the page (${scrolled.join(', ')})`);
  const board = await shot(page, `${language}-04-board`);
  const boardStats = await pictureStats(page, board);
  check(boardStats.colours > 200 && boardStats.share > 0.3, `the board is drawn (${boardStats.colours} colours)`);

  // The settings button is drawn 64 units wide but answers a finger over
  // 88 x 88 units: a tap 20 CSS px left of its centre opens Options.
  const gear = toCss(310, 640 + extraOf() - 75 - 58);
  await touch(page, 'touchStart', [{ x: gear.x - 20, y: gear.y }]);
  await sleep(60);
  await touch(page, 'touchEnd', []);
  await sleep(900);
  const optionsOpen = await shot(page, `${language}-04-options-by-a-near-tap`);
  const optionsShare = await difference(page, board, optionsOpen, { x1: -300, y1: -300, x2: 300, y2: 300 });
  check(optionsShare > 0.3, `a tap 20 CSS px off the settings button's centre opens Options (${(optionsShare * 100).toFixed(0)}% changed)`);
  await page.keyboard.press('Escape');
  await sleep(800);

  // Frame time on the main scene over five seconds: the game's own work in
  // each frame callback, and the interval between frames.
  figures.frame = await page.evaluate(() => new Promise((resolve) => {
    const work = [], gaps = [];
    let began = 0, lastStart = 0;
    Module.preMainLoop = () => {
      began = performance.now();
      if (lastStart)
        gaps.push(began - lastStart);
      lastStart = began;
    };
    Module.postMainLoop = () => work.push(performance.now() - began);
    setTimeout(() => {
      Module.preMainLoop = Module.postMainLoop = undefined;
      const at = (list, q) => {
        const sorted = [...list].sort((a, b) => a - b);
        return Math.round(sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * q))] * 100) / 100;
      };
      resolve({ frames: work.length, workMedianMs: at(work, 0.5), workP95Ms: at(work, 0.95), intervalMedianMs: at(gaps, 0.5), intervalP95Ms: at(gaps, 0.95) });
    }, 5000);
  }));
  check(figures.frame.frames > 10, `the main scene runs frame after frame (${figures.frame.frames} in 5 s)`);

  // The page hidden (a phone's app going to the background) pauses the game
  // and writes the data folder to the browser's storage.
  await page.evaluate(() => Module.bpStorage.idle());
  const writesBefore = await page.evaluate(() => Module.bpStorage.writes);
  const beforeHide = log.length;
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { value: 'hidden', configurable: true });
    Object.defineProperty(document, 'hidden', { value: true, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  check(await waitForLine(log, 'first', /pausing/, 5000, beforeHide), 'hiding the page pauses the game');
  await page.evaluate(() => Module.bpStorage.idle());
  const writesAfter = await page.evaluate(() => Module.bpStorage.writes);
  check(writesAfter > writesBefore, 'hiding the page writes the saved game to the browser storage');
  await page.evaluate(() => {
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await sleep(500);

  // The saved game reaches the browser's storage; a reload resumes it.
  await page.evaluate(() => Module.bpStorage.idle());
  const before = log.length;
  await page.reload();
  check(await waitForLine(log, 'first', /Startup: (title shown|intro ended)/, 60000, before), 'the reloaded page starts again');
  await sleep(3000);
  const titleAgain = await shot(page, `${language}-05-reloaded`);
  // The saved game and the local stand-ins' files (analytics, game
  // services) live in the browser's storage, all of the data folder.
  await page.evaluate(() => Module.bpStorage.idle());
  const files = await storedFiles(page);
  const missing = files.memory.filter((n) => !files.stored.includes('/data/' + n));
  check(['prefs.sqlite', 'analytics.jsonl'].every((n) => files.memory.includes(n)) && missing.length === 0,
    `the data folder is in the browser's storage (${files.memory.join(', ')}${missing.length ? '; missing ' + missing.join(', ') : ''})`);
  const popupArea = { x1: -300, y1: -300, x2: 300, y2: 300 };
  // The back key is Escape; the history back gesture is the back key too
  // and leaves the page where it is.
  await page.keyboard.press('Escape');
  await sleep(1000);
  const quitByKey = await shot(page, `${language}-05-quit-question`);
  check(await difference(page, titleAgain, quitByKey, popupArea) > 0.05, 'Escape on the title opens the quit question');
  await page.keyboard.press('Escape');
  await sleep(1000);
  const closed = await shot(page, `${language}-05-quit-closed`);
  // The title's background drifts: closed is near the title and far from
  // the question.
  const toTitle = await difference(page, titleAgain, closed, popupArea);
  const toQuestion = await difference(page, quitByKey, closed, popupArea);
  check(toQuestion > 0.05 && toTitle < toQuestion / 3,
    `Escape again closes it (${(toTitle * 100).toFixed(1)}% from the title, ${(toQuestion * 100).toFixed(1)}% from the question)`);
  const where = page.url();
  await page.evaluate(() => history.back());
  await sleep(1000);
  const quitByGesture = await page.screenshot();
  check(page.url() === where && await difference(page, titleAgain, quitByGesture, popupArea) > 0.05,
    'the history back gesture on the title opens the quit question and stays on the page');
  await page.keyboard.press('Escape');
  await sleep(1000);
  await tap(page, 0, -10);
  await sleep(3000);
  const resumed = await shot(page, `${language}-06-resumed`);
  // The score, the board and the waiting blocks as they were. The glow
  // that points at a slot after a while lightens its background a little;
  // a block that is not the same differs by far more (a tile against the
  // dark slot).
  const regions = {
    score: { x1: -120, y1: 490 + extraOf(), x2: 120, y2: 600 + extraOf() },
    board: { x1: -320, y1: -280, x2: 320, y2: 360 },
    blocks: { x1: -330, y1: SLOT_Y - 90, x2: 330, y2: SLOT_Y + 90, threshold: 150 },
  };
  for (const [name, rect] of Object.entries(regions)) {
    const share = await difference(page, board, resumed, rect, rect.threshold);
    check(share < 0.01, `the reload resumes the same ${name} (${(share * 100).toFixed(2)}% differs)`);
  }
  const moved = await difference(page, titleAgain, resumed, regions.board);
  check(moved > 0.05, 'the comparison tells a title from a board');

  // A second tab of the same game is refused.
  const second = await newPhoneTab(browser, 'second', log);
  await second.goto(url);
  const refused = await waitForLine(log, 'second', /already open in another tab/, 15000);
  check(refused, 'a second tab says the game is already open elsewhere');
  check(!log.some((l) => l.tab === 'second' && /Block Puzzle starting/.test(l.text)), 'the second tab does not start the game');
  await shot(second, `${language}-07-second-tab`);
  const saying = await second.evaluate(() => document.getElementById('text').textContent);
  const inLanguage = { en: /already open in another tab/, ru: /уже открыта в другой вкладке/ }[language] || /./;
  check(inLanguage.test(saying), `the second tab says so in the game's language ("${saying.slice(0, 40)}...")`);
  const selected = await second.evaluate(() => {
    document.getSelection().selectAllChildren(document.body);
    return document.getSelection().toString().trim();
  });
  check(selected === '', `the page's text cannot be selected ("${selected.slice(0, 30)}")`);
  await second.close();

  // Sharing a result: the picture and the text through the share sheet,
  // the text alone where files cannot be shared, the clipboard where there
  // is no sheet. The browser's own share and clipboard stand in as
  // recorders, since a headless browser has no sheet to show.
  const shared = await page.evaluate(async () => {
    const png = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
    const ways = [
      { share: true, files: true },
      { share: true, files: false },
      { share: false, files: false },
    ];
    const answers = [];
    for (const way of ways) {
      const seen = [];
      Object.defineProperty(navigator, 'share', { configurable: true,
        value: way.share ? (data) => { seen.push({ files: (data.files || []).map((f) => f.name + ' ' + f.type + ' ' + f.size), text: data.text }); return Promise.resolve(); } : undefined });
      Object.defineProperty(navigator, 'canShare', { configurable: true, value: (data) => way.files || !data.files });
      Object.defineProperty(navigator, 'clipboard', { configurable: true,
        value: { writeText: (text) => { seen.push({ clipboard: text }); return Promise.resolve(); } } });
      answers.push({ answer: Module.bpShare(png, 'New best: 8,000!', 'best-8000'), seen });
    }
    delete navigator.share;
    delete navigator.canShare;
    delete navigator.clipboard;
    return answers;
  });
  check(shared[0].answer === 1 && shared[0].seen.length === 1 && shared[0].seen[0].files[0] === 'best-8000.png image/png 8'
    && shared[0].seen[0].text === 'New best: 8,000!', `a result is shared as a picture with its text (${JSON.stringify(shared[0])})`);
  check(shared[1].answer === 2 && shared[1].seen.length === 1 && shared[1].seen[0].files.length === 0
    && shared[1].seen[0].text === 'New best: 8,000!', `where files cannot be shared, the text alone (${JSON.stringify(shared[1])})`);
  check(shared[2].answer === 3 && shared[2].seen.length === 1 && shared[2].seen[0].clipboard === 'New best: 8,000!',
    `without a share sheet the text goes to the clipboard (${JSON.stringify(shared[2])})`);

  // Installable on the home screen: Chromium finds nothing missing.
  const install = await cdp(page).send('Page.getInstallabilityErrors');
  const manifest = await cdp(page).send('Page.getAppManifest');
  check(install.installabilityErrors.length === 0 && manifest.errors.length === 0,
    `the page is installable (${install.installabilityErrors.map((e) => e.errorId).join(', ') || 'no errors'})`);

  // After one visit the page starts without a network (the service worker's
  // copy).
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.setOfflineMode(true);
  const beforeOffline = log.length;
  await page.reload();
  check(await waitForLine(log, 'first', /Startup: title shown/, 60000, beforeOffline), 'offline, the page starts from its offline copy');
  await page.setOfflineMode(false);

  // The phone turned on its side: the page says, in the game's language,
  // that the game is played upright, and the game pauses beneath; turned
  // back, it resumes.
  const beforeSideways = log.length;
  await page.setViewport({ width: VIEW.height, height: VIEW.width, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await sleep(1000);
  await shot(page, `${language}-09-sideways`);
  const notice = await page.evaluate(() => {
    const n = document.getElementById('sideways');
    return { shown: getComputedStyle(n).display !== 'none', words: n.textContent, lang: document.documentElement.lang };
  });
  const upright = { en: /upright/, ru: /вертикально/ }[language] || /./;
  check(notice.shown && upright.test(notice.words), `a phone on its side is asked to turn upright ("${notice.words}")`);
  check(await waitForLine(log, 'first', /pausing/, 5000, beforeSideways), 'a phone on its side pauses the game');
  const beforeUpright = log.length;
  await page.setViewport({ ...VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await sleep(800);
  const noticeGone = await page.evaluate(() => getComputedStyle(document.getElementById('sideways')).display === 'none');
  check(noticeGone && await waitForLine(log, 'first', /resum/i, 5000, beforeUpright), 'turned upright again, the notice goes and the game resumes');

  // A wide landscape window (a desktop browser, a tablet) letterboxes the
  // column at the window's height: the game between two bars that show
  // only the scene's background (a few shades beside the thousands in the
  // middle).
  const WIDE = { width: 1280, height: 720 };
  await page.setViewport({ ...WIDE, deviceScaleFactor: 1, isMobile: false, hasTouch: true });
  await sleep(1500);
  const wide = await shot(page, `${language}-09-landscape`);
  const barWidth = (WIDE.width - WIDE.height * 720 / 1280) / 2;
  const bars = [await coloursIn(page, wide, { x: 2, y: 0, w: barWidth - 6, h: WIDE.height }),
    await coloursIn(page, wide, { x: WIDE.width - barWidth + 4, y: 0, w: barWidth - 6, h: WIDE.height })];
  const middle = await coloursIn(page, wide, { x: barWidth + 4, y: 0, w: WIDE.width - 2 * barWidth - 8, h: WIDE.height });
  const wideCanvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  const sidewaysHidden = await page.evaluate(() => getComputedStyle(document.getElementById('sideways')).display === 'none');
  check(bars.every((n) => n * 20 < middle) && middle > 2000 && wideCanvas[0] === WIDE.width && sidewaysHidden,
    `a wide landscape window letterboxes the game (${bars.join(' and ')} colours in the bars, ${middle} between, canvas ${wideCanvas.join('x')})`);
  await page.setViewport({ ...VIEW, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await sleep(500);

  // Without a query string the language and the country are the
  // browser's own (navigator.languages), the country choosing the terms
  // screen as a phone's locale does: Great Britain has the European one,
  // Russia none. A browser context of its own has storage of its own.
  const locales = {
    en: { accept: 'en-GB,en', device: /Device: language English \(en\), country GB/, terms: true },
    ru: { accept: 'ru-RU,ru', device: /Device: language Russian \(ru\), country RU/, terms: false },
  };
  const locale = locales[language] || locales.en;
  const context = await browser.createBrowserContext();
  const own = await newPhoneTab(context, 'own', log);
  await cdp(own).send('Emulation.setUserAgentOverride', { userAgent: PHONE_AGENT, acceptLanguage: locale.accept });
  await own.goto(server.url);
  check(await waitForLine(log, 'own', locale.device, 30000), `the browser's languages (${locale.accept}) give the game's language and country`);
  await waitForLine(log, 'own', /Startup: intro ended/, 30000);
  const titled = await waitForLine(log, 'own', /Startup: title shown/, 3000);
  await sleep(1000);
  const ownShot = await shot(own, `${language}-08-browser-locale`);
  const ownStats = await pictureStats(own, ownShot);
  check(titled !== locale.terms && ownStats.colours > 100,
    `the browser's country ${locale.terms ? 'asks' : 'does not ask'} for the terms first (${titled ? 'title' : 'terms screen'} shown)`);
  await context.close();

  // Once, in the English run: the CJK faces and the start on a phone's network.
  if (language === 'en') {
    await cjkFaces(browser, log);
    await phoneStarts(log);
  }
  await phoneShapes(browser, server.url);
  await storageFaultChecks(browser, url);
  await updateCheck(page, served);

  // The download as a web server sends it, compressed.
  figures.gzipBytes = gzipSize(pageFolder);
  check(figures.gzipBytes <= 12 * 1024 * 1024, `the page downloads ${(figures.gzipBytes / 1048576).toFixed(2)} MiB compressed (at most 12)`);

  const errors = log.filter((l) => l.type === 'error');
  for (const e of errors)
    console.log(`console error (${e.tab}): ${e.text}`);
  check(errors.length === 0, 'the console shows no error');
} finally {
  fs.writeFileSync(path.join(out, `${language}-console.log`), log.map((l) => `${l.tab} ${l.type}: ${l.text}`).join('\n') + '\n');
  fs.writeFileSync(path.join(out, `${language}-figures.json`), JSON.stringify(figures, null, 2) + '\n');
  await browser.close();
  await server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  fs.rmSync(served, { recursive: true, force: true });
}
console.log('figures: ' + JSON.stringify(figures));
console.log(`web: ${passed} passed, ${failures.length} failed`);
process.exit(failures.length === 0 ? 0 : 1);
