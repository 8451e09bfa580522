// Runs in the page before any of its scripts (puppeteer's
// evaluateOnNewDocument), with one argument of options:
// - every input event records the idle count it arrived at, so that a test
//   can wait for the idle that follows its handling (window.zandorixTest.inputIdle);
// - `holdClock`: performance.now stands still, as the driver's virtual time
//   does while a script gives no `wait` (the program's clock and, with
//   ?time=, its calendar count from it; Date.now goes on, as the file
//   system's timestamps need it to tell a changed file);
// - `count`: timer, message, idle and animation-frame callbacks are
//   counted as they run (window.zandorixTest.calls, .frames);
// - `noIndexedDB`: IndexedDB is removed, as some private modes have it;
// - `noWebAssembly`: WebAssembly is removed, as some browsers lack it;
// - `timing`: the page's clock at the first idle (.firstIdle), at the end
//   of the last putImageData (.lastPut), and the timeStamp of the last
//   pointerdown (.downAt), for the benchmarks;
// - `snapshots`: a copy of the whole canvas after every putImageData until
//   the first idle (.snapshots, ImageData), to see what showed before it.
// eslint-disable-next-line no-unused-vars
function zandorixInstrument(options) {
  const test = { inputIdle: 0, calls: 0, frames: 0 };
  window.zandorixTest = test;
  const idle = () => window.zandorixIdle ?? 0;
  const inputs = ['pointerdown', 'pointerup', 'pointermove', 'mousedown', 'mouseup', 'dblclick',
    'keydown', 'keypress', 'keyup', 'touchstart', 'touchend', 'compositionend', 'input'];
  for (const type of inputs)
    window.addEventListener(type, () => { test.inputIdle = idle(); }, true);

  if (options.holdClock) {
    const now = performance.now();
    performance.now = () => now;
  }

  if (options.count) {
    const counted = (f, field = 'calls') => function (...args) {
      test[field] += 1;
      return typeof f === 'function' ? f.apply(this, args) : undefined;
    };
    for (const name of ['setTimeout', 'setInterval', 'requestIdleCallback']) {
      const real = window[name];
      if (real) window[name] = (f, ...rest) => real.call(window, counted(f), ...rest);
    }
    const realFrame = window.requestAnimationFrame;
    window.requestAnimationFrame = (f) => realFrame.call(window, counted(f, 'frames'));
    // Message listeners, on the window and on message ports.
    const realAdd = EventTarget.prototype.addEventListener;
    const realRemove = EventTarget.prototype.removeEventListener;
    const wrapped = new WeakMap();
    EventTarget.prototype.addEventListener = function (type, listener, ...rest) {
      if (type !== 'message' || !listener) return realAdd.call(this, type, listener, ...rest);
      if (!wrapped.has(listener)) {
        wrapped.set(listener, counted(typeof listener === 'function'
          ? listener : (e) => listener.handleEvent(e)));
      }
      return realAdd.call(this, type, wrapped.get(listener), ...rest);
    };
    EventTarget.prototype.removeEventListener = function (type, listener, ...rest) {
      return realRemove.call(this, type, wrapped.get(listener) ?? listener, ...rest);
    };
    for (const proto of [Window.prototype, MessagePort.prototype, Worker.prototype]) {
      const property = Object.getOwnPropertyDescriptor(proto, 'onmessage');
      if (!property) continue;
      Object.defineProperty(proto, 'onmessage', {
        configurable: true,
        get() { return property.get.call(this); },
        set(f) { property.set.call(this, f ? counted(f) : f); },
      });
    }
  }

  if (options.timing) {
    const realPut = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      realPut.apply(this, args);
      test.lastPut = performance.now();
    };
    window.addEventListener('pointerdown', (e) => { test.downAt = e.timeStamp; }, true);
    window.addEventListener('zandorix-idle', () => { test.firstIdle ??= performance.now(); });
  }

  if (options.snapshots) {
    test.snapshots = [];
    let idled = false;
    window.addEventListener('zandorix-idle', () => { idled = true; });
    const realPut = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
      realPut.apply(this, args);
      if (!idled) test.snapshots.push(this.getImageData(0, 0, this.canvas.width, this.canvas.height));
    };
  }

  if (options.noWebAssembly) delete window.WebAssembly;

  if (options.noIndexedDB) {
    for (const name of ['indexedDB', 'IDBFactory', 'IDBDatabase', 'IDBObjectStore', 'IDBRequest',
      'IDBTransaction', 'IDBKeyRange', 'IDBIndex', 'IDBCursor', 'IDBOpenDBRequest']) {
      // indexedDB is an accessor of a prototype, the interfaces are the window's own.
      for (let o = window; o; o = Object.getPrototypeOf(o))
        if (Object.prototype.hasOwnProperty.call(o, name)) delete o[name];
    }
  }
}
