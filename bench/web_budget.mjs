// The web build's budget figures (run by bench/web.sh after tools/web/build.sh):
//  - the download: the site's files compressed with gzip -9;
//  - from page load to the menu in headless Chromium (and to the first frame drawn);
//  - the simulation in the browser beside the native game on the same run (--bench-sim).
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import {GamePage, sourceDir, startBrowser, startSite} from '../tests/web/Browser.mjs';

const siteDir = process.env.ACORN_WEB_SITE || path.join(sourceDir, 'build-web/site');
const row = (name, value, goal) => console.log(`${name}\t${value}\t${goal}`);

// CPU seconds (user + system) used so far by the processes whose command line matches.
function cpuSeconds(pattern) {
  const tick = 100;  // USER_HZ on Linux
  let ticks = 0;
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const cmd = fs.readFileSync(`/proc/${pid}/cmdline`, 'utf8');
      if (!pattern.test(cmd)) continue;
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').split(') ')[1].split(' ');
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {
      // gone meanwhile
    }
  }
  return ticks / tick;
}

let total = 0;
for (const name of ['acorn-hollow.wasm', 'acorn-hollow.data', 'acorn-hollow.js', 'page.js',
                    'index.html']) {
  const bytes = fs.readFileSync(path.join(siteDir, name));
  const packed = zlib.gzipSync(bytes, {level: 9}).length;
  total += packed;
  row(`download ${name}`, `${(packed / 1e6).toFixed(2)} MB gzip (${(bytes.length / 1e6).toFixed(2)} MB)`, '');
}
row('download in all', `${(total / 1e6).toFixed(2)} MB gzip -9`, '≤ 5 MB');

const site = await startSite(siteDir);
const chromium = await startBrowser();
try {
  const loads = [];
  for (let i = 0; i < 3; ++i) {
    const context = await chromium.browser.createBrowserContext();
    const game = await GamePage.open(context, site.address([]));
    const window = await game.waitForLine(/^Window: /);
    const windowAt = Date.now() - game.startedAt;
    await game.waitForLine(/^Scene loaded: Menu/, {from: window});
    loads.push([windowAt, Date.now() - game.startedAt]);
    await context.close();
  }
  loads.sort((a, b) => a[1] - b[1]);
  const [first, menu] = loads[1];
  row('page load to the first frame (median of 3)', `${(first / 1000).toFixed(2)} s`, '');
  row('page load to the menu (median of 3)', `${(menu / 1000).toFixed(2)} s`,
      '≤ 3 s (the loading bar takes 2.5 s of it by design)');

  // The same run both ways. The native figure counts the process' CPU time; a page has no CPU
  // clock, so the browser's counts its wall clock, which on a busy machine also counts the time
  // others had the core: the whole runs' wall clocks are given beside them, taken alike.
  const seconds = Number(process.env.ACORN_WEB_SIM_SECONDS || 60);
  const nativeStart = process.hrtime.bigint();
  const timed = execFileSync('bash', ['-c', 'TIMEFORMAT="%U %S"; { time "$0" --bench-sim "$1" 2>/dev/null; } 2>&1',
                                      path.join(sourceDir, 'build/acorn-hollow'), String(seconds)])
                    .toString().trim().split('\n');
  const nativeWall = Number(process.hrtime.bigint() - nativeStart) / 1e9;
  const nativeCpu = timed.pop().split(' ').map(Number).reduce((a, b) => a + b, 0);
  const native = timed.pop();
  const context = await chromium.browser.createBrowserContext();
  // The renderers' CPU time, before and after: the page's is all of the change (the others idle).
  const renderers = /--type=renderer/;
  const cpuBefore = cpuSeconds(renderers);
  const game = await GamePage.open(context, site.address(['--bench-sim', String(seconds)]));
  const webStart = game.startedAt;
  const at = await game.waitForLine(/^sim summer/, {seconds: 600});
  const webWall = (Date.now() - webStart) / 1000;
  const webCpu = cpuSeconds(renderers) - cpuBefore;
  const web = game.lines[at];
  await context.close();
  const speed = (line) => line.match(/summer ([\d.]+) x real time, winter ([\d.]+)/).slice(1).map(Number);
  const [ns, nw] = speed(native);
  const [ws, ww] = speed(web);
  row('sim native (CPU clock)', native, '');
  row('sim browser (wall clock)', web, '');
  row('sim browser slower than native, summer', `${(ns / ws).toFixed(2)}×`, '≤ 2×');
  row('sim browser slower than native, winter', `${(nw / ww).toFixed(2)}×`, '≤ 2×');
  row('the whole --bench-sim run, wall clock', `native ${nativeWall.toFixed(2)} s, browser ${webWall.toFixed(2)} s (with the download)`, '');
  row('the whole --bench-sim run, CPU time', `native ${nativeCpu.toFixed(2)} s, browser page ${webCpu.toFixed(2)} s: ${(webCpu / nativeCpu).toFixed(2)}×`, '≤ 2×');
} finally {
  await chromium.close();
  site.close();
}
