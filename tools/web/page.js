// The page around the web build: takes the game's options from the address, holds the lock
// that keeps one game per browser profile, keeps the data folder in IndexedDB, fetches a play
// script from the site, reads the game pads, and says when the game has ended.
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

  // The data folder in IndexedDB: one record per file or folder under its path, as
  // emscripten's IDBFS keeps them (so saves of earlier builds still load). A commit copies the
  // whole folder as it is at that moment, between two frames, in one transaction; the browser
  // keeps all of it or none, so a tab killed mid-commit leaves the old saves or the new ones.
  const storage = {
    name: savesRoot, version: 21, store: 'FILE_DATA',
    db: null,
    open() {
      return new Promise((resolve, reject) => {
        const request = indexedDB.open(this.name, this.version);
        request.onupgradeneeded = () => {
          const store = request.result.objectStoreNames.contains(this.store)
              ? request.transaction.objectStore(this.store)
              : request.result.createObjectStore(this.store);
          if (!store.indexNames.contains('timestamp')) {
            store.createIndex('timestamp', 'timestamp', {unique: false});
          }
        };
        request.onsuccess = () => resolve(this.db = request.result);
        request.onerror = () => reject(request.error);
        request.onblocked = () => reject(new Error('the storage is held by another page'));
      });
    },
    readAll() {
      return new Promise((resolve, reject) => {
        const entries = new Map();
        const t = this.db.transaction(this.store, 'readonly');
        t.objectStore(this.store).openCursor().onsuccess = (e) => {
          const cursor = e.target.result;
          if (!cursor) return;
          entries.set(cursor.key, cursor.value);
          cursor.continue();
        };
        t.oncomplete = () => resolve(entries);
        t.onerror = t.onabort = () => reject(t.error || new Error('the read was cut off'));
      });
    },
    // Every file and folder under the root now, with copies of the files' bytes.
    snapshot() {
      const entries = new Map();
      const walk = (path) => {
        for (const name of FS.readdir(path)) {
          if (name === '.' || name === '..') continue;
          const child = path + '/' + name;
          const stat = FS.stat(child);
          if (FS.isDir(stat.mode)) {
            entries.set(child, {timestamp: stat.mtime, mode: stat.mode});
            walk(child);
          } else if (FS.isFile(stat.mode)) {
            entries.set(child, {timestamp: stat.mtime, mode: stat.mode,
                                contents: FS.readFile(child)});
          }
        }
      };
      walk(savesRoot);
      return entries;
    },
    commit(entries) {
      return new Promise((resolve, reject) => {
        const t = this.db.transaction(this.store, 'readwrite', {durability: 'strict'});
        const store = t.objectStore(this.store);
        store.getAllKeys().onsuccess = (e) => {
          for (const key of e.target.result) if (!entries.has(key)) store.delete(key);
          for (const [path, entry] of entries) store.put(entry, path);
        };
        t.oncomplete = () => resolve();
        t.onerror = t.onabort = () => reject(t.error || new Error('the commit was cut off'));
      });
    },
  };

  // Read as soon as the page starts, beside the game's download.
  const savesRead = storage.open().then(() => storage.readAll());

  function writeSavesIntoFolder(entries) {
    FS.mkdirTree(savesRoot);
    const paths = [...entries.keys()].filter((p) => p.startsWith(savesRoot + '/')).sort();
    for (const path of paths) {
      const entry = entries.get(path);
      if (FS.isDir(entry.mode)) {
        FS.mkdirTree(path);
      } else if (FS.isFile(entry.mode) && entry.contents) {
        FS.mkdirTree(path.substring(0, path.lastIndexOf('/')));
        FS.writeFile(path, entry.contents);
      } else {
        continue;
      }
      FS.utime(path, entry.timestamp, entry.timestamp);
    }
  }

  // Before main: the saves go into the game's folder (the game waits for them).
  function loadSaves() {
    addRunDependency('acorn-saves');
    savesRead.then(writeSavesIntoFolder, (err) => {
      // Unreadable storage (a private window, a full disk) still lets the game start; the
      // commits will say what fails.
      FS.mkdirTree(savesRoot);
      console.error('acorn: the browser storage could not be read: ' + (err && err.message || err));
    }).finally(() => removeRunDependency('acorn-saves'));
  }

  async function startGame() {
    try {
      const args = addressArgs();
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
    preRun: [() => { ENV.XDG_DATA_HOME = savesRoot; loadSaves(); }],
    onRuntimeInitialized: startGame,
    onAbort: (what) => say('The game stopped with an error:\n' + what + '\n\nReload the page to start again.'),
    // One commit of the data folder into IndexedDB at a time (the game asks for the next
    // only after this one's answer): the writes count as kept once it returns without error.
    acornCommitStorage: (upTo) => {
      let entries;
      try {
        entries = storage.snapshot();
      } catch (e) {
        console.error('acorn: storage commit failed: ' + e.message);
        setTimeout(() => Module._acorn_storage_committed(upTo, 0));
        return;
      }
      // Read by the tests that end the browser in the middle of a commit.
      window.acornCommitsInFlight = (window.acornCommitsInFlight || 0) + 1;
      const opened = storage.db ? Promise.resolve() : storage.open();
      opened.then(() => storage.commit(entries)).then(
          () => {
            --window.acornCommitsInFlight;
            Module._acorn_storage_committed(upTo, 1);
          },
          (err) => {
            --window.acornCommitsInFlight;
            console.error('acorn: storage commit failed: ' + (err && err.message || err));
            Module._acorn_storage_committed(upTo, 0);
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
