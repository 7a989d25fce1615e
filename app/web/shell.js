// The page's side of the game: the save folder /save kept in the browser's storage
// (IndexedDB), read before the game starts and written after every change; the menu's export
// and import of the save; and window.eraforge, what the browser test reads.

Module.preRun = Module.preRun || [];
Module.preRun.push(function() {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('saves');
  FS.syncfs(true, function(error) {
    if (error) console.error('The saved game could not be read: ' + error);
    removeRunDependency('saves');
  });
  // Every save lands by a rename (or goes by an unlink): each marks the folder to be written.
  ['rename', 'unlink'].forEach(function(name) {
    var original = FS[name];
    FS[name] = function(path, target) {
      var result = original.apply(FS, arguments);
      Module.saves.changed(target === undefined ? path : target);
      return result;
    };
  });
});

Module.saves = {
  dirty: false,
  busy: false,
  waiting: [],
  changed: function(path) {
    if (String(path).indexOf('/save/') !== 0) return;
    Module.saves.dirty = true;
    setTimeout(Module.saves.flush, 0); // once the frame's save group is complete
  },
  flush: function() {
    var saves = Module.saves;
    if (!saves.dirty || saves.busy) return;
    saves.dirty = false;
    saves.busy = true;
    FS.syncfs(false, function(error) {
      saves.busy = false;
      if (error) console.error('The game could not be saved: ' + error);
      if (saves.dirty) {
        saves.flush();
        return;
      }
      saves.waiting.splice(0).forEach(function(resolve) { resolve(); });
    });
  },
  // Resolves once everything written so far is in the browser's storage.
  written: function() {
    return new Promise(function(resolve) {
      if (!Module.saves.dirty && !Module.saves.busy) resolve();
      else Module.saves.waiting.push(resolve);
    });
  },
};

Module.sceneDrawn = function(name) {
  window.eraforge.drawn[name] = performance.now();
  window.eraforge.scene = name;
  document.documentElement.dataset.scene = name;
  var note = document.getElementById('note');
  if (note) note.remove();
};

Module.failed = function(message) {
  var note = document.getElementById('note');
  if (note) note.textContent = message;
};

window.eraforge = {
  scene: '',
  drawn: {}, // scene name -> time of its first drawn frame, ms since navigation
  view: function(path) {
    return JSON.parse(Module.ccall('eraforge_view', 'string', ['string'], [path]));
  },
  exportSave: function() {
    return Module.ccall('eraforge_export', 'string', [], []);
  },
  // '' when the save was imported (the page then starts again on it), else why not.
  importSave: function(text) {
    var error = Module.ccall('eraforge_import', 'string', ['string'], [text]);
    if (error === '') Module.saves.written().then(function() { location.reload(); });
    return error;
  },
  written: function() {
    return Module.saves.written();
  },
  frameTimes: function(reset) {
    return JSON.parse(Module.ccall('eraforge_frame_times', 'string', ['number'], [reset ? 1 : 0]));
  },
};
