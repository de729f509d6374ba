// The page around the game's module: checks what the browser must have, keeps the saves in the
// browser's storage, passes the address's options to the game and offers fullscreen.
//
// The address may carry the game's command line, one option or value per "arg":
//   index.html?arg=--battle&arg=3   (or ?arg=--battle=3)
// and "frames-allowed=N", which holds the game after N frames (the tests step it so). A test may
// also set window.rampartsPreRun(FS) before the page loads, to put files in place.
(function () {
  'use strict';

  const saveFolder = '/saves';
  const message = document.getElementById('message');
  const canvas = document.getElementById('canvas');
  const params = new URLSearchParams(window.location.search);

  function say(text, kind) {
    message.textContent = text;
    message.className = kind || 'fault';
    message.hidden = false;
  }
  message.addEventListener('click', () => { message.hidden = true; });

  // The module and its data are fetched beside the page. Opened from a file on this computer,
  // most browsers refuse that (they fetch only from a server) and say so only in their console.
  const fromFile = window.location.protocol === 'file:';
  const loadFault = /NetworkError for|Failed to fetch|failed to load wasm|fetching of the wasm/;
  let loadFailed = false;
  function cannotLoad(what) {
    if (loadFailed) {
      return;
    }
    loadFailed = true;
    say(fromFile
      ? 'Ramparts cannot play from a file opened in the browser: browsers refuse such a page ' +
        'the game\'s own files. Serve this folder (make web-serve, or any web server) and open ' +
        'the address it gives.'
      : 'Ramparts could not load its files (' + what + '): check the connection and reload ' +
        'the page.');
  }
  window.addEventListener('error', (event) => {
    if (loadFault.test(String(event.message))) {
      cannotLoad(String(event.message));
    }
  });
  window.addEventListener('unhandledrejection', (event) => {
    const reason = event.reason && event.reason.message ? event.reason.message : event.reason;
    if (loadFault.test(String(reason))) {
      cannotLoad(String(reason));
    }
  });

  if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
    say('Ramparts cannot run here: this browser has no WebAssembly. A current browser plays it.');
    return;
  }
  const probe = document.createElement('canvas');
  if (!(probe.getContext('webgl') || probe.getContext('experimental-webgl'))) {
    say('Ramparts cannot run here: this browser draws no WebGL (it may be turned off in its ' +
        'settings).');
    return;
  }

  // Saves: a folder in memory, loaded from the browser's storage before the game starts and
  // written back after every save, and whenever the battle journal asks (at its durable points,
  // every few seconds of a battle, and when it goes). Without storage the game plays on, without
  // keeping progress; its journal lives in memory then.
  let storage = true;
  let syncing = false;
  let syncAgain = false;
  const busy = () => { Module.savesSyncing = syncing || syncAgain; };
  function refuseStorage(reason) {
    if (!storage) {
      return;
    }
    storage = false;
    console.warn('storage refused: ' + reason);
    say('This browser refuses the page its storage: the game plays, but progress will not be ' +
        'kept.', 'notice');
  }
  function syncSaves() {
    if (!storage) {
      return;
    }
    if (syncing) {
      syncAgain = true;
      busy();
      return;
    }
    syncing = true;
    busy();
    Module.FS.syncfs(false, (error) => {
      syncing = false;
      if (error) {
        refuseStorage(String(error));
      } else {
        Module.savesSynced = (Module.savesSynced || 0) + 1;
      }
      const again = syncAgain;
      syncAgain = false;
      if (again) {
        syncSaves();
      }
      busy();
    });
  }
  // A page hidden, closed or frozen may be dropped without another animation frame (so without
  // the menu key the game would send at its next frame): the battle journal's last frames go to
  // storage now. The journal's own lines are all in the folder already.
  function keepBattle() {
    if (!Module.calledRun) {
      return; // nothing written yet (the module may not even be loaded)
    }
    if (Module.exitStatus === undefined) {
      Module._ramparts_journal_sync();
    }
    syncSaves();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      keepBattle();
    }
  });
  window.addEventListener('pagehide', keepBattle);
  document.addEventListener('freeze', keepBattle);
  function mountSaves() {
    const FS = Module.FS;
    FS.mkdir(saveFolder);
    Module.ENV.RAMPARTS_SAVE_DIR = saveFolder + '/';
    let opened = false;
    try {
      opened = typeof indexedDB === 'object' && indexedDB !== null;
    } catch (error) { // some browsers throw on the very name when storage is off
      opened = false;
    }
    if (!opened) {
      refuseStorage('no IndexedDB');
      return;
    }
    // The storage keeps a file's time with it and copies a file again only when its time in
    // the folder differs: a line written in the very millisecond its file was copied would never
    // be copied. A file copied in the millisecond of its last change is kept a millisecond
    // older, so that the next copy takes it again.
    const IDBFS = Module.IDBFS;
    const loadLocalEntry = IDBFS.loadLocalEntry;
    IDBFS.loadLocalEntry = (path, callback) => loadLocalEntry(path, (error, entry) => {
      if (!error && entry.timestamp.getTime() >= Date.now()) {
        entry.timestamp = new Date(entry.timestamp.getTime() - 1);
      }
      callback(error, entry);
    });
    FS.mount(IDBFS, {}, saveFolder);
    Module.addRunDependency('saves');
    FS.syncfs(true, (error) => {
      if (error) {
        refuseStorage(String(error));
      }
      Module.removeRunDependency('saves');
    });
  }

  // The shell opens its window at the page's size; the canvas then follows the page (and the
  // phone's turns) at the device's pixel ratio.
  // (The shell takes sides of 1 to 16384 pixels; the page may be any size, even 0 wide.)
  const side = (pixels) => Math.min(16384, Math.max(1, Math.round(pixels) || 1));
  const size = side(window.innerWidth) + 'x' + side(window.innerHeight);
  const given = params.getAll('arg');
  const args = ['--data-dir', '/game'];
  if (!given.some((arg) => /^--(window|headless)(=|$)/.test(arg))) {
    args.push('--window', size);
  }
  args.push(...given);

  const Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountSaves, () => {
      if (typeof window.rampartsPreRun === 'function') {
        window.rampartsPreRun(Module.FS);
      }
    }],
    onSaveWritten: syncSaves,
    print: (text) => console.log(text),
    printErr: (text) => console.error(text),
    onRuntimeInitialized: () => {
      window.dispatchEvent(new Event('resize'));
    },
    onExit: (status) => {
      Module.exitStatus = status;
      console.log('ramparts exited with status ' + status);
    },
    onAbort: (what) => {
      if (loadFault.test(String(what))) {
        cannotLoad(String(what));
      } else {
        say('Ramparts stopped on a fault: ' + what);
      }
    },
    setStatus: (text) => {
      if (text) {
        console.log(text);
      }
    },
  };
  const held = params.get('frames-allowed');
  if (held !== null && /^\d+$/.test(held)) {
    Module.framesAllowed = Number(held);
  }
  window.Module = Module;

  canvas.addEventListener('webglcontextlost', (event) => event.preventDefault());
  // A touch reaches the game as a touch only: the mouse events a browser makes from a tap
  // would tap the game a second time (and close the popup the first tap opened).
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel']) {
    canvas.addEventListener(type, (event) => event.preventDefault(), { passive: false });
  }
  // Keys reach the game once the canvas has the focus; a tap gives it.
  canvas.addEventListener('pointerdown', () => canvas.focus());

  const fullscreen = document.getElementById('fullscreen');
  const root = document.documentElement;
  const request = root.requestFullscreen || root.webkitRequestFullscreen;
  if (request) {
    fullscreen.hidden = false;
    // Browsers allow fullscreen only from a tap or a click, so it is a button of the page's.
    fullscreen.addEventListener('click', () => {
      if (document.fullscreenElement || document.webkitFullscreenElement) {
        (document.exitFullscreen || document.webkitExitFullscreen).call(document);
      } else {
        Promise.resolve(request.call(root)).catch(() => {});
      }
    });
  }

  function start() {
    const script = document.createElement('script');
    script.src = 'ramparts.js';
    script.onerror = () => say('The game could not be loaded: ramparts.js is missing.');
    document.body.appendChild(script);
  }
  if (fromFile) {
    // A browser hides the module's own load failures from a page opened from a file (they are
    // another origin's errors to it): ask for the data first, where the page hears the answer.
    const probe = new XMLHttpRequest();
    probe.open('GET', 'ramparts.data');
    probe.responseType = 'arraybuffer';
    probe.onload = () => (probe.response ? start() : cannotLoad('ramparts.data'));
    probe.onerror = () => cannotLoad('ramparts.data');
    probe.send();
  } else {
    start();
  }
})();
