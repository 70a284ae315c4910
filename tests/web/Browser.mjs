// Drives the web build in headless Chromium for the browser tests and the web bench: a server
// on 127.0.0.1 for the site (and the test scripts beside it), a fresh browser profile, and a
// page whose console lines are kept and read.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {createRequire} from 'node:module';
import {fileURLToPath} from 'node:url';

import {pageAddress, serve} from '../../tools/web/serve.mjs';

export const sourceDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const cache = process.env.ACORN_WEB_CACHE ||
              path.join(process.env.XDG_CACHE_HOME || path.join(os.homedir(), '.cache'),
                        'acorn-hollow-web');
const require = createRequire(path.join(cache, 'npm') + '/');
const puppeteer = require('puppeteer-core');

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The site with the test scripts in scripts/, served from a folder of links.
export async function startSite(
    siteDir = process.env.ACORN_WEB_SITE || path.join(sourceDir, 'build-web/site')) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'acorn-web-site-'));
  for (const name of fs.readdirSync(siteDir)) {
    fs.symlinkSync(path.join(siteDir, name), path.join(root, name));
  }
  fs.symlinkSync(path.join(sourceDir, 'tests/web/scripts'), path.join(root, 'scripts'));
  const server = await serve(root);
  return {
    address: (args) => pageAddress(server, args),
    // A script made by a test, served as scripts-made/NAME (the returned path).
    addScript: (name, text) => {
      fs.mkdirSync(path.join(root, 'scripts-made'), {recursive: true});
      fs.writeFileSync(path.join(root, 'scripts-made', name), text);
      return 'scripts-made/' + name;
    },
    close: () => {
      server.close();
      fs.rmSync(root, {recursive: true, force: true});
    },
  };
}

// A browser on a fresh profile, or on `profile` (a folder the caller keeps: the storage a
// killed browser leaves is read by the next one started on it).
export async function startBrowser({profile} = {}) {
  const ownProfile = !profile;
  if (ownProfile) profile = fs.mkdtempSync(path.join(os.tmpdir(), 'acorn-web-profile-'));
  const args = [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
    '--no-first-run', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--user-data-dir=' + profile,
    // Hidden and background tabs keep their animation frames: each test's page plays.
    '--disable-background-timer-throttling', '--disable-renderer-backgrounding',
    '--disable-backgrounding-occluded-windows',
    // Loopback only: no name resolves but the site's address, and nothing phones home.
    '--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1', '--no-pings',
    '--disable-domain-reliability', '--disable-client-side-phishing-detection',
    '--disable-default-apps', '--disable-features=Translate,OptimizationHints,MediaRouter',
  ];
  if (process.env.ACORN_CHROMIUM_FLAGS) args.push(...process.env.ACORN_CHROMIUM_FLAGS.split(' '));
  // Chromium refuses its sandbox to root only.
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: process.env.ACORN_CHROMIUM || '/usr/bin/chromium', args, headless: true,
    protocolTimeout: 240000,
  });
  return {
    browser,
    // As a phone's system ends a browser: at once, the browser and every process it started.
    kill: () => {
      const pid = browser.process()?.pid;
      if (!pid) return;
      try {
        process.kill(-pid, 'SIGKILL');  // puppeteer starts it as the leader of its own group
      } catch {
        process.kill(pid, 'SIGKILL');
      }
    },
    close: async () => {
      await browser.close();
      if (ownProfile) fs.rmSync(profile, {recursive: true, force: true});
    },
  };
}

// One page of the game with its console lines.
export class GamePage {
  // `beforeLoad(page)` runs before the page loads (to stand in for a browser's device).
  static async open(context, address,
                    {width = 1280, height = 720, pixelRatio = 1, beforeLoad} = {}) {
    const page = await context.newPage();
    await page.setViewport({width, height, hasTouch: true, deviceScaleFactor: pixelRatio});
    if (beforeLoad) await beforeLoad(page);
    const game = new GamePage(page);
    await game.goto(address);
    return game;
  }

  constructor(page) {
    this.page = page;
    this.lines = [];
    this.errors = [];
    page.on('console', (m) => this.lines.push(m.text()));
    page.on('pageerror', (e) => this.errors.push(e.message));
  }

  async goto(address) {
    this.lines.length = 0;
    this.startedAt = Date.now();
    await this.page.goto(address);
  }

  async reload(address) {
    await this.goto(address);
  }

  // Waits for a console line matching `pattern` at index `from` or later; returns its index.
  async waitForLine(pattern, {from = 0, seconds = 60} = {}) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      for (let i = from; i < this.lines.length; ++i) {
        if (pattern.test(this.lines[i])) return i;
      }
      if (this.errors.length) throw new Error('page error: ' + this.errors.join('; '));
      if (Date.now() > end) {
        throw new Error(`no console line ${pattern} in ${seconds} s; last lines:\n` +
                        this.lines.slice(-15).join('\n'));
      }
      await sleep(50);
    }
  }

  // The states written so far ("acorn-state {json}"), parsed.
  states() {
    return this.lines.filter((l) => l.startsWith('acorn-state '))
        .map((l) => JSON.parse(l.slice('acorn-state '.length)));
  }

  // The game's state now, between two frames.
  async state() {
    await this.page.waitForFunction(() => window.Module && Module.calledRun, {timeout: 60000});
    const before = this.states().length;
    await this.page.evaluate(() => Module._acorn_write_state());
    for (let i = 0; i < 250 && this.states().length === before; ++i) await sleep(20);
    return this.states()[before];
  }

  async ended() {
    return this.page.evaluate(() => window.acornEnded);
  }

  async waitForEnd(seconds = 120) {
    const end = Date.now() + seconds * 1000;
    for (;;) {
      const code = await this.ended();
      if (code !== undefined) return code;
      if (Date.now() > end) throw new Error('the game did not end in ' + seconds + ' s');
      await sleep(100);
    }
  }

  async notice() {
    return this.page.$eval('#notice', (n) => (n.hidden ? '' : n.textContent));
  }

  // Colour figures of a screenshot: distinct colours (in steps of 16) and the share of pixels
  // where green leads.
  async pictureFigures() {
    const png = await this.page.screenshot({encoding: 'base64'});
    const viewer = await this.page.browser().newPage();
    try {
      return await viewer.evaluate(async (data) => {
        const img = new Image();
        img.src = 'data:image/png;base64,' + data;
        await img.decode();
        const c = document.createElement('canvas');
        c.width = img.width;
        c.height = img.height;
        const g = c.getContext('2d');
        g.drawImage(img, 0, 0);
        const px = g.getImageData(0, 0, c.width, c.height).data;
        const colours = new Set();
        let green = 0;
        for (let i = 0; i < px.length; i += 4) {
          colours.add((px[i] >> 4) << 8 | (px[i + 1] >> 4) << 4 | (px[i + 2] >> 4));
          if (px[i + 1] > px[i] + 10 && px[i + 1] > px[i + 2] + 10) ++green;
        }
        return {colours: colours.size, greenShare: green / (px.length / 4)};
      }, png);
    } finally {
      await viewer.close();
    }
  }
}

export function distance(a, b) {
  return Math.hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}
