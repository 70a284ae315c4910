// The page around the web build: takes the game's options from the address, holds the lock
// that keeps one game per browser profile, keeps the data folder in IndexedDB, fetches a play
// script from the site, and says when the game has ended.
'use strict';

(function () {
  const canvas = document.getElementById('canvas');
  const notice = document.getElementById('notice');
  const savesRoot = '/saves';

  function say(text) {
    notice.textContent = text;
    notice.hidden = !text;
  }

  // index.html?args=--seed%207%20--script%20play.script
  function addressArgs() {
    const text = new URLSearchParams(location.search).get('args') || '';
    return text.split(/\s+/).filter(Boolean);
  }

  // A script named in the address comes from the site and goes into the game's memory file
  // system under the same name.
  async function fetchScripts(args) {
    for (let i = 0; i + 1 < args.length; ++i) {
      if (args[i] !== '--script') continue;
      const name = args[i + 1];
      const reply = await fetch(name, {cache: 'no-store'});
      if (!reply.ok) throw new Error('script ' + name + ': ' + reply.status + ' ' + reply.statusText);
      const path = '/site/' + name.replace(/^\/+/, '');
      FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
      FS.writeFile(path, new Uint8Array(await reply.arrayBuffer()));
      args[i + 1] = path;
    }
  }

  function loadSaves() {
    FS.mkdirTree(savesRoot);
    FS.mount(IDBFS, {}, savesRoot);
    return new Promise((resolve) => {
      FS.syncfs(true, (err) => {
        // Unreadable storage (a private window, a full disk) still lets the game start; the
        // commits will say what fails.
        if (err) console.error('acorn: the browser storage could not be read: ' + err);
        resolve();
      });
    });
  }

  async function startGame() {
    try {
      const args = addressArgs();
      await loadSaves();
      await fetchScripts(args);
      say('');
      canvas.focus();
      Module.callMain(args);
    } catch (e) {
      say('The game could not start:\n' + e.message);
      console.error('acorn: ' + e.message);
    }
  }

  // The first tap takes the whole screen and turns it to landscape (a phone allows both only
  // from a touch). A test browser keeps its window as it is.
  function takeScreenOnFirstTap() {
    if (navigator.webdriver) return;
    canvas.addEventListener('touchend', () => {
      const root = document.documentElement;
      if (!root.requestFullscreen || document.fullscreenElement) return;
      root.requestFullscreen({navigationUI: 'hide'})
        .then(() => screen.orientation && screen.orientation.lock &&
                    screen.orientation.lock('landscape'))
        .catch(() => {});
    }, {once: true, passive: true});
  }

  const Module = {
    canvas: canvas,
    print: (line) => console.log(line),
    printErr: (line) => console.error(line),
    preRun: [() => { ENV.XDG_DATA_HOME = savesRoot; }],
    onRuntimeInitialized: startGame,
    onAbort: (what) => say('The game stopped with an error:\n' + what + '\n\nReload the page to start again.'),
    // One commit of the data folder into IndexedDB at a time (the game asks for the next
    // only after this one's answer): the writes count as kept once it returns without error.
    acornCommitStorage: (upTo) => {
      FS.syncfs(false, (err) => {
        if (err) console.error('acorn: storage commit failed: ' + err);
        Module._acorn_storage_committed(upTo, err ? 0 : 1);
      });
    },
    acornGameEnded: (code) => {
      window.acornEnded = code;
      say('The game has ended.\nReload the page to play again.');
    },
  };
  window.Module = Module;

  addEventListener('pagehide', () => Module._acorn_page_hidden && Module._acorn_page_hidden(1));
  addEventListener('pageshow', (e) => e.persisted && Module._acorn_page_hidden(0));

  // Sound may start only after a gesture. A touch counts as one when the finger lifts, so the
  // first touchstart (where the sound library tries) is too early on a phone: try again on
  // every gesture until the sound runs.
  function resumeSoundOnGestures() {
    const resume = () => {
      const sound = Module.SDL2 && Module.SDL2.audioContext;
      if (sound && sound.state !== 'running') sound.resume().catch(() => {});
    };
    for (const type of ['touchend', 'pointerup', 'mousedown', 'keydown']) {
      addEventListener(type, resume, {capture: true, passive: true});
    }
  }

  function loadGame() {
    takeScreenOnFirstTap();
    resumeSoundOnGestures();
    const script = document.createElement('script');
    script.src = 'acorn-hollow.js';
    script.onerror = () => say('The game could not be loaded. Reload the page to try again.');
    document.body.appendChild(script);
  }

  // One game per browser profile: the lock is held until the page goes away.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('acorn-hollow-game', {ifAvailable: true}, (lock) => {
      if (!lock) {
        window.acornEnded = 'locked';
        say('The game is already open in another tab or window of this browser.\n' +
            'Close it, then reload this page.');
        console.log('acorn: the game is already open in another tab');
        return undefined;
      }
      loadGame();
      return new Promise(() => {});
    });
  } else {
    // Without the lock API (a page not served from a secure origin) two tabs are not told apart.
    console.warn('acorn: no Web Locks in this browser: a second tab is not refused');
    loadGame();
  }
})();
