// The canvas's size in device pixels, as the screen has it (page.h,
// page_viewport): the canvas fills the viewport, and its backing store is
// made exactly that size, so that each of its pixels is one of the screen's
// and every program pixel a whole square of them, at any devicePixelRatio
// and any zoom. Browsers that report the box in device pixels
// (devicePixelContentBoxSize) give it exactly; elsewhere it is the CSS size
// times the ratio, rounded. Also the rows of it that are seen where an
// on-screen keyboard covers the foot of the page (page_seen).

mergeInto(LibraryManager.library, {
  $Screen: {
    canvas: null,
    device: null, // {width, height} as the browser last reported it in device pixels

    // Calls `changed` whenever the canvas's size in device pixels may have
    // changed: a resize or rotation, and a change of devicePixelRatio without
    // one (a zoom, the window moved to another screen).
    watch: (canvas, changed) => {
      Screen.canvas = canvas;
      var ratio = () => {
        var query = matchMedia('(resolution: ' + (window.devicePixelRatio || 1) + 'dppx)');
        query.addEventListener('change', () => {
          ratio();
          changed();
        }, {once: true});
      };
      ratio();
      // An on-screen keyboard that comes, goes or is scrolled past changes
      // the visual viewport only.
      if (window.visualViewport) {
        visualViewport.addEventListener('resize', changed);
        visualViewport.addEventListener('scroll', changed);
      }
      // A browser without ResizeObserver still tells of a resize.
      if (typeof ResizeObserver == 'undefined') return;
      var observer = new ResizeObserver((entries) => {
        var box = entries[entries.length - 1].devicePixelContentBoxSize;
        Screen.device = box && box[0] ? {width: box[0].inlineSize, height: box[0].blockSize} : null;
        changed();
      });
      try {
        observer.observe(canvas, {box: 'device-pixel-content-box'});
      } catch (e) {
        observer.observe(canvas);
      }
    },

    size: () => {
      if (Screen.device) return Screen.device;
      var box = Screen.canvas.getBoundingClientRect(), ratio = window.devicePixelRatio || 1;
      return {width: Math.round(box.width * ratio), height: Math.round(box.height * ratio)};
    },

    // The rows of the canvas, in device pixels, that the visual viewport
    // shows (page.h, page_seen): all of them but where an on-screen keyboard
    // covers the page, which leaves the visual viewport shorter than the
    // canvas, or scrolled (the canvas fills the layout viewport). Less than
    // a CSS pixel short is rounding; a page zoomed by fingers is the user's
    // to pan.
    seen: () => {
      var rows = Screen.size().height, view = window.visualViewport;
      if (!view || Math.abs(view.scale - 1) > 0.001) return {top: 0, height: rows};
      var ratio = window.devicePixelRatio || 1;
      var top = view.offsetTop * ratio, bottom = (view.offsetTop + view.height) * ratio;
      top = top < ratio ? 0 : Math.round(top);
      bottom = bottom > rows - ratio ? rows : Math.round(bottom);
      return {top: top, height: bottom - top};
    },
  },
});
