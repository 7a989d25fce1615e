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
    Module.saves.replayJournal();
    removeRunDependency('saves');
  });
  // Every save lands by a rename (or goes by an unlink): each marks the file to be written.
  ['rename', 'unlink'].forEach(function(name) {
    var original = FS[name];
    FS[name] = function(path, target) {
      var result = original.apply(FS, arguments);
      Module.saves.changed(target === undefined ? path : target);
      return result;
    };
  });
});

// Writing to IndexedDB takes several asynchronous steps, more than a closing page waits for.
// So every flush first copies the files changed since the last completed write into a
// journal in localStorage, which is written at once; the next start replays it.
Module.saves = {
  journalKey: 'eraforge-save-journal',
  changes: {},     // path -> generation of its last change, for files no completed write took
  generation: 0,   // counts changes, so a write knows which of them it covered
  stored: 0,       // the generation the last completed write covered
  busy: false,
  waiting: [],     // {generation, resolve, reject} of written() calls
  changed: function(path) {
    path = String(path);
    // Staged files (".NAME.xxxxxx") only pass through on the way to their name.
    if (path.indexOf('/save/') !== 0 || path.charAt(6) === '.') return;
    Module.saves.changes[path] = ++Module.saves.generation;
    setTimeout(Module.saves.flush, 0); // once the frame's save group is complete
  },
  writeJournal: function() {
    var entries = {};
    Object.keys(Module.saves.changes).forEach(function(path) {
      try {
        var bytes = FS.readFile(path), text = '';
        for (var i = 0; i < bytes.length; i += 8192) {
          text += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
        }
        entries[path] = btoa(text);
      } catch (e) {
        entries[path] = null; // gone
      }
    });
    try {
      localStorage.setItem(Module.saves.journalKey, JSON.stringify(entries));
    } catch (e) {
      console.warn('The save journal could not be written: ' + e);
    }
  },
  replayJournal: function() {
    var entries = null;
    try {
      entries = JSON.parse(localStorage.getItem(Module.saves.journalKey) || 'null');
    } catch (e) {
      console.warn('The save journal could not be read: ' + e);
    }
    Object.keys(entries || {}).forEach(function(path) {
      if (path.indexOf('/save/') !== 0) return;
      if (entries[path] === null) {
        try { FS.unlink(path); } catch (e) {}
      } else {
        FS.writeFile(path, Uint8Array.from(atob(entries[path]), function(c) { return c.charCodeAt(0); }));
      }
      Module.saves.changed(path);
    });
  },
  flush: function() {
    var saves = Module.saves;
    if (Object.keys(saves.changes).length === 0) return;
    saves.writeJournal();
    if (saves.busy) return; // the write under way starts another when it ends
    saves.busy = true;
    var covered = saves.generation;
    FS.syncfs(false, function(error) {
      saves.busy = false;
      if (error) {
        console.error('The game could not be saved: ' + error);
        saves.settle(error);
        return;
      }
      saves.stored = covered;
      Object.keys(saves.changes).forEach(function(path) {
        if (saves.changes[path] <= covered) delete saves.changes[path];
      });
      saves.settle(null);
      // Files changed while it wrote are still in the journal; the next write takes them.
      if (Object.keys(saves.changes).length === 0) localStorage.removeItem(saves.journalKey);
      else saves.flush();
    });
  },
  // Ends the written() calls that the last write covered, or all of them when it failed.
  settle: function(error) {
    var saves = Module.saves;
    saves.waiting = saves.waiting.filter(function(wait) {
      if (error) wait.reject(error);
      else if (wait.generation <= saves.stored) wait.resolve();
      else return true;
      return false;
    });
  },
  // Resolves once everything written so far is in the browser's storage, however often the
  // game saves meanwhile.
  written: function() {
    var saves = Module.saves;
    return new Promise(function(resolve, reject) {
      if (saves.generation === saves.stored) resolve();
      else saves.waiting.push({generation: saves.generation, resolve: resolve, reject: reject});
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
  // The view at a path: found, active, text, and its rect in CSS pixels of the page.
  view: function(path) {
    var view = JSON.parse(Module.ccall('eraforge_view', 'string', ['string'], [path]));
    var canvas = document.getElementById('screen');
    var r = canvas.getBoundingClientRect();
    var ratio = canvas.width / Math.max(r.width, 1);
    ['x', 'y', 'width', 'height'].forEach(function(key) {
      if (key in view) view[key] = view[key] / ratio + (key === 'x' ? r.left : key === 'y' ? r.top : 0);
    });
    return view;
  },
  exportSave: function() {
    return Module.ccall('eraforge_export', 'string', [], []);
  },
  // '' when the save was imported, else why not. Once the game has quit for it, the page
  // starts again on what the save folder holds.
  importSave: function(text) {
    var answer = JSON.parse(Module.ccall('eraforge_import', 'string', ['string'], [text]));
    if (answer.restart) Module.saves.written().finally(function() { location.reload(); });
    return answer.error;
  },
  written: function() {
    return Module.saves.written();
  },
  frameTimes: function(reset) {
    return JSON.parse(Module.ccall('eraforge_frame_times', 'string', ['number'], [reset ? 1 : 0]));
  },
};
