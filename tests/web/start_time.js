#!/usr/bin/env node
// How long the web build takes from the page's start to the title's first frame, over
// several first visits (each in a fresh browser context: nothing cached, no service
// worker), and where the time goes: each file's fetch as the page's resource timing
// has it, and when the game's script started.
//
//   node tests/web/start_time.js [RUNS] [BUILD_WEB_DIR]
//
// QUILBERY_WEB_MBIT=N: over a network of N Mbit/s down and a 40 ms round trip (the
// protocol's network emulation), as a phone's might be, instead of the loopback's.
// QUILBERY_WEB_CPU=N: the page's thread N times slower (the protocol's CPU throttling),
// as on a slow phone or a busy machine, the same however busy this one is.
// Prints one line per visit and the median, with the machine's load average.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, PHONE, PHONE_AGENT } = require('./browser');

const ROOT = path.resolve(__dirname, '..', '..');
const RUNS = Number(process.argv[2] || 8);
const BUILD = path.resolve(process.argv[3] || path.join(ROOT, 'build-web'));
const MBIT = Number(process.env.QUILBERY_WEB_MBIT || 0);
const CPU = Number(process.env.QUILBERY_WEB_CPU || 1);

const median = (v) => { const s = [...v].sort((a, b) => a - b); return s[Math.floor((s.length - 1) / 2)]; };

async function visit(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    if (CPU > 1) {
      const cdp = await page.target().createCDPSession();
      await cdp.send('Emulation.setCPUThrottlingRate', { rate: CPU });
    }
    if (MBIT > 0) {
      const cdp = await page.target().createCDPSession();
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 40,
        downloadThroughput: (MBIT * 1e6) / 8, uploadThroughput: (MBIT * 1e6) / 16 });
    }
    let first = null;
    page.on('console', (m) => {
      const t = m.text();
      if (t.startsWith('first-frame ')) first = Number(t.slice(12));
    });
    await page.goto(url, { waitUntil: 'load' });
    const end = Date.now() + 30000;
    while (first === null && Date.now() < end) await new Promise((r) => setTimeout(r, 20));
    const files = await page.evaluate(() => performance.getEntriesByType('resource').map((e) => ({
      name: e.name.replace(/^.*\//, ''), start: e.startTime, end: e.responseEnd, bytes: e.transferSize,
    })));
    return { first, files };
  } finally {
    await context.close();
  }
}

async function main() {
  const server = await serve(BUILD);
  const { browser, profile } = await launch();
  const firsts = [];
  try {
    for (let i = 0; i < RUNS; i++) {
      const load = os.loadavg()[0].toFixed(1);
      const { first, files } = await visit(browser, server.url + 'index.html');
      if (first === null) { console.log(`visit ${i + 1}: no first frame within 30 s`); continue; }
      if (i > 0 || RUNS === 1) firsts.push(first);  // the first visit also warms the server's compressed copies
      const list = files.filter((f) => /\.(js|wasm|data)$/.test(f.name))
        .map((f) => `${f.name} ${f.start.toFixed(0)}-${f.end.toFixed(0)} ms (${(f.bytes / 1024).toFixed(0)} kB)`).join(', ');
      console.log(`visit ${i + 1} (load ${load}): first frame at ${first.toFixed(0)} ms; ${list}`);
    }
  } finally {
    await browser.close().catch(() => {});
    server.child.kill();
    fs.rmSync(profile, { recursive: true, force: true });
  }
  if (firsts.length)
    console.log(`load to the title's first frame: median ${median(firsts).toFixed(0)} ms, ` +
      `${Math.min(...firsts).toFixed(0)}-${Math.max(...firsts).toFixed(0)} ms over ${firsts.length} visits` +
      (MBIT > 0 ? ` at ${MBIT} Mbit/s ` : ' ') + (CPU > 1 ? `with the CPU ${CPU} times slower ` : '') +
      `(load average ${os.loadavg().map((l) => l.toFixed(1)).join(' ')}, ${os.cpus().length} cores)`);
}

main().catch((e) => { console.log('start_time: ' + (e && e.message ? e.message : e)); process.exit(1); });
