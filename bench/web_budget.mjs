// The web build's budget figures (run by bench/web.sh after tools/web/build.sh):
//  - the download: the site's files compressed with gzip -9;
//  - from page load to the menu in headless Chromium (and to the first frame drawn);
//  - the simulation in the browser beside the native game on the same run (--bench-sim).
// Each timed figure over ACORN_WEB_RUNS runs (5), as the median and the worst.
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
const runs = Number(process.env.ACORN_WEB_RUNS || 5);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const worst = (values) => Math.max(...values);
const figures = (values, digits, unit) =>
  `median ${median(values).toFixed(digits)}${unit}, worst ${worst(values).toFixed(digits)}${unit} ` +
  `(${values.map((v) => v.toFixed(digits)).join(' ')})`;
try {
  const firsts = [];
  const menus = [];
  for (let i = 0; i < runs; ++i) {
    const context = await chromium.browser.createBrowserContext();
    const game = await GamePage.open(context, site.address([]));
    const window = await game.waitForLine(/^Window: /);
    firsts.push((Date.now() - game.startedAt) / 1000);
    await game.waitForLine(/^Scene loaded: Menu/, {from: window});
    menus.push((Date.now() - game.startedAt) / 1000);
    await context.close();
  }
  row(`page load to the first frame (${runs} runs)`, figures(firsts, 2, ' s'), '');
  row(`page load to the menu (${runs} runs)`, figures(menus, 2, ' s'),
      '≤ 3 s (the loading bar takes 2.5 s of it by design)');

  // The same run both ways, one after the other, `runs` times. The native figure counts the
  // process' CPU time; a page has no CPU clock, so the browser's counts its wall clock, which on
  // a busy machine also counts the time others had the core: the renderers' CPU time over the
  // whole runs is given beside it.
  const seconds = Number(process.env.ACORN_WEB_SIM_SECONDS || 300);
  const speed = (line) => line.match(/summer ([\d.]+) x real time, winter ([\d.]+)/).slice(1).map(Number);
  const summer = [];
  const winter = [];
  const cpu = [];
  for (let i = 0; i < runs; ++i) {
    const timed = execFileSync('bash', ['-c', 'TIMEFORMAT="%U %S"; { time "$0" --bench-sim "$1" 2>/dev/null; } 2>&1',
                                        path.join(sourceDir, 'build/acorn-hollow'), String(seconds)])
                      .toString().trim().split('\n');
    const nativeCpu = timed.pop().split(' ').map(Number).reduce((a, b) => a + b, 0);
    const native = timed.pop();
    const context = await chromium.browser.createBrowserContext();
    // The renderers' CPU time, before and after: the page's is all of the change (the others idle).
    const renderers = /--type=renderer/;
    const cpuBefore = cpuSeconds(renderers);
    const game = await GamePage.open(context, site.address(['--bench-sim', String(seconds)]));
    const at = await game.waitForLine(/^sim summer/, {seconds: 600});
    const webCpu = cpuSeconds(renderers) - cpuBefore;
    const web = game.lines[at];
    await context.close();
    const [ns, nw] = speed(native);
    const [ws, ww] = speed(web);
    summer.push(ns / ws);
    winter.push(nw / ww);
    cpu.push(webCpu / nativeCpu);
    row(`sim run ${i + 1}`, `native (CPU clock) ${native}; browser (wall clock) ${web}`, '');
  }
  row('sim browser slower than native, summer', figures(summer, 2, '×'), '≤ 2×');
  row('sim browser slower than native, winter', figures(winter, 2, '×'), '≤ 2×');
  row('the whole --bench-sim run, CPU time, browser page over native process', figures(cpu, 2, '×'),
      '(with the page\'s start-up)');
} finally {
  await chromium.close();
  site.close();
}
