// Saves and preferences live in the browser's persistent storage: an IndexedDB
// file system mounted where the game keeps its data folder, read in before the
// game starts and written back after each save (see src/platform/web/).
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  var dir = '/persistent';
  FS.mkdir(dir);
  FS.mount(IDBFS, {}, dir);
  Module['addRunDependency']('persistent-storage');
  FS.syncfs(true, function (error) {
    if (error) console.warn('vassenmoor: saved data could not be read: ' + error);
    Module['removeRunDependency']('persistent-storage');
  });
});

// Written back one at a time: a save made while one is in flight follows it.
Module['persistentStorage'] = { busy: false, again: false, done: 0 };
Module['persistData'] = function () {
  var state = Module['persistentStorage'];
  if (state.busy) { state.again = true; return; }
  state.busy = true;
  FS.syncfs(false, function (error) {
    state.busy = false;
    if (error) console.warn('vassenmoor: saved data could not be kept: ' + error);
    else state.done++;
    if (state.again) { state.again = false; Module['persistData'](); }
  });
};

// Figures for the page test and for a developer's console: when the first frame
// ran, and how long each frame's own work takes (between the browser's calls).
Module['frameStats'] = { firstFrameMs: 0, frames: 0, workMs: 0, started: 0 };
Module['preMainLoop'] = function () {
  var stats = Module['frameStats'];
  stats.started = performance.now();
  if (!stats.firstFrameMs) stats.firstFrameMs = stats.started;
};
Module['postMainLoop'] = function () {
  var stats = Module['frameStats'];
  stats.frames++;
  stats.workMs += performance.now() - stats.started;
};

// What a script of the page may read of the running game (src/platform/web/page_probe.h):
// Module.probe({path: 'Root/Child'}) or Module.probe({name: 'Child'}).
Module['probe'] = function (question) {
  Module['probeQuestion'] = JSON.stringify(question);
  Module['_vassenmoor_probe']();
  return JSON.parse(Module['probeAnswer']);
};

// A browser lets sound start only within a gesture, and it counts a finger's lift as
// one but not its touch: SDL2 listens for the touch alone, once, so on a phone the
// sound would stay silent. Every lift, click or key wakes it while it sleeps.
['touchend', 'pointerup', 'click', 'keydown'].forEach(function (kind) {
  document.addEventListener(kind, function () {
    var audio = Module['SDL2'] && Module['SDL2']['audioContext'];
    if (audio && audio.state === 'suspended') audio.resume();
  }, true);
});
