#!/usr/bin/env node
// The web build in a real browser: Debian's Chromium, driven through its DevTools
// protocol (puppeteer-core), as a phone in landscape with touch at a device pixel
// ratio of 2, served by scripts/serve-web on 127.0.0.1.
//
//   node tests/web/web_test.js [BUILD_WEB_DIR]
//
// QUILBERY_BINARY: the desktop build, whose headless screenshot the page's is
// compared with (default build/quilbery). QUILBERY_WEB_SHOTS=DIR: also save the phone
// emulation's pictures there (portrait notice, landscape play). Ends by itself within
// a few minutes and prints the figures: the download, load to the title's first
// frame, the frame interval in play, the memory.
'use strict';
const { execFileSync } = require('child_process');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, PHONE, PORTRAIT, PHONE_AGENT } = require('./browser');

const ROOT = path.resolve(__dirname, '..', '..');
const BUILD = path.resolve(process.argv[2] || path.join(ROOT, 'build-web'));
const BINARY = process.env.QUILBERY_BINARY || path.join(ROOT, 'build', 'quilbery');
const SHOTS = process.env.QUILBERY_WEB_SHOTS || '';
const WHOLE_RUN_MS = 6 * 60 * 1000;

// on the title, the Normal button; in a game, the turret (the game's 1334 x 750 screen)
const NORMAL_BUTTON = { x: 1047, y: 220 };
const TURRET = { x: 667, y: 640 };
// a versus game for two: the seats' turrets along the bottom and the top edge
const SEATS = [{ x: 667, y: 660 }, { x: 667, y: 90 }];

let passed = 0;
let failed = 0;
function check(name, ok, detail) {
  if (ok) passed++;
  else failed++;
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ': ' + detail : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// What the page prints: the game's trace (one JSON line each), its frame intervals,
// the first frame's time.
class Console {
  constructor(page) {
    this.events = [];
    this.frames = [];
    this.firstFrameMs = null;
    this.errors = [];
    page.on('console', (m) => this.line(m.text()));
    page.on('pageerror', (e) => this.errors.push(String(e && e.message)));
  }
  line(text) {
    if (text.startsWith('trace ')) {
      try { this.events.push(JSON.parse(text.slice(6))); } catch (e) { this.errors.push('bad trace line: ' + text); }
    } else if (text.startsWith('frames ')) {
      this.frames.push(...text.slice(7).split(',').map(Number));
    } else if (text.startsWith('first-frame ')) {
      this.firstFrameMs = Number(text.slice(12));
    }
  }
  reset() { this.events = []; this.frames = []; this.firstFrameMs = null; }
  find(pred) { return this.events.find(pred); }
  async waitFor(what, pred, ms) {
    const end = Date.now() + ms;
    while (Date.now() < end) {
      const e = this.find(pred);
      if (e) return e;
      await sleep(50);
    }
    throw new Error(`no ${what} within ${ms / 1000} s`);
  }
}

// fingers down together on points of the game's screen, then up together
async function touchTogether(page, points) {
  const down = points.map((p, i) => ({ x: p.x / 2, y: p.y / 2, id: 10 + i, radiusX: 4, radiusY: 4, force: 1 }));
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: down });
  await sleep(80);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

// a tap of one finger at a point of the game's screen
async function tap(page, p, id = 1) {
  const point = { x: p.x / 2, y: p.y / 2, id, radiusX: 4, radiusY: 4, force: 1 };
  const cdp = await page.target().createCDPSession();
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [point] });
  await sleep(60);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await cdp.detach();
}

async function pixels(page) {
  const png = await page.screenshot({ type: 'png' });
  return decodePng(png);
}

