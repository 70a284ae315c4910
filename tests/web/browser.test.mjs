// The web build in headless Chromium (loopback only): what a player on a phone does and sees,
// saves in the browser's storage, and the play scripts the desktop runs.
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {after, before, describe, test} from 'node:test';

import {GamePage, distance, sleep, sourceDir, startBrowser, startSite} from './Browser.mjs';

// Where the play view's controls are at 1280×720 (the canvas' reference layout).
const kPlay = [640, 333];
const kResume = [1100, 650];
const kJoystick = [140, 580];
const kJump = [1053, 640];

let site;
let chromium;

before(async () => {
  site = await startSite();
  chromium = await startBrowser();
});

after(async () => {
  await chromium?.close();
  site?.close();
});

async function playerState(game) {
  const state = await game.state();
  assert.ok(state, 'the page wrote no state');
  return state;
}

async function waitForPlay(game) {
  for (let i = 0; i < 200; ++i) {
    const state = await playerState(game);
    if (state.scene === 'Main' && state.player?.position) return state;
    await sleep(100);
  }
  throw new Error('the play view never came');
}

describe('the game in a browser', () => {
  test('boots to the menu, plays by touch and keys, and shows the forest', async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const game = await GamePage.open(context, site.address(['--seed', '7']));
      await game.waitForLine(/^Scene loaded: Menu/);
      await sleep(500);
      await game.page.touchscreen.tap(...kPlay);
      // The sound starts with the first touch (a browser allows it only after a gesture).
      await game.page.waitForFunction(() => Module.SDL2?.audioContext?.state === 'running',
                                      {timeout: 5000});
      await game.waitForLine(/^Scene loaded: Main/);
      await sleep(1000);
      await game.page.touchscreen.tap(...kResume);
      const start = (await waitForPlay(game)).player.position;

      await game.page.keyboard.down('KeyW');
      await sleep(2500);
      await game.page.keyboard.up('KeyW');
      await sleep(300);
      const walked = (await playerState(game)).player.position;
      assert.ok(distance(start, walked) > 1, `W walked ${distance(start, walked)} m`);

      // A finger on the joystick pulled back (away from the tree W walked to) walks the
      // squirrel; a second finger then jumps while the first is still down.
      const steer = await game.page.touchscreen.touchStart(...kJoystick);
      await steer.move(kJoystick[0], kJoystick[1] + 70);
      await sleep(2500);
      const beforeJump = (await playerState(game)).player.position;
      assert.ok(distance(walked, beforeJump) > 1,
                `the joystick moved ${distance(walked, beforeJump)} m`);
      // The steering finger stays down at the joystick's middle (the squirrel stands, so only
      // the jump lifts it) while a second finger taps jump: a button acts when its finger lifts.
      await steer.move(...kJoystick);
      await sleep(500);
      const standing = (await playerState(game)).player.position;
      const jump = await game.page.touchscreen.touchStart(...kJump);
      await sleep(80);
      await jump.end();
      let highest = -Infinity;
      for (let i = 0; i < 60 && highest <= standing[1] + 0.2; ++i) {
        highest = Math.max(highest, (await playerState(game)).player.position[1]);
        await sleep(50);
      }
      assert.ok(highest > standing[1] + 0.2,
                `the jump under a second finger rose ${highest - standing[1]} m`);
      await sleep(400);
      await steer.end();

      const picture = await game.pictureFigures();
      assert.ok(picture.colours > 200, `${picture.colours} colours: not the forest`);
      assert.ok(picture.greenShare > 0.2, `${picture.greenShare} of the picture is green`);

      // The browser takes the GPU away and gives it back: the game draws again.
      await game.page.evaluate(() => {
        window.acornLoseContext = document.getElementById('canvas')
                                      .getContext('webgl2').getExtension('WEBGL_lose_context');
        window.acornLoseContext.loseContext();
      });
      await game.waitForLine(/GPU context was lost/);
      await sleep(300);
      await game.page.evaluate(() => window.acornLoseContext.restoreContext());
      await game.waitForLine(/GPU state was rebuilt/);
      await sleep(800);
      const again = await game.pictureFigures();
      assert.ok(again.colours > 200 && again.greenShare > 0.2,
                `after the context came back: ${JSON.stringify(again)}`);
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });

  test('on a screen of two pixels a point the canvas has them all, and clicks land', async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const game = await GamePage.open(context, site.address([]), {pixelRatio: 2});
      await game.waitForLine(/^Scene loaded: Menu/);
      const size = await game.page.$eval('#canvas', (c) => [c.width, c.height, c.clientWidth]);
      assert.deepEqual(size, [2560, 1440, 1280]);
      await sleep(500);
      // The mouse comes in CSS pixels, half the canvas' own.
      await game.page.mouse.click(...kPlay);
      await game.waitForLine(/^Season scene Main loading/, {seconds: 20});
    } finally {
      await context.close();
    }
  });

  test('a save survives a reload, and the ended game says how to start again', async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const game = await GamePage.open(context, site.address(['--script', 'scripts/save.script']));
      assert.equal(await game.waitForEnd(), 0);
      const endedAt = game.lines.length;
      assert.match(await game.notice(), /The game has ended\.\s+Reload the page to play again\./);
      // The quit's save counts once the browser's storage has called back.
      await game.waitForLine(/^Saved in the browser's storage$/, {from: endedAt - 1});

      await game.reload(site.address(['--script', 'scripts/menu.script', '--state-json', 'x']));
      assert.equal(await game.waitForEnd(), 0);
      // The script's dump and --state-json each write one console line.
      const states = game.states();
      assert.equal(states.length, 2);
      for (const state of states) assert.equal(state.player.level, 3, 'the level saved before');
    } finally {
      await context.close();
    }
  });

  test('a page going away saves, and the save is there on the next visit', async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const game = await GamePage.open(context, site.address(['--script', 'scripts/idle.script']));
      await game.waitForLine(/^Scene loaded: Menu/);
      for (let i = 0; i < 300 && (await playerState(game)).player.level !== 3; ++i) await sleep(100);
      const before = game.lines.length;
      await game.page.evaluate(() => window.dispatchEvent(new Event('pagehide')));
      await game.waitForLine(/^Saved in the browser's storage$/, {from: before});
      await game.reload(site.address(['--script', 'scripts/menu.script', '--state-json', 'x']));
      assert.equal(await game.waitForEnd(), 0);
      assert.equal(game.states()[0].player.level, 3);
    } finally {
      await context.close();
    }
  });

  // A phone ends a browser or closes a tab whenever it likes, in the middle of a save too. In
  // half the rounds the end comes while a commit to the browser's storage is in flight, in the
  // others at a random moment; each next start must load the saves whole, with at least the
  // experience of the saves the browser had confirmed and no more than the game had gained.
  test('a browser ended mid-commit leaves a whole save that the next start loads', async () => {
    const steps = [];
    for (let i = 0; i < 300; ++i) steps.push('exp 5', 'pause', 'dump saved', 'resume', 'wait 0.05');
    const script = site.addScript('saves.script', [
      '# Saves again and again on the menu, 5 more experience each time, the state after each.',
      'wait-for WindowMenu.BackClose 60', 'dump start', ...steps, 'wait 600', ''].join('\n'));
    const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'acorn-web-kill-'));
    const exp = (line) => JSON.parse(line.slice('acorn-state '.length)).player.totalExp;
    let low = 0;
    let high = 0;
    let inFlight = 0;
    const rounds = 6;
    let browser = null;
    try {
      for (let round = 0; round <= rounds; ++round) {
        browser = browser || await startBrowser({profile});
        // The default context keeps its storage in the profile's folder, as a phone's browser.
        const game = await GamePage.open(browser.browser.defaultBrowserContext(),
                                         site.address(['--script', script]));
        const start = await game.waitForLine(/^acorn-state /);
        const loaded = game.lines.slice(0, start);
        const damage = loaded.filter((l) => /Check sum BAD|restored|No good backup|does not match|interrupted/.test(l));
        assert.deepEqual(damage, [], `round ${round}: the start found damage`);
        if (round > 0) assert.ok(loaded.includes('Check sum OKAY'), `round ${round}: no save was read`);
        const startExp = exp(game.lines[start]);
        assert.ok(startExp >= low && startExp <= high && startExp % 5 === 0,
                  `round ${round}: started with ${startExp} experience, saved ${low} to ${high}`);
        if (round === rounds) {
          await game.page.close();
          break;
        }
        await game.waitForLine(/^Saved in the browser's storage$/, {from: start});
        await sleep(200 + Math.random() * 1500);
        if (round % 2 === 0) {
          await game.page.waitForFunction(() => window.acornCommitsInFlight > 0,
                                          {polling: 'raf', timeout: 10000});
          ++inFlight;
        }
        const seen = game.lines.slice();
        if (round % 3 === 2) {
          await game.page.close();  // the tab, not the browser
        } else {
          browser.kill();
          browser = null;
        }
        // Every save confirmed before the last confirmation is kept: the commit after it
        // took everything written by then.
        const saved = seen.map((l, i) => [l, i]).filter(([l]) => l === "Saved in the browser's storage");
        const before = saved.length >= 2 ? saved[saved.length - 2][1] : start;
        const dumps = seen.map((l, i) => [l, i]).filter(([l, i]) => i > start && l.startsWith('acorn-state '));
        const kept = dumps.filter(([, i]) => i < before);
        if (kept.length) low = exp(kept[kept.length - 1][0]);
        high = (dumps.length ? exp(dumps[dumps.length - 1][0]) : startExp) + 10;
      }
      assert.ok(high > 20, 'the rounds saved something');
      console.log(`# ${rounds} ends of the browser or the tab, ${inFlight} of them mid-commit`);
    } finally {
      if (browser) await browser.close();
      fs.rmSync(profile, {recursive: true, force: true});
    }
  });

  // The Gamepad API stood in for by a pad the test moves: SDL reads it through the browser as
  // the desktop reads a plugged-in pad.
  test('a game pad through the browser walks, jumps and opens the menu', async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const game = await GamePage.open(context, site.address(['--seed', '7']), {
        beforeLoad: (page) => page.evaluateOnNewDocument(() => {
          const pad = {
            id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard',
            timestamp: performance.now(), axes: [0, 0, 0, 0],
            buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0})),
          };
          navigator.getGamepads = () => [pad, null, null, null];
          // Standard layout: button 0 is A, 9 Start; axis 1 the left stick's y (up is -1).
          window.acornPad = {
            press(button, down) {
              Object.assign(pad.buttons[button], {pressed: down, touched: down, value: down ? 1 : 0});
              pad.timestamp = performance.now();
            },
            stick(x, y) {
              pad.axes[0] = x;
              pad.axes[1] = y;
              pad.timestamp = performance.now();
            },
          };
        }),
      });
      await game.waitForLine(/^Scene loaded: Menu/);
      await sleep(500);
      await game.page.touchscreen.tap(...kPlay);
      await game.waitForLine(/^Scene loaded: Main/);
      await sleep(1000);
      await game.page.touchscreen.tap(...kResume);
      const start = (await waitForPlay(game)).player.position;

      // SDL takes a stick's first reading for its rest: a real stick's readings creep off
      // it, this one is first read a hair from the middle.
      await game.page.evaluate(() => window.acornPad.stick(0, 0.01));
      await sleep(300);
      await game.page.evaluate(() => window.acornPad.stick(0, -1));
      await sleep(2500);
      await game.page.evaluate(() => window.acornPad.stick(0, 0));
      await sleep(500);
      const walked = (await playerState(game)).player.position;
      assert.ok(distance(start, walked) > 1, `the stick walked ${distance(start, walked)} m`);

      await game.page.evaluate(() => window.acornPad.press(0, true));
      await sleep(100);
      await game.page.evaluate(() => window.acornPad.press(0, false));
      let highest = -Infinity;
      for (let i = 0; i < 60 && highest <= walked[1] + 0.2; ++i) {
        highest = Math.max(highest, (await playerState(game)).player.position[1]);
        await sleep(50);
      }
      assert.ok(highest > walked[1] + 0.2, `A jumped ${highest - walked[1]} m`);
      await sleep(1500);

      assert.equal((await playerState(game)).timeScale, 1);
      await game.page.evaluate(() => window.acornPad.press(9, true));
      await sleep(100);
      await game.page.evaluate(() => window.acornPad.press(9, false));
      let timeScale = 1;
      for (let i = 0; i < 40 && timeScale !== 0; ++i) {
        timeScale = (await playerState(game)).timeScale;
        await sleep(50);
      }
      assert.equal(timeScale, 0, 'Start opened the menu, which stops the game');
      assert.deepEqual(game.errors, []);
    } finally {
      await context.close();
    }
  });

  test('a second tab of the same browser finds the game open and says so', async () => {
    const context = await chromium.browser.createBrowserContext();
    try {
      const first = await GamePage.open(context, site.address([]));
      await first.waitForLine(/^Scene loaded: Menu/);
      const second = await GamePage.open(context, site.address([]));
      for (let i = 0; i < 100 && (await second.ended()) === undefined; ++i) await sleep(50);
      assert.equal(await second.ended(), 'locked');
      assert.match(await second.notice(), /already open in another tab/);
      assert.ok(!second.lines.some((l) => l.startsWith('Scene loaded')),
                'the second tab started a game');
    } finally {
      await context.close();
    }
  });

  test('the same play script completes natively and in the browser', async () => {
    const script = path.join(sourceDir, 'tests/web/scripts/walk.script');
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'acorn-web-native-'));
    try {
      execFileSync(path.join(sourceDir, 'build/acorn-hollow'),
                   ['--headless', '--seed', '7', '--data-dir', folder, '--script', script,
                    '--state-json', path.join(folder, 'end.json')],
                   {stdio: 'pipe', timeout: 120000});
      const native = JSON.parse(fs.readFileSync(path.join(folder, 'end.json'), 'utf8'));

      const context = await chromium.browser.createBrowserContext();
      try {
        const game = await GamePage.open(
            context, site.address(['--headless', '--seed', '7', '--script',
                                   'scripts/walk.script', '--state-json', 'x']));
        assert.equal(await game.waitForEnd(), 0);
        const [web] = game.states();
        assert.equal(web.scene, native.scene);
        assert.equal(web.player.level, native.player.level);
        const apart = distance(web.player.position, native.player.position);
        console.log(`# the walk ended ${apart.toFixed(4)} m apart (native ` +
                    `${native.player.position.map((v) => v.toFixed(3))}, browser ` +
                    `${web.player.position.map((v) => v.toFixed(3))})`);
        assert.ok(apart < 0.5, `the walk ended ${apart} m apart`);
      } finally {
        await context.close();
      }
    } finally {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  });
});
