// The page's side of the web host (page.h): it listens to the browser,
// queues what it hears and wakes the program when it sleeps, puts the
// program's pixels on the canvas (the program's files are files.js's).
// Browser callbacks only queue events and wake the sleeper;
// nothing here calls into the program while its stack is suspended.

mergeInto(LibraryManager.library, {
  $Page__deps: ['$Asyncify'],
  $Page: {
    canvas: null,
    context: null,
    // The keyboard's target: a text field that nobody sees, so that input
    // methods, dead keys and text that arrives without a key (an on-screen
    // keyboard's, or automation's) reach the page; it is emptied as it fills.
    field: null,
    // A text field of the program has the keyboard focus (page_text_input).
    textWanted: false,
    queue: [],
    // The sleeping program's wake-up and its one timer, while it sleeps.
    wake: null,
    timer: 0,
    // Bumped at every sleep, so that an idle signal of an earlier one is dropped.
    sleeps: 0,
    started: null, // performance.now() when the program first asked the time
    ended: false, // the program has ended
    composing: [], // the characters of the composition under way
    // The keys that the browser would act on and the game owns while it has
    // the keyboard: these, any with Alt (the menus' mnemonics), text typed
    // without Ctrl (taken from `key` here), and Ctrl+W and Ctrl+F4, which
    // would close the tab. Other Ctrl shortcuts stay the browser's (reload,
    // the address bar), since the game has none.
    ownedKeys: [
      'Alt', 'AltGraph', 'Backspace', 'Tab', 'Enter', 'Escape', ' ', 'ArrowLeft', 'ArrowUp',
      'ArrowRight', 'ArrowDown', 'PageUp', 'PageDown', 'Home', 'End', 'Insert', 'Delete',
      'F1', 'F2', 'F3', 'F4', 'F6', 'F7', 'F8', 'F9', 'F10', 'F11', 'ContextMenu',
    ],

    owned: (e) => {
      if (e.altKey || Page.ownedKeys.includes(e.key)) return true;
      if (e.ctrlKey) return e.code == 'KeyW' || e.key == 'F4';
      return [...e.key].length == 1;
    },

    modifiers: (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0),

    push: (event) => {
      Page.queue.push(event);
      Page.rouse();
    },

    // Wakes the program if it sleeps. Only called from the browser's own
    // callbacks, with none of the program's code on the stack.
    rouse: () => {
      var wake = Page.wake;
      if (!wake) return;
      Page.wake = null;
      clearTimeout(Page.timer);
      Page.timer = 0;
      wake();
    },

    // A pointer event's place in device pixels of the canvas's backing store.
    place: (e) => {
      var box = Page.canvas.getBoundingClientRect();
      var ratio = Page.canvas.width / (box.width || 1);
      return {x: (e.clientX - box.left) * ratio, y: (e.clientY - box.top) * ratio};
    },

    // Focuses the keyboard's field anew, so that a browser with an
    // on-screen keyboard shows the one its inputmode asks for. Browsers do
    // so only just after the user has acted (a tap, a key), which is when
    // this is called.
    summonKeyboard: () => {
      var field = Page.field;
      if (document.activeElement === field) field.blur();
      field.focus({preventScroll: true});
    },

    pointer: (type) => (e) => {
      // Only the first finger clicks. A second one ends the first one's
      // press without a click, and the two are the browser's (a pinch zoom).
      if (!e.isPrimary) {
        if (type == 1) Page.push({type: 10, modifiers: Page.modifiers(e)});
        return;
      }
      var at = Page.place(e);
      if (type == 1) {
        Page.field.focus({preventScroll: true});
        Page.canvas.setPointerCapture(e.pointerId);
      }
      // A tap while a text field has the focus brings the on-screen keyboard
      // back if it was put away: the end of a touch is when a browser lets a
      // page do that.
      if (type == 2 && e.pointerType == 'touch' && Page.textWanted) Page.summonKeyboard();
      // A touch or a pen never selects, nor becomes a mouse event as well.
      e.preventDefault();
      Page.push({type: type, button: e.button, buttons: e.buttons, modifiers: Page.modifiers(e),
                 x: at.x, y: at.y});
    },

    key: (type) => (e) => {
      // Once the program has ended the keys are the page's again.
      if (Page.ended) return;
      // A key that an input method or a dead key is composing reaches the
      // page as the text it makes, in the input events below.
      if (e.isComposing || e.key == 'Process' || e.key == 'Dead') return;
      if (Page.owned(e)) e.preventDefault();
      Page.push({type: type, modifiers: Page.modifiers(e), key: e.key, code: e.code});
    },

    text: (data) => {
      for (var ch of data || '') Page.push({type: 6, key: ch});
      Page.field.value = '';
    },

    // Text that an input method composes (as a phone's keyboard composes
    // each word) shows in the program's field as it goes: each change takes
    // back the characters after the part it kept and types the new ones, and
    // its end leaves what it gave for good. What the field shows is what the
    // player sees change, even where the field refused characters (full).
    compose: (data, ended) => {
      var now = [...(data || '')], was = Page.composing, kept = 0;
      while (kept < now.length && kept < was.length && now[kept] == was[kept]) ++kept;
      Page.push({type: 12, button: was.length - kept, buttons: ended ? 1 : 0});
      for (var ch of now.slice(kept)) Page.push({type: 6, key: ch, button: ended ? 0 : 1});
      Page.composing = ended ? [] : now;
      if (ended) Page.field.value = '';
    },

    listen: () => {
      var canvas = Page.canvas;
      canvas.addEventListener('pointerdown', Page.pointer(1));
      canvas.addEventListener('pointerup', Page.pointer(2));
      canvas.addEventListener('pointermove', Page.pointer(3));
      canvas.addEventListener('pointercancel', Page.pointer(10));
      canvas.addEventListener('contextmenu', (e) => e.preventDefault());
      canvas.addEventListener('dblclick', (e) => {
        var at = Page.place(e);
        Page.push({type: 11, x: at.x, y: at.y});
      });
      canvas.addEventListener('wheel', (e) => {
        e.preventDefault();
        var at = Page.place(e);
        // One notch is 100 pixels in Chromium and Firefox, or 3 lines.
        var notches = e.deltaMode == 0 ? e.deltaY / 100 : e.deltaMode == 1 ? e.deltaY / 3 : e.deltaY;
        Page.push({type: 9, x: at.x, y: at.y, ratio: -notches, modifiers: Page.modifiers(e)});
      }, {passive: false});
      window.addEventListener('keydown', Page.key(4));
      window.addEventListener('keyup', Page.key(5));
      var field = Page.field;
      // A composition begins with nothing of its own typed.
      field.addEventListener('compositionstart', () => {
        Page.composing = [];
        Page.push({type: 12, buttons: 1});
      });
      field.addEventListener('compositionupdate', (e) => Page.compose(e.data, false));
      field.addEventListener('compositionend', (e) => Page.compose(e.data, true));
      field.addEventListener('input', (e) => {
        if (e.isComposing) return;
        if (e.inputType == 'insertText') Page.text(e.data);
        field.value = '';
      });
      window.addEventListener('blur', () => Page.push({type: 8}));
      window.addEventListener('resize', () => Page.push({type: 7}));
      Screen.watch(canvas, () => Page.push({type: 7}));
    },

    // Writes `event` where the program reads a PageEvent (events.h).
    write: (event, out) => {
      HEAP32[out >> 2] = event.type;
      HEAP32[(out + 4) >> 2] = event.button || 0;
      HEAP32[(out + 8) >> 2] = event.buttons || 0;
      HEAP32[(out + 12) >> 2] = event.modifiers || 0;
      HEAPF64[(out + 16) >> 3] = event.x || 0;
      HEAPF64[(out + 24) >> 3] = event.y || 0;
      HEAPF64[(out + 32) >> 3] = event.ratio || 0;
      stringToUTF8(event.key || '', out + 40, 32);
      stringToUTF8(event.code || '', out + 72, 32);
    },

    // Tells automation that the program sleeps with all its input handled
    // and everything it painted on the canvas. Sent once the sleep has begun,
    // so that whatever a listener does wakes it as any input does.
    signalIdle: (sleep) => {
      Promise.resolve().then(() => {
        if (sleep != Page.sleeps || !Page.wake) return;
        window.zandorixIdle = (window.zandorixIdle || 0) + 1;
        window.dispatchEvent(new Event('zandorix-idle'));
      });
    },
  },

  page_start__deps: ['$Page', '$Screen'],
  page_start: function() {
    Page.canvas = document.getElementById('desktop');
    Page.context = Page.canvas.getContext('2d', {alpha: false});
    Page.field = document.getElementById('keyboard');
    Page.listen();
    Page.field.focus({preventScroll: true});
  },

  // A text field has the focus (the input mode "text": a phone shows its
  // keyboard) or none has ("none": no keyboard covers the game). While none
  // has, the keyboard's field is read-only too: it still hears every key,
  // but has no caret, whose blinking would wake the browser twice a second. Told while
  // the program handles the user's input, mostly the tap or key that moved
  // the focus, so that a browser still lets the page show the keyboard.
  page_text_input__deps: ['$Page'],
  page_text_input: function(wanted) {
    Page.textWanted = !!wanted;
    Page.field.inputMode = wanted ? 'text' : 'none';
    Page.field.readOnly = !wanted;
    if (wanted) Page.summonKeyboard();
  },

  page_viewport__deps: ['$Screen'],
  page_viewport: function(width, height) {
    var size = Screen.size();
    HEAP32[width >> 2] = size.width;
    HEAP32[height >> 2] = size.height;
  },

  page_seen__deps: ['$Screen'],
  page_seen: function(top, height) {
    var seen = Screen.seen();
    HEAP32[top >> 2] = seen.top;
    HEAP32[height >> 2] = seen.height;
  },

  // The canvas moves by whole device pixels (a CSS transform, which the
  // pointer's place on it follows); its backing store stays as it is.
  page_shift__deps: ['$Page'],
  page_shift: function(rows) {
    var ratio = window.devicePixelRatio || 1;
    Page.canvas.style.transform = rows ? 'translateY(' + -rows / ratio + 'px)' : '';
  },

  page_query: function(name, out, size) {
    var value = new URLSearchParams(location.search).get(UTF8ToString(name));
    if (value === null) return -1;
    stringToUTF8(value, out, size);
    return lengthBytesUTF8(value);
  },

  page_now__deps: ['$Page'],
  page_now: function() {
    if (Page.started === null) Page.started = performance.now();
    return performance.now() - Page.started;
  },

  page_calendar: function() {
    return Date.now() / 1000;
  },

  page_take__deps: ['$Page'],
  page_take: function(out) {
    var event = Page.queue.shift();
    if (!event) return 0;
    Page.write(event, out);
    return 1;
  },

  // A suspending call is called again when the program resumes, and must
  // then only hand back what the sleep gave: all it does is in handleSleep's
  // function, which runs once.
  page_wait__deps: ['$Page'],
  page_wait: function(ms) {
    return Asyncify.handleSleep((wakeUp) => {
      if (Page.queue.length) return wakeUp();
      var sleep = ++Page.sleeps;
      Page.wake = wakeUp;
      if (ms >= 0) Page.timer = setTimeout(Page.rouse, ms);
      Page.signalIdle(sleep);
    });
  },

  page_canvas_size__deps: ['$Page'],
  page_canvas_size: function(width, height, factor) {
    Page.canvas.width = width;
    Page.canvas.height = height;
    Page.canvas.dataset.factor = factor;
  },

  page_put__deps: ['$Page'],
  page_put: function(bytes, width, height, x, y, w, h) {
    var store = new Uint8ClampedArray(HEAPU8.buffer, bytes, width * height * 4);
    Page.context.putImageData(new ImageData(store, width, height), 0, 0, x, y, w, h);
  },

  page_set_title: function(title) {
    document.title = UTF8ToString(title);
  },

  // The canvas and its mirror go, and the page says that the game has
  // ended, with a button that starts it again (a new load of the page).
  page_ended__deps: ['$Page'],
  page_ended: function(status) {
    var canvas = document.getElementById('desktop');
    var note = document.getElementById('ended');
    canvas.hidden = true;
    var mirror = document.getElementById('access');
    if (mirror) mirror.remove();
    document.getElementById('keyboard').removeAttribute('aria-activedescendant');
    document.getElementById('keyboard').blur();
    Page.ended = true;
    var again = document.createElement('button');
    again.type = 'button';
    again.textContent = 'Play again';
    again.addEventListener('click', () => location.reload());
    note.textContent = 'Zandorix has ended' + (status ? ' (exit value ' + status + ')' : '') + '.';
    note.append(document.createElement('br'), again);
    note.hidden = false;
    document.title = 'Zandorix';
    again.focus();
  },
});