// enough of PNG for screenshots: 8-bit RGB or RGBA, not interlaced
function decodePng(buf) {
  let pos = 8, width = 0, height = 0, type = 0;
  const data = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const kind = buf.toString('ascii', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (kind === 'IHDR') { width = body.readUInt32BE(0); height = body.readUInt32BE(4); type = body[9]; }
    if (kind === 'IDAT') data.push(body);
    pos += 12 + len;
  }
  const bpp = type === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(data));
  const stride = width * bpp;
  const out = Buffer.alloc(height * stride);
  for (let y = 0; y < height; y++) {
    const f = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; x++) {
      const a = x >= bpp ? out[y * stride + x - bpp] : 0;
      const b = y > 0 ? out[(y - 1) * stride + x] : 0;
      const c = x >= bpp && y > 0 ? out[(y - 1) * stride + x - bpp] : 0;
      let v = line[x];
      if (f === 1) v += a;
      else if (f === 2) v += b;
      else if (f === 3) v += (a + b) >> 1;
      else if (f === 4) { const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c); v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c; }
      out[y * stride + x] = v & 255;
    }
  }
  return { width, height, at: (x, y) => { const i = y * stride + x * bpp; return [out[i], out[i + 1], out[i + 2]]; } };
}

function percentile(values, p) {
  const s = [...values].sort((a, b) => a - b);
  return s[Math.min(s.length - 1, Math.floor(p * (s.length - 1)))];
}
const mb = (b) => (b / 1048576).toFixed(2) + ' MB';

