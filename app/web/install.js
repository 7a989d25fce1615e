// What makes the page an app on a phone's home screen: the service worker that keeps its files
// for playing offline and offers a new build, storage the browser keeps for good once the
// player has played a little, and the menu's lines about both.
(function() {
  var PressesBeforeKeeping = 10;
  var ShownBeforeKeepingMs = 3 * 60 * 1000;
  var NoticeGuardMs = 1000; // a finger already on its way down does not hit a new notice
  var LookEveryMs = 30 * 60 * 1000;

  var canvas = document.getElementById('screen');
  var notice = document.getElementById('update');

  // The browser may clear a page's storage under pressure unless asked to keep it.
  var keepAsked = false;
  function askToKeep() {
    if (keepAsked || !navigator.storage || !navigator.storage.persist) return;
    keepAsked = true;
    navigator.storage.persisted().then(function(kept) {
      return kept || navigator.storage.persist();
    }).then(showStorage, function() {});
  }
  var presses = 0;
  canvas.addEventListener('pointerdown', function() {
    if (++presses === PressesBeforeKeeping) askToKeep();
  });
  var shownMs = 0;
  var shownTimer = setInterval(function() {
    if (document.visibilityState !== 'visible') return;
    shownMs += 10000;
    if (shownMs >= ShownBeforeKeepingMs) {
      clearInterval(shownTimer);
      askToKeep();
    }
  }, 10000);

  function size(bytes) {
    return bytes < 1024 * 1024 ? Math.round(bytes / 1024) + ' KB'
                               : (bytes / 1024 / 1024).toFixed(1) + ' MB';
  }
  function showStorage() {
    var line = document.getElementById('storage');
    if (!navigator.storage || !navigator.storage.estimate) {
      line.textContent = 'Storage: unknown';
      return;
    }
    Promise.all([navigator.storage.persisted(), navigator.storage.estimate()]).then(function(both) {
      line.textContent = (both[0] ? 'Save kept for good' : 'Save may be cleared by the browser') +
                         ' · ' + size(both[1].usage || 0) + ' used';
    }, function() {});
  }
  function showVersion() {
    var version = '';
    try {
      version = Module.ccall('eraforge_version', 'string', [], []);
    } catch (e) {} // not started yet
    document.getElementById('version').textContent =
        'Version ' + (version || '?') + ' · build ' + (window.eraforgeBuild || 'unsealed');
  }
  document.getElementById('menu-button').addEventListener('click', function() {
    showStorage();
    showVersion();
  });

  if (!('serviceWorker' in navigator)) return;
  // A new build, fully fetched, is offered; it takes over only when the player taps for it, after
  // the game has quit and its save is in the browser's storage.
  function offer(registration) {
    var worker = registration.waiting;
    if (!worker || !navigator.serviceWorker.controller || !notice.hidden) return;
    var shownAt = performance.now();
    notice.hidden = false;
    notice.onclick = function() {
      if (performance.now() - shownAt < NoticeGuardMs) return;
      notice.onclick = null;
      notice.textContent = 'updating…';
      if (Module._eraforge_page_quit) Module._eraforge_page_quit();
      navigator.serviceWorker.addEventListener('controllerchange', function() { location.reload(); });
      Module.saves.written().finally(function() { worker.postMessage('take over'); });
    };
  }
  // The browser may have started fetching a new build before the page got here.
  function follow(registration) {
    offer(registration);
    var worker = registration.installing;
    if (!worker) return;
    worker.addEventListener('statechange', function() {
      if (worker.state === 'installed') offer(registration);
    });
  }
  // The server's worker names the build it serves. A new one is registered under its build's
  // address, which has the browser fetch it now (an update() of the same address may wait).
  // Offline the look fails quietly: the next one tries again.
  var lastLook = -Infinity;
  function lookForNewBuild() {
    if (performance.now() - lastLook < LookEveryMs) return;
    lastLook = performance.now();
    fetch('sw.js', {cache: 'no-store'}).then(function(response) {
      return response.ok ? response.text() : '';
    }).then(function(text) {
      var served = /const Build = "(\w+)"/.exec(text);
      if (!served || served[1] === window.eraforgeBuild) return null;
      return navigator.serviceWorker.register('sw.js?build=' + served[1]);
    }).then(function(registration) {
      if (registration) follow(registration);
    }).catch(function() {});
  }
  navigator.serviceWorker.getRegistration().then(function(known) {
    return known || navigator.serviceWorker.register('sw.js?build=' + window.eraforgeBuild);
  }).then(function(registration) {
    follow(registration);
    registration.addEventListener('updatefound', function() { follow(registration); });
    if (!registration.active) return; // a first visit: this build is being kept
    lookForNewBuild();
    canvas.addEventListener('pointerup', lookForNewBuild);
  }, function(error) {
    console.warn('The page cannot be kept for playing offline: ' + error);
  });
})();
