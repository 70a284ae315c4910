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

      // A finger on the joystick pulled back (away from the tree W walked to), and a second
      // finger on jump while it steers.
      const steer = await game.page.touchscreen.touchStart(...kJoystick);
      await steer.move(kJoystick[0], kJoystick[1] + 70);
      await sleep(2500);
      const beforeJump = (await playerState(game)).player.position;
      assert.ok(distance(walked, beforeJump) > 1,
                `the joystick moved ${distance(walked, beforeJump)} m`);
      // A button acts when its finger lifts (a click), the joystick's finger still down.
      const jump = await game.page.touchscreen.touchStart(...kJump);
      await sleep(80);
      await jump.end();
      let highest = -Infinity;
      for (let i = 0; i < 60 && highest <= beforeJump[1] + 0.2; ++i) {
        highest = Math.max(highest, (await playerState(game)).player.position[1]);
        await sleep(50);
      }
      assert.ok(highest > beforeJump[1] + 0.2,
                `the jump under a second finger rose ${highest - beforeJump[1]} m`);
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
