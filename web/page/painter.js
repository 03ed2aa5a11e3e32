// Draws the program's pictures on the page's canvas. It runs in a worker of its own, the canvas
// handed to it (transferControlToOffscreen): a picture then costs neither the page's thread nor
// its compositor a frame of their own, only the canvas's. Where a browser cannot hand a canvas
// over, page.js draws with the same PicturePainter itself.
'use strict';

// The pictures' buffer (see page.js): its header, and two pictures of RGBA dots after it.
const PAINTER_HEADER_BYTES = 32;
const PAINTER_PICTURE_DOTS = 1024 * 512;
// The framed picture's border (pc/renderer.h), which the scanline look leaves plain.
const PAINTER_BORDER_DOTS = 32;
const PAINTER_BORDER_LINES = 20;
const PAINTER_LOOK_SCANLINES = 1;

// The dark rows of the scanline look in a canvas `width` × `height` large showing a framed
// picture `framedWidth` × `framedHeight` (host/present/picture_look.h): of the rows that show one
// of the picture's lines, the last, when it has two or more; the border stays plain. A row shows
// the line under its middle, as the canvas's nearest-dot scaling takes it.
function darkRows(width, height, framedWidth, framedHeight) {
  const shown = (at, from, to) => Math.floor(((at + 0.5) * to) / from);
  const firstShowing = (at, from, to) => Math.ceil((at * to) / from - 0.5);
  const rows = [];
  let runStart = 0;
  for (let row = 1; row <= height; row++) {
    const line = shown(row - 1, height, framedHeight);
    if (row < height && shown(row, height, framedHeight) === line) continue;
    if (line >= PAINTER_BORDER_LINES && line < framedHeight - PAINTER_BORDER_LINES && row - runStart >= 2) rows.push(row - 1);
    runStart = row;
  }
  return { left: firstShowing(PAINTER_BORDER_DOTS, framedWidth, width), right: firstShowing(framedWidth - PAINTER_BORDER_DOTS, framedWidth, width), rows };
}

// The canvas is as large as the frame is in the device's pixels, and the painter scales the
// picture into it itself, nearest dot, as the window does: the compositor then shows it as it
// is, and the scanlines of `--look scanlines` fall on whole rows.
class PicturePainter {
  constructor(canvas, pictures) {
    this.canvas = canvas;
    this.pictures = pictures;
    this.header = new Int32Array(pictures, 0, PAINTER_HEADER_BYTES / 4);
    // Opaque: the compositor does not blend it.
    this.context = canvas.getContext('2d', { alpha: false, desynchronized: true });
    this.source = typeof OffscreenCanvas === 'undefined' ? document.createElement('canvas') : new OffscreenCanvas(1, 1);
    this.sourceContext = this.source.getContext('2d');
    this.shown = 0;
    this.painted = false;
  }

  // The canvas's size in device pixels; a new one draws the picture again.
  resize(width, height) {
    if (width === this.canvas.width && height === this.canvas.height) return;
    this.canvas.width = Math.max(1, width);
    this.canvas.height = Math.max(1, height);
    this.painted = false;
    this.draw();
  }

  // Draws the picture that came last, only its rows that changed since the one drawn, when that
  // is the one before it.
  draw() {
    const { header, source, canvas, context } = this;
    const count = Atomics.load(header, 0);
    if (count === this.shown && this.painted) return;
    const width = header[1];
    const height = header[2];
    if (width === 0) return;
    const slot = count % 2;
    const whole = !this.painted || count !== this.shown + 1 || source.width !== width || source.height !== height;
    const first = whole ? 0 : Math.max(0, header[4 + 2 * slot]);
    const end = whole ? height : Math.min(height, header[5 + 2 * slot]);
    this.shown = count;
    this.painted = true;
    if (source.width !== width || source.height !== height) {
      source.width = width;
      source.height = height;
    }
    if (end <= first) return;
    const rowBytes = 4 * width;
    const start = PAINTER_HEADER_BYTES + slot * 4 * PAINTER_PICTURE_DOTS;
    const dots = new Uint8ClampedArray(this.pictures, start + first * rowBytes, (end - first) * rowBytes);
    this.sourceContext.putImageData(new ImageData(dots.slice(), width, end - first), 0, first);
    // The whole picture drawn scaled, clipped to the canvas rows that show the rows changed: the
    // same dots as drawing all of it, for what those rows cost.
    const top = Math.ceil((first * canvas.height) / height - 0.5);
    const bottom = Math.ceil((end * canvas.height) / height - 0.5);
    context.save();
    context.beginPath();
    context.rect(0, top, canvas.width, bottom - top);
    context.clip();
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, 0, canvas.width, canvas.height);
    if (Atomics.load(header, 3) === PAINTER_LOOK_SCANLINES) {
      const { left, right, rows } = darkRows(canvas.width, canvas.height, width, height);
      context.fillStyle = 'rgba(0, 0, 0, 0.5)';
      for (const row of rows) if (row >= top && row < bottom) context.fillRect(left, row, right - left, 1);
    }
    context.restore();
  }

  // Draws on the next frame after a picture came, and sleeps otherwise: the program's worker
  // wakes it through the pictures' count (Atomics.waitAsync), so that a still screen costs
  // nothing. `nextFrame` is requestAnimationFrame, of the page or of this worker.
  async run(nextFrame) {
    for (;;) {
      if (Atomics.waitAsync) {
        const { async, value } = Atomics.waitAsync(this.header, 0, this.shown);
        if (async) await value;
      } else {
        await new Promise((resolve) => setTimeout(resolve, 15));
      }
      await new Promise(nextFrame);
      this.draw();
    }
  }

  // The canvas's pixels as drawn: { width, height, data } (RGBA).
  dots() {
    const { width, height } = this.canvas;
    return { width, height, data: this.context.getImageData(0, 0, width, height).data };
  }
}

// In the painter's worker: the page hands over the canvas and the pictures' buffer, then sizes,
// and asks for the pixels (for its tests).
if (typeof document === 'undefined') {
  let painter = null;
  onmessage = ({ data: message }) => {
    if (message.type === 'start') {
      painter = new PicturePainter(message.canvas, message.pictures);
      // The worker's own frames where it has them, as the page's are.
      painter.run(self.requestAnimationFrame ? (resolve) => requestAnimationFrame(resolve) : (resolve) => setTimeout(resolve, 0));
    } else if (message.type === 'size') {
      painter.resize(message.width, message.height);
    } else if (message.type === 'dots') {
      const dots = painter.dots();
      postMessage({ type: 'dots', id: message.id, ...dots }, [dots.data.buffer]);
    }
  };
}
