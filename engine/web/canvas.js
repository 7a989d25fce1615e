// The page's drawing: pictures and text labels are offscreen canvases made once (labels while
// they are shown), drawn scaled, turned, tinted and clipped into the screen canvas by Canvas 2D.
// The screen canvas keeps its pixels between frames: a frame draws only where something changed.
mergeInto(LibraryManager.library, {
  $WebCanvas: {
    screen: null,
    ctx: null,
    images: [],          // id -> offscreen canvas
    tinted: null,        // "id:rgb" -> offscreen canvas (a Map in order of last use)
    tintedLimit: 512,
    clip: null,          // the clip rect in force, as "x,y,w,h"
    // What the desktop's DejaVu Sans measures: line skip and height per pixel of size.
    lineSkip: 1.164,

    context: function() {
      if (!WebCanvas.ctx) {
        WebCanvas.screen = document.getElementById('screen');
        WebCanvas.ctx = WebCanvas.screen.getContext('2d', {alpha: false});
        WebCanvas.tinted = new Map();
      }
      return WebCanvas.ctx;
    },
    offscreen: function(w, h) {
      var c = document.createElement('canvas');
      c.width = Math.max(1, Math.ceil(w));
      c.height = Math.max(1, Math.ceil(h));
      return c;
    },
    rgba: function(v) {
      return 'rgba(' + ((v >>> 24) & 255) + ',' + ((v >>> 16) & 255) + ',' + ((v >>> 8) & 255) +
             ',' + ((v & 255) / 255) + ')';
    },
    font: function(size) {
      return size + 'px "DejaVu Sans", system-ui, sans-serif';
    },
    // A picture's emoji always in colour, as the desktop draws it from its colour font: the
    // emoji fonts first, and a lone code point asks for its colour form.
    emojiFont: function(size) {
      return size + 'px "Noto Color Emoji", "Apple Color Emoji", "Segoe UI Emoji", sans-serif';
    },
    colourEmoji: function(text) {
      return Array.from(text).length === 1 ? text + '\uFE0F' : text;
    },
    // A rounded rect path; the corner radius is held within half the smaller side.
    roundedRect: function(g, x, y, w, h, r) {
      r = Math.max(0, Math.min(r, w / 2, h / 2));
      g.beginPath();
      g.moveTo(x + r, y);
      g.arcTo(x + w, y, x + w, y + h, r);
      g.arcTo(x + w, y + h, x, y + h, r);
      g.arcTo(x, y + h, x, y, r);
      g.arcTo(x, y, x + w, y, r);
      g.closePath();
    },
    shapePath: function(g, shape, w, h, radius, inset) {
      var iw = w - 2 * inset, ih = h - 2 * inset;
      if (shape === 3) {
        g.beginPath();
        g.ellipse(w / 2, h / 2, Math.max(0, iw / 2), Math.max(0, ih / 2), 0, 0, 2 * Math.PI);
      } else {
        WebCanvas.roundedRect(g, inset, inset, iw, ih, shape === 2 ? radius - inset : 0);
      }
    },
    // Splits a label into words, spaces, breaks and "<sprite=N>" icons, measured at the font
    // in force, and breaks it into lines of at most `wrap` pixels (0: only at line breaks).
    layout: function(g, text, size, wrap) {
      var fontHeight = Math.ceil(size * WebCanvas.lineSkip);
      var emojiSize = Math.floor(fontHeight * 0.9);
      var atoms = [];
      text.replace(/\r/g, '').split(/(<sprite=[^>]*>|\n|[ \t])/).forEach(function(piece) {
        if (piece === '') return;
        if (piece === '\n') atoms.push({kind: 'break', width: 0});
        else if (piece === ' ' || piece === '\t') atoms.push({kind: 'space', width: g.measureText(' ').width});
        else if (piece.indexOf('<sprite=') === 0) atoms.push({kind: 'icon', width: emojiSize});
        else atoms.push({kind: 'text', text: piece, width: g.measureText(piece).width});
      });
      // A word wider than a line breaks between its letters.
      if (wrap > 0) {
        atoms = atoms.flatMap(function(atom) {
          if (atom.kind !== 'text' || atom.width <= wrap) return [atom];
          return Array.from(atom.text).map(function(letter) {
            return {kind: 'text', text: letter, width: g.measureText(letter).width};
          });
        });
      }
      var lines = [{atoms: [], width: 0}];
      var pending = 0, wrapped = false;
      atoms.forEach(function(atom) {
        var line = lines[lines.length - 1];
        if (atom.kind === 'break') {
          lines.push({atoms: [], width: 0});
          pending = 0;
          wrapped = false;
        } else if (atom.kind === 'space') {
          if (!(wrapped && line.atoms.length === 0)) pending += atom.width;
        } else {
          if (wrap > 0 && line.atoms.length > 0 && line.width + pending + atom.width > wrap) {
            line = {atoms: [], width: 0};
            lines.push(line);
            pending = 0;
            wrapped = true;
          }
          line.atoms.push({atom: atom, x: line.width + pending});
          line.width += pending + atom.width;
          pending = 0;
        }
      });
      var width = 0;
      lines.forEach(function(line) { width = Math.max(width, line.width); });
      return {lines: lines, width: Math.ceil(width), fontHeight: fontHeight, emojiSize: emojiSize,
              height: (lines.length - 1) * Math.round(size * WebCanvas.lineSkip) + fontHeight};
    },
    // A label drawn into a canvas of its own: lines aligned (0 left, 1 centre, 2 right).
    label: function(text, size, wrap, align, color, icon) {
      var probe = WebCanvas.offscreen(1, 1).getContext('2d');
      probe.font = WebCanvas.font(size);
      var laid = WebCanvas.layout(probe, text, size, wrap);
      if (laid.width <= 0) return null;
      var c = WebCanvas.offscreen(laid.width, laid.height);
      var g = c.getContext('2d');
      g.font = WebCanvas.font(size);
      g.fillStyle = color;
      g.textBaseline = 'middle';
      var skip = Math.round(size * WebCanvas.lineSkip);
      laid.lines.forEach(function(line, n) {
        var shift = align === 0 ? 0 : align === 1 ? (laid.width - line.width) / 2 : laid.width - line.width;
        var top = n * skip;
        line.atoms.forEach(function(placed) {
          var x = placed.x + shift;
          if (placed.atom.kind === 'text') {
            g.fillText(placed.atom.text, x, top + laid.fontHeight / 2);
          } else if (icon) {
            g.drawImage(icon, x, top + (laid.fontHeight - laid.emojiSize) / 2, laid.emojiSize,
                        laid.emojiSize);
          }
        });
      });
      return c;
    },
    // A tinted copy is made once and kept while it is drawn: no composite passes per frame.
    tint: function(id, image, rgb) {
      var key = id + ':' + rgb;
      var found = WebCanvas.tinted.get(key);
      if (found) {
        WebCanvas.tinted.delete(key);
        WebCanvas.tinted.set(key, found);
        return found;
      }
      if (WebCanvas.tinted.size >= WebCanvas.tintedLimit) {
        WebCanvas.tinted.delete(WebCanvas.tinted.keys().next().value);
      }
      var c = WebCanvas.offscreen(image.width, image.height);
      var g = c.getContext('2d');
      g.drawImage(image, 0, 0);
      g.globalCompositeOperation = 'multiply';
      g.fillStyle = '#' + (rgb | 0x1000000).toString(16).slice(1);
      g.fillRect(0, 0, c.width, c.height);
      g.globalCompositeOperation = 'destination-in';
      g.drawImage(image, 0, 0);
      WebCanvas.tinted.set(key, c);
      return c;
    },
    // Runs draw with the context turned by `angle` degrees clockwise about (px, py).
    turned: function(angle, px, py, draw) {
      var g = WebCanvas.ctx;
      if (angle === 0) {
        draw(g);
        return;
      }
      g.save();
      g.translate(px, py);
      g.rotate(angle * Math.PI / 180);
      g.translate(-px, -py);
      draw(g);
      g.restore();
    },
    source: function(id, color) {
      var image = WebCanvas.images[id];
      if (!image) return null;
      var rgb = color >>> 8;
      return rgb === 0xffffff ? image : WebCanvas.tint(id, image, rgb);
    },
  },

  // Sizes the screen canvas to its CSS box at the device's pixel ratio (a new size clears it,
  // and the painter then draws it all); writes the pixel size. The smoothing stays the
  // browser's default: its 'high' quality costs more than the whole frame.
  eraforge_canvas_begin__deps: ['$WebCanvas'],
  eraforge_canvas_begin: function(sizeOut) {
    var g = WebCanvas.context();
    var c = WebCanvas.screen;
    var ratio = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(c.clientWidth * ratio));
    var h = Math.max(1, Math.round(c.clientHeight * ratio));
    if (c.width !== w || c.height !== h) {
      c.width = w;
      c.height = h;
    }
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.globalAlpha = 1;
    WebCanvas.clip = null;
    HEAP32[sizeOut >> 2] = w;
    HEAP32[(sizeOut >> 2) + 1] = h;
  },

  eraforge_canvas_end__deps: ['$WebCanvas'],
  eraforge_canvas_end: function() {
    if (WebCanvas.clip !== null) WebCanvas.ctx.restore();
    WebCanvas.clip = null;
  },

  // Draws from here on only within the rect; an empty rect draws nothing.
  eraforge_canvas_clip__deps: ['$WebCanvas'],
  eraforge_canvas_clip: function(x, y, w, h) {
    var key = x + ',' + y + ',' + w + ',' + h;
    if (key === WebCanvas.clip) return;
    var g = WebCanvas.ctx;
    if (WebCanvas.clip !== null) g.restore();
    g.save();
    g.beginPath();
    g.rect(x, y, w, h);
    g.clip();
    WebCanvas.clip = key;
  },

  eraforge_canvas_fill__deps: ['$WebCanvas'],
  eraforge_canvas_fill: function(x, y, w, h, color, angle, px, py) {
    WebCanvas.turned(angle, px, py, function(g) {
      g.globalAlpha = 1;
      g.fillStyle = WebCanvas.rgba(color);
      g.fillRect(x, y, w, h);
    });
  },

  // The part of an image at sx, sy of size sw, sh (shares of the image: 0 0 1 1 is all of it)
  // into dx..dy+dh, multiplied by the colour's rgb, faded by its alpha.
  eraforge_canvas_image__deps: ['$WebCanvas'],
  eraforge_canvas_image: function(id, sx, sy, sw, sh, dx, dy, dw, dh, color, angle, px, py) {
    var image = WebCanvas.source(id, color);
    if (!image || sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
    WebCanvas.turned(angle, px, py, function(g) {
      g.globalAlpha = (color & 255) / 255;
      var w = image.width, h = image.height;
      g.drawImage(image, sx * w, sy * h, sw * w, sh * h, dx, dy, dw, dh);
      g.globalAlpha = 1;
    });
  },

  // The image within a pie from the top, `sweep` degrees clockwise (anticlockwise from the end);
  // without an image (id 0) the pie is of the colour alone.
  eraforge_canvas_radial__deps: ['$WebCanvas'],
  eraforge_canvas_radial: function(id, dx, dy, dw, dh, color, angle, px, py, sweep, fromEnd) {
    var image = id ? WebCanvas.source(id, color) : null;
    if ((id && !image) || dw <= 0 || dh <= 0) return;
    WebCanvas.turned(angle, px, py, function(g) {
      var cx = dx + dw / 2, cy = dy + dh / 2;
      var start = -Math.PI / 2;
      var end = start + (fromEnd ? -1 : 1) * sweep * Math.PI / 180;
      g.save();
      g.beginPath();
      g.moveTo(cx, cy);
      g.arc(cx, cy, Math.hypot(dw, dh), start, end, !!fromEnd);
      g.closePath();
      g.clip();
      if (image) {
        g.globalAlpha = (color & 255) / 255;
        g.drawImage(image, dx, dy, dw, dh);
      } else {
        g.fillStyle = WebCanvas.rgba(color);
        g.fillRect(dx, dy, dw, dh);
      }
      g.restore();
    });
  },

  eraforge_image_free__deps: ['$WebCanvas'],
  eraforge_image_free: function(id) {
    delete WebCanvas.images[id];
  },

  // One of the game's pictures: shape (0 none, 1 rect, 2 rounded, 3 ellipse) with a vertical
  // gradient and an inner outline, its emoji and text centred (the emoji above when both).
  eraforge_picture_make__deps: ['$WebCanvas'],
  eraforge_picture_make: function(id, w, h, shape, radius, top, bottom, outlineWidth, outline,
                                  emojiPtr, emojiScale, textPtr, textSize, textColor) {
    var c = WebCanvas.offscreen(w, h);
    var g = c.getContext('2d');
    if (shape !== 0) {
      var paint = WebCanvas.rgba(top);
      if (top !== bottom) {
        paint = g.createLinearGradient(0, 0, 0, h);
        paint.addColorStop(0, WebCanvas.rgba(top));
        paint.addColorStop(1, WebCanvas.rgba(bottom));
      }
      WebCanvas.shapePath(g, shape, w, h, radius, 0);
      g.fillStyle = paint;
      g.fill();
      if (outlineWidth > 0) {
        WebCanvas.shapePath(g, shape, w, h, radius, outlineWidth / 2);
        g.lineWidth = outlineWidth;
        g.strokeStyle = WebCanvas.rgba(outline);
        g.stroke();
      }
    }
    var emoji = UTF8ToString(emojiPtr), text = UTF8ToString(textPtr);
    var both = emoji !== '' && text !== '';
    g.textAlign = 'center';
    g.textBaseline = 'middle';
    if (emoji !== '') {
      var side = emojiScale * Math.min(w, both ? h * 0.7 : h);
      // A colour emoji's glyph is about 1.17 of the font size tall, as the desktop's bitmap.
      g.font = WebCanvas.emojiFont(side / WebCanvas.lineSkip);
      g.fillText(WebCanvas.colourEmoji(emoji), w / 2, both ? h * 0.38 : h * 0.5);
    }
    if (text !== '') {
      var band = both ? h * 0.3 : h * 0.6;
      var size = textSize > 0 ? Math.floor(textSize) : Math.floor(h);
      for (; textSize <= 0 && size > 6; size = Math.floor(size * 9 / 10)) {
        g.font = WebCanvas.font(size);
        if (g.measureText(text).width <= w * 0.9 && size * WebCanvas.lineSkip <= band) break;
      }
      g.font = WebCanvas.font(size);
      g.fillStyle = WebCanvas.rgba(textColor);
      g.fillText(text, w / 2, both ? h * 0.8 : h * 0.5);
    }
    WebCanvas.images[id] = c;
  },

  // The gold coin that stands for the currency in texts.
  eraforge_coin_make__deps: ['$WebCanvas'],
  eraforge_coin_make: function(id, size) {
    var c = WebCanvas.offscreen(size, size);
    var g = c.getContext('2d');
    var m = size / 2, r = size * 0.47;
    var disc = function(cx, cy, rx, ry) {
      g.beginPath();
      g.ellipse(cx, cy, rx, ry, 0, 0, 2 * Math.PI);
    };
    disc(m, m, r, r);
    g.fillStyle = 'rgb(168,110,16)';
    g.fill();
    var face = g.createLinearGradient(0, m - r, 0, m + r);
    face.addColorStop(0, 'rgb(255,228,110)');
    face.addColorStop(1, 'rgb(226,160,32)');
    disc(m, m, r * 0.86, r * 0.86);
    g.fillStyle = face;
    g.fill();
    disc(m, m, r * 0.66, r * 0.66);
    g.lineWidth = size * 0.035;
    g.strokeStyle = 'rgb(190,130,20)';
    g.stroke();
    disc(m - r * 0.3, m - r * 0.42, r * 0.22, r * 0.12);
    g.fillStyle = 'rgba(255,250,220,0.67)';
    g.fill();
    WebCanvas.images[id] = c;
  },

  // A text label as an image (the coin image `iconId` for its icons); writes its size, 0 by 0
  // when it draws nothing.
  eraforge_text_make__deps: ['$WebCanvas'],
  eraforge_text_make: function(id, textPtr, size, wrap, align, color, iconId, sizeOut) {
    var c = WebCanvas.label(UTF8ToString(textPtr), size, wrap, align, WebCanvas.rgba(color),
                            WebCanvas.images[iconId]);
    HEAP32[sizeOut >> 2] = c ? c.width : 0;
    HEAP32[(sizeOut >> 2) + 1] = c ? c.height : 0;
    if (c) WebCanvas.images[id] = c;
  },
});
