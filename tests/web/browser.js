// What the browser tests share: scripts/serve-web on a free port of 127.0.0.1, and
// Debian's Chromium started headless with a profile of its own.
'use strict';
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');

const ROOT = path.resolve(__dirname, '..', '..');
const CHROMIUM = process.env.QUILBERY_CHROMIUM || '/usr/bin/chromium';

// a phone held sideways: 667 x 375 CSS pixels at a ratio of 2 is the game's own 1334 x 750
const PHONE = { width: 667, height: 375, deviceScaleFactor: 2, isMobile: true, hasTouch: true, isLandscape: true };
const PORTRAIT = { ...PHONE, width: 375, height: 667, isLandscape: false };
const PHONE_AGENT = 'Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/156.0 Mobile Safari/537.36';

// scripts/serve-web serving dir on a free port of 127.0.0.1: { child, url }
function serve(dir) {
  return new Promise((resolve, reject) => {
    const child = spawn(path.join(ROOT, 'scripts', 'serve-web'), ['--dir', dir, '--port', '0', '--bind', '127.0.0.1'],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let out = '';
    child.stdout.on('data', (d) => {
      out += d;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve({ child, url: `http://127.0.0.1:${m[1]}/` });
    });
    child.on('exit', (code) => reject(new Error('serve-web stopped: ' + code)));
  });
}

// Chromium headless in a profile folder of its own (the caller removes it): { browser, profile }
async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'quilbery-chromium-'));
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--user-data-dir=' + profile];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  // the flags above say headless themselves
  const browser = await puppeteer.launch({ executablePath: CHROMIUM, headless: false, args });
  return { browser, profile };
}

module.exports = { serve, launch, PHONE, PORTRAIT, PHONE_AGENT };