async function main() {
  for (const f of ['index.html', 'quilbery.js', 'quilbery.wasm', 'quilbery.data', 'sw.js'])
    if (!fs.existsSync(path.join(BUILD, f))) throw new Error(`no ${f} in ${BUILD}: run scripts/build-web first`);
  if (!fs.existsSync(BINARY)) throw new Error(`no desktop build at ${BINARY} (the screenshot is compared with its own)`);
  if (SHOTS) fs.mkdirSync(SHOTS, { recursive: true });
  const server = await serve(BUILD);
  const { browser, profile } = await launch();
  const figures = [];
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    const out = new Console(page);
    const cdp = await page.target().createCDPSession();
    await cdp.send('Network.enable');
    let wire = 0;
    cdp.on('Network.loadingFinished', (e) => { wire += e.encodedDataLength; });

    // 1. the first visit: the title, then a Normal game by touch
    await page.goto(server.url + 'index.html?trace&seed=3', { waitUntil: 'load' });
    await out.waitFor('title', (e) => e.event === 'scene' && e.name === 'TitleScene', 30000);
    const deadline = Date.now() + 30000;
    while (out.firstFrameMs === null && Date.now() < deadline) await sleep(50);
    check('the title draws its first frame', out.firstFrameMs !== null, out.firstFrameMs !== null ? `${out.firstFrameMs.toFixed(0)} ms after the page's start` : '');
    figures.push(`load to the title's first frame: ${out.firstFrameMs !== null ? out.firstFrameMs.toFixed(0) + ' ms' : 'none'}`);
    await sleep(1500);  // the title's buttons come in
    await tap(page, NORMAL_BUTTON);
    const game = await out.waitFor('game scene', (e) => e.event === 'scene' && e.name === 'GameScene', 15000);
    const mode = out.events.filter((e) => e.event === 'state').pop();
    check('a tap on Normal starts a game', !!game && mode && mode.PlayMode === 'Nomal', mode ? `in mode ${mode.PlayMode}` : '');
    // a finger counts as a gesture as it lifts: that first tap let the sound start and
    // asked for full screen (both refused to a page until a gesture)
    const unlocked = await page.evaluate(() => ({
      sound: Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'no sound',
      fullscreen: !!document.fullscreenElement,
    }));
    check('the first tap starts the sound and takes the full screen', unlocked.sound === 'running' && unlocked.fullscreen,
      `sound ${unlocked.sound}, full screen ${unlocked.fullscreen}`);
    const start = await out.waitFor('countdown', (e) => e.event === 'game_start', 15000);
    // the countdown: the game waits (not yet playing) from the scene's start until play begins
    const before = out.events.filter((e) => e.event === 'state' && e.frame < start.frame).pop();
    const waiting = before && before.NowGame === false;
    check('the countdown runs before play', !!waiting && start.t - game.t >= 2,
      `play began ${(start.t - game.t).toFixed(1)} s after the scene`);

    // 2. fire: taps on the turret, one every half second, until the game ends
    let shots = 0;
    const over = Date.now() + 90000;
    while (!out.find((e) => e.event === 'game_over') && Date.now() < over) {
      await tap(page, TURRET, 2 + (shots % 5));
      shots++;
      await sleep(450);
    }
    const shot = out.find((e) => e.event === 'shot');
    check('a tap on the turret fires', !!shot, `${out.events.filter((e) => e.event === 'shot').length} shots from ${shots} taps`);
    const hit = out.find((e) => (e.event === 'enemy' && e.what === 'hit') || (e.event === 'sound' && e.name === 'Hit'));
    const miss = out.find((e) => e.event === 'miss');
    check('a shot hits or a fish is missed', !!(hit || miss), hit ? 'a hit' : miss ? 'a miss' : '');
    const ended = out.find((e) => e.event === 'game_over');
    check('the game ends', !!ended, ended ? `after ${(ended.t - start.t).toFixed(0)} s of play` : 'no game over in 90 s');
    await out.waitFor('result', (e) => e.event === 'result', 15000).catch(() => null);
    // every record the visit wrote, with its last value
    const written = {};
    for (const e of out.events) if (e.event === 'record') written[e.key] = e.value;
    await sleep(1500);  // the records reach the browser's storage

    // 3. the records are kept across a reload
    const swReady = await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready.then(() => true));
    out.reset();
    await page.reload({ waitUntil: 'load' });
    await out.waitFor('title after reload', (e) => e.event === 'scene' && e.name === 'TitleScene', 30000);
    const kept = await page.evaluate(() => {
      try { return JSON.parse(FS.readFile('/records/records.json', { encoding: 'utf8' })); } catch (e) { return null; }
    });
    const flat = Object.assign({}, kept || {}, (kept && kept.ints) || {}, (kept && kept.floats) || {});
    const lost = Object.keys(written).filter((k) => Number(flat[k]) !== Number(written[k]));
    check('the records are kept after a reload', Object.keys(written).length > 0 && lost.length === 0,
      `${Object.keys(written).length} written` + (lost.length ? `, lost ${lost.join(' ')}` : '') +
      (written.NomalBest !== undefined ? `, best score ${written.NomalBest} read back ${flat.NomalBest}` : ', no best score (no points in that game)'));

    // 4. offline: the service worker starts the game
    check('the service worker is ready', swReady === true);
    // what a phone's browser asks before it offers to add the game to the home screen,
    // as Chromium's DevTools see it: the manifest read without errors, nothing in the
    // way of installing
    const manifest = await cdp.send('Page.getAppManifest');
    const install = await cdp.send('Page.getInstallabilityErrors');
    check('the manifest reads without errors and nothing stops the game being installed',
      manifest.errors.length === 0 && install.installabilityErrors.length === 0 && /manifest\.webmanifest$/.test(manifest.url),
      [...manifest.errors.map((e) => e.message), ...install.installabilityErrors.map((e) => e.errorId)].join(', '));
    await page.setOfflineMode(true);
    out.reset();
    await page.reload({ waitUntil: 'load' });
    const offline = await out.waitFor('title offline', (e) => e.event === 'scene' && e.name === 'TitleScene', 30000).catch(() => null);
    check('offline, the game still starts', !!offline);
    await page.setOfflineMode(false);

    // 5. the picture matches the desktop's at the same moment
    out.reset();
    await page.goto(server.url + 'index.html?trace&seed=3&scene=GameScene&mode=Nomal', { waitUntil: 'load' });
    const g = await out.waitFor('game', (e) => e.event === 'scene' && e.name === 'GameScene', 30000);
    while (!out.find((e) => e.t >= g.t + 1.0)) await sleep(20);
    const web = await pixels(page);
    if (SHOTS) fs.writeFileSync(path.join(SHOTS, 'web_game.png'), await page.screenshot({ type: 'png' }));
    const deskPng = path.join(profile, 'desktop.png');
    execFileSync(BINARY, ['--headless', '--scene', 'GameScene', '--mode', 'Nomal', '--seed', '3', '--frames', '70',
      '--screenshot', deskPng + '@1'], { stdio: 'inherit' });
    const desk = decodePng(fs.readFileSync(deskPng));
    const spots = { sky: { x: 667, y: 200 }, 'turret cart': { x: 667, y: 705 }, sand: { x: 300, y: 650 } };
    for (const [name, p] of Object.entries(spots)) {
      const a = web.at(p.x, p.y), b = desk.at(p.x, p.y);
      const close = a.every((v, i) => Math.abs(v - b[i]) <= 12);
      check(`the ${name} is the desktop's colour`, web.width === 1334 && close, `page ${a} desktop ${b}`);
    }

    // 6. versus: two fingers down at once on the two seats fire both turrets
    out.reset();
    await page.goto(server.url + 'index.html?trace&seed=3&scene=GameScene2P', { waitUntil: 'load' });
    await out.waitFor('versus game', (e) => e.event === 'scene' && e.name === 'GameScene2P', 30000);
    await out.waitFor('versus play', (e) => e.event === 'game_start', 30000);
    let both = null;
    for (let i = 0; i < 6 && !both; i++) {
      await touchTogether(page, SEATS);
      await sleep(1200);  // each turret reloads for a second
      const shots = out.events.filter((e) => e.event === 'vs_shot');
      const one = shots.find((e) => e.player === 1), two = shots.find((e) => e.player === 2);
      if (one && two) both = [one, two];
    }
    check('two fingers at once fire both seats of a versus game', !!both,
      both ? `seats 1 and 2 fired in frames ${both[0].frame} and ${both[1].frame}` : 'not both fired');

    // 7. the figures: a game in play at 1334 x 750, the memory it holds
    out.reset();
    await page.goto(server.url + 'index.html?trace&seed=3&scene=GameScene&mode=Nomal&autoplay', { waitUntil: 'load' });
    await out.waitFor('autoplay game', (e) => e.event === 'game_start', 30000);
    const frameStart = out.frames.length;
    await sleep(12000);
    const play = out.frames.slice(frameStart + 60);  // from a second into play
    const p95 = percentile(play, 0.95);
    figures.push(`frame interval in play at 1334 x 750: p50 ${percentile(play, 0.5).toFixed(1)} ms, p95 ${p95.toFixed(1)} ms over ${play.length} frames`);
    check('a game in play holds its frame rate', play.length > 300 && p95 < 40, `p95 ${p95.toFixed(1)} ms`);
    const metrics = await page.metrics();
    const wasm = await page.evaluate(() => Module.HEAP8.length);
    figures.push(`memory: JS heap ${mb(metrics.JSHeapUsedSize)} used of ${mb(metrics.JSHeapTotalSize)}, wasm memory ${mb(wasm)}, together ${mb(metrics.JSHeapTotalSize + wasm)}`);
    check('JS heap and wasm memory stay under 64 MB', metrics.JSHeapTotalSize + wasm < 64 * 1048576);

    // the download as sent (serve-web compresses as a web server would)
    figures.unshift(`download on the first visit: ${mb(wire)} over the wire (gzip)`);
    check('no error on the page', out.errors.length === 0, out.errors.slice(0, 3).join(' | '));

    // 8. held upright: the notice to turn the phone covers the game; sideways again: gone
    const notice = () => page.evaluate(() => getComputedStyle(document.getElementById('rotate')).display !== 'none');
    const sideways = await notice();
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web_phone_landscape.png') });
    await page.emulate({ viewport: PORTRAIT, userAgent: PHONE_AGENT });
    await sleep(800);
    const upright = await notice();
    if (SHOTS) await page.screenshot({ path: path.join(SHOTS, 'web_phone_portrait.png') });
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    await sleep(300);
    check('held upright the page asks to turn the phone, sideways it does not', upright && !sideways && !(await notice()),
      `upright ${upright}, sideways ${sideways}`);
  } finally {
    await browser.close().catch(() => {});
    server.child.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  for (const f of figures) console.log('figure: ' + f);
}

const guard = setTimeout(() => { console.log('FAIL the test ran past its time'); process.exit(1); }, WHOLE_RUN_MS);
main()
  .catch((e) => { failed++; console.log('FAIL ' + (e && e.message ? e.message : e)); })
  .finally(() => {
    clearTimeout(guard);
    console.log(`web: ${passed} passed, ${failed} failed`);
    process.exit(failed ? 1 : 0);
  });
