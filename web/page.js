// The page around the game: the save folder kept in IndexedDB, the canvas fitted to the screen's safe
// area, the back gesture, audio on the first touch, and the frame times the tests read.
var Module = typeof Module !== 'undefined' ? Module : {};
(function () {
  const SAVE_DIR = '/pelka';
  const STORE_KEY = 'pelka.saveStore';
  const query = new URLSearchParams(location.search);
  const headless = query.has('headless');
  const page = (window.pelkaPage = {
    started: performance.now(),
    firstFrame: null,
    frames: 0,
    work: [],     // milliseconds of game work per frame, the last FRAME_SAMPLES
    interval: [], // milliseconds between frames
    persisted: 0,
    persisting: false,
    storeKeptAside: null,
    summary: null,
    ended: null,
    ready: false, // main has run: the game's exported calls answer
  });
  const FRAME_SAMPLES = 600;

  Module.canvas = document.getElementById('canvas');
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.warn(text);
  Module.preRun = Module.preRun || [];
  Module.preRun.push(mountSave);

  // The save folder lives in memory and is copied to IndexedDB after every commit. A store that cannot be
  // read is kept under its own name and the game starts with a fresh one, which later loads find.
  function mountSave() {
    if (headless) return;
    const stored = localStorage.getItem(STORE_KEY) || SAVE_DIR;
    let storeName = stored;
    const getDB = IDBFS.getDB;
    IDBFS.getDB = (name, callback) => getDB(name === SAVE_DIR ? storeName : name, callback);
    FS.mkdir(SAVE_DIR);
    FS.mount(IDBFS, {}, SAVE_DIR);
    addRunDependency('pelka-save');
    FS.syncfs(true, (err) => {
      if (err) {
        const fresh = SAVE_DIR + '-' + Date.now();
        console.error('Save store ' + storeName + ' cannot be read (' + err + '); it is kept as it is and the game starts fresh in ' + fresh);
        page.storeKeptAside = storeName;
        storeName = fresh;
        localStorage.setItem(STORE_KEY, fresh);
        FS.unmount(SAVE_DIR);
        FS.mount(IDBFS, {}, SAVE_DIR);
      }
      removeRunDependency('pelka-save');
    });
  }

  // One copy at a time; commits made while one runs go with the next.
  let again = false;
  Module.pelkaPersist = function () {
    if (page.persisting) {
      again = true;
      return;
    }
    page.persisting = true;
    FS.syncfs(false, (err) => {
      if (err) console.error('Saving to IndexedDB failed: ' + err);
      else page.persisted++;
      page.persisting = false;
      if (again) {
        again = false;
        Module.pelkaPersist();
      }
    });
  };

  Module.pelkaSummary = function (text) {
    page.summary = JSON.parse(text);
    const out = document.getElementById('summary');
    if (out) out.textContent = text;
  };
  Module.pelkaEnded = function (code, why) {
    page.ended = { code: code, why: why || '' };
    const out = document.getElementById('status');
    if (out) out.textContent = why ? 'Pelka stopped: ' + why : 'Thanks for playing.';
  };

  let frameStart = 0;
  let lastFrame = 0;
  Module.preMainLoop = function () {
    frameStart = performance.now();
    if (lastFrame) record(page.interval, frameStart - lastFrame);
    lastFrame = frameStart;
  };
  Module.postMainLoop = function () {
    const now = performance.now();
    if (page.firstFrame === null) page.firstFrame = now;
    page.frames++;
    record(page.work, now - frameStart);
  };
  function record(list, value) {
    list.push(value);
    if (list.length > FRAME_SAMPLES) list.shift();
  }

  // The canvas takes the safe area of the screen, in either orientation.
  function fit() {
    if (!Module._pelka_resize) return;
    const box = document.getElementById('stage').getBoundingClientRect();
    Module._pelka_resize(Math.max(1, Math.round(box.width)), Math.max(1, Math.round(box.height)));
  }
  window.addEventListener('resize', fit);
  window.addEventListener('orientationchange', fit);
  Module.postRun = Module.postRun || [];
  Module.postRun.push(() => {
    page.ready = true;
    fit();
  });

  // The browser's back gesture is the game's back key; the page stays where it is. Browsers skip
  // history entries made before the first gesture on the page, so the entry is made then.
  let backEntry = false;
  function holdBack() {
    if (backEntry || headless) return;
    backEntry = true;
    history.pushState({ pelka: true }, '');
  }
  window.addEventListener('popstate', () => {
    if (!backEntry) return;
    if (Module._pelka_back) Module._pelka_back();
    history.pushState({ pelka: true }, '');
  });
  for (const type of ['pointerdown', 'touchend', 'keydown']) document.addEventListener(type, holdBack, true);

  // Hidden or closing, the game pauses and commits at once; the copy to IndexedDB follows the commit.
  function suspend() {
    if (page.ready && Module._pelka_suspend) Module._pelka_suspend();
  }
  document.addEventListener('visibilitychange', () => {
    if (document.hidden) suspend();
  });
  window.addEventListener('pagehide', suspend);

  // Browsers start sound only after a gesture on the page.
  function startAudio() {
    const sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === 'suspended') sdl.audioContext.resume();
  }
  for (const type of ['pointerdown', 'touchstart', 'keydown']) document.addEventListener(type, startAudio, true);

  document.addEventListener('contextmenu', (e) => e.preventDefault());
})();
