// The mixer's samples out through Web Audio. Browsers start sound only from a user's gesture,
// so the context is made (or resumed) on the first touch, click or key.
mergeInto(LibraryManager.library, {
  $WebAudio: {
    context: null,
    rate: 0,
    next: 0, // when the next block plays, in the context's seconds
    unlock: function() {
      try {
        if (!WebAudio.context) {
          var Context = window.AudioContext || window.webkitAudioContext;
          if (!Context) return;
          WebAudio.context = new Context({sampleRate: WebAudio.rate});
          Module.audioContext = WebAudio.context; // for the page and its test
        }
        if (WebAudio.context.state !== 'running') WebAudio.context.resume();
      } catch (e) {
        console.warn('No sound: ' + e);
      }
    },
  },

  eraforge_audio_open__deps: ['$WebAudio'],
  eraforge_audio_open: function(rate) {
    WebAudio.rate = rate;
    ['pointerdown', 'touchend', 'keydown'].forEach(function(type) {
      window.addEventListener(type, WebAudio.unlock, {capture: true});
    });
  },

  // A block of mono samples, played right after the one before; a queue that runs far ahead
  // (a stalled frame) or has run dry starts again just ahead of now.
  eraforge_audio_write__deps: ['$WebAudio'],
  eraforge_audio_write: function(samples, count) {
    var ctx = WebAudio.context;
    if (!ctx || ctx.state !== 'running' || count <= 0) return;
    var buffer = ctx.createBuffer(1, count, WebAudio.rate);
    buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
    var source = ctx.createBufferSource();
    source.buffer = buffer;
    source.connect(ctx.destination);
    var now = ctx.currentTime;
    if (WebAudio.next < now + 0.01 || WebAudio.next > now + 0.2) WebAudio.next = now + 0.03;
    source.start(WebAudio.next);
    WebAudio.next += count / WebAudio.rate;
  },
});
