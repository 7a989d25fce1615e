// The page's events for the game: pointer, touch and wheel on the screen canvas (in its pixels), key
// releases, the page hidden or shown, and the page closed.
mergeInto(LibraryManager.library, {
  eraforge_page_listen: function() {
    var canvas = document.getElementById('screen');
    var down = null; // the pointer that pressed, until it lets go
    var send = function(kind, event) {
      var r = canvas.getBoundingClientRect();
      var x = (event.clientX - r.left) * canvas.width / Math.max(r.width, 1);
      var y = (event.clientY - r.top) * canvas.height / Math.max(r.height, 1);
      _eraforge_page_pointer(kind, x, y);
    };
    canvas.addEventListener('pointerdown', function(event) {
      if (down !== null || (event.pointerType === 'mouse' && event.button !== 0)) return;
      down = event.pointerId;
      canvas.setPointerCapture(event.pointerId);
      send(0, event);
      event.preventDefault();
    });
    canvas.addEventListener('pointermove', function(event) {
      if (event.pointerId === down) send(1, event);
    });
    var release = function(event) {
      if (event.pointerId !== down) return;
      down = null;
      send(2, event);
    };
    // A notch is about 100 pixels, or 3 lines; deltaY > 0 moves towards a list's end.
    canvas.addEventListener('wheel', function(event) {
      var notches = event.deltaY / (event.deltaMode === 1 ? 3 : event.deltaMode === 2 ? 1 : 100);
      var r = canvas.getBoundingClientRect();
      _eraforge_page_wheel((event.clientX - r.left) * canvas.width / Math.max(r.width, 1),
                           (event.clientY - r.top) * canvas.height / Math.max(r.height, 1), notches);
      event.preventDefault();
    }, {passive: false});
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    window.addEventListener('keyup', function(event) {
      // The desktop's names: "escape", "end", "u", "space".
      var name = event.key === ' ' ? 'space' : event.key.toLowerCase();
      Module.ccall('eraforge_page_key', null, ['string'], [name]);
    });
    document.addEventListener('visibilitychange', function() {
      _eraforge_page_visible(document.visibilityState === 'visible' ? 1 : 0);
    });
    // Kept for going back (the page cache): only away; else the game quits.
    window.addEventListener('pagehide', function(event) {
      if (event.persisted) _eraforge_page_visible(0);
      else _eraforge_page_quit();
    });
    window.addEventListener('pageshow', function(event) {
      if (event.persisted) _eraforge_page_visible(1);
    });
  },
});
