// The page's mirror of the window system's account of the screen
// (user/access.h): ARIA elements beside the canvas that a screen reader
// reads and acts on, made anew from each model the program gives after a
// change. Nothing of it is seen: the canvas stays the only picture. A
// click on a mirrored control, item or cell (a screen reader's click) is
// queued as a press and release of the pointer at its centre, as a click
// on the canvas there would be. Announcements go to a polite live region.
// Nothing here runs unless the program has given a model: no timer, no
// wake-up of its own. The page's keyboard field keeps the browser's focus
// (page.js), and its active descendant is the mirrored node that has the
// program's: the selected item of an open menu, or else the focused
// control (the cell under the board's cursor) of the active window, or
// that window.

mergeInto(LibraryManager.library, {
  $Access__deps: ['$Page'],
  $Access: {
    root: null, // the mirror of the windows
    live: null, // the announcements
    factor: 1,  // device pixels of the canvas's backing store per program pixel

    // The ARIA role of each of the model's roles; none for plain text.
    roles: {
      'main window': 'region', 'dialog': 'dialog', 'message box': 'alertdialog',
      'menu bar': 'menubar', 'menu': 'menu', 'menu item': 'menuitem', 'button': 'button',
      'check box': 'checkbox', 'radio button': 'radio', 'group': 'group', 'edit': 'textbox',
      'grid': 'grid', 'cell': 'gridcell', 'document': 'document', 'paragraph': 'paragraph',
      'list': 'list', 'list item': 'listitem', 'link': 'link',
    },

    // The roles that are named by their text, or not at all.
    unnamed: ['gridcell', 'menuitem', 'menuitemcheckbox', 'button', 'link', 'paragraph', 'list',
              'listitem'],

    // Hidden from sight, not from assistive technology.
    unseen: 'position:fixed;left:0;top:0;width:1px;height:1px;overflow:hidden;' +
            'clip-path:inset(50%);white-space:nowrap',

    start: () => {
      var root = document.createElement('div');
      root.id = 'access';
      root.style.cssText = Access.unseen;
      var live = document.createElement('div');
      live.setAttribute('aria-live', 'polite');
      live.style.cssText = Access.unseen;
      document.body.append(root, live);
      Access.root = root;
      Access.live = live;
    },

    // A press and release of the pointer at the centre of `rect` (program
    // pixels of the desktop), queued as the canvas queues a click.
    click: (rect) => {
      var f = Access.factor;
      var at = {x: (rect[0] + rect[2]) / 2 * f + f / 2, y: (rect[1] + rect[3]) / 2 * f + f / 2};
      Page.push({type: 1, button: 0, buttons: 1, x: at.x, y: at.y});
      Page.push({type: 2, button: 0, buttons: 0, x: at.x, y: at.y});
    },

    // The element of node `n`; the texts and links of a paragraph are spans,
    // so that they read as one line of text.
    element: (n, inline) => {
      var role = Access.roles[n.role];
      if (role == 'menuitem' && n.checked) role = 'menuitemcheckbox';
      var e = document.createElement(inline ? 'span' : 'div');
      if (role) e.setAttribute('role', role);
      var labelled = role && !Access.unnamed.includes(role);
      if (!labelled) e.textContent = n.name;
      else if (n.name) e.setAttribute('aria-label', n.name);
      if (role == 'textbox') e.textContent = n.value;
      if (n.disabled) e.setAttribute('aria-disabled', 'true');
      // ARIA has no state for the push button that Enter presses: it is said
      // in the button's description.
      if (n.default) e.setAttribute('aria-description', 'default');
      if (role == 'checkbox' || role == 'radio' || role == 'menuitemcheckbox')
        e.setAttribute('aria-checked', n.checked ? 'true' : 'false');
      if (n.popup) e.setAttribute('aria-haspopup', 'menu');
      if (role == 'gridcell') {
        e.setAttribute('aria-colindex', n.column + 1);
        e.setAttribute('aria-selected', n.focused ? 'true' : 'false');
      }
      if (n.focused) e.focused = true;
      // A link out of view has no place to be clicked at: Tab in the help
      // window brings it into view (and makes it the active descendant).
      var placed = n.rect[2] > n.rect[0] && n.rect[3] > n.rect[1];
      if (role && placed && !['region', 'dialog', 'alertdialog', 'menubar', 'menu', 'grid', 'group',
          'document', 'paragraph', 'list', 'listitem'].includes(role)) {
        e.tabIndex = -1;
        e.addEventListener('click', () => Access.click(n.rect));
      }
      if (role == 'grid') {
        e.setAttribute('aria-rowcount', n.row);
        e.setAttribute('aria-colcount', n.column);
        Access.rows(e, n.children || []);
      } else {
        var spans = role == 'paragraph' || role == 'listitem';
        for (var c of n.children || []) e.append(Access.element(c, spans));
      }
      return e;
    },

    // A grid's cells in rows, as ARIA has them.
    rows: (grid, cells) => {
      var rows = [];
      for (var c of cells) {
        if (!rows[c.row]) {
          rows[c.row] = document.createElement('div');
          rows[c.row].setAttribute('role', 'row');
          rows[c.row].setAttribute('aria-rowindex', c.row + 1);
          grid.append(rows[c.row]);
        }
        rows[c.row].append(Access.element(c));
      }
    },

    // The deepest element marked focused under `e`, or `e`.
    deepest: (e) => {
      for (var c of e.querySelectorAll('*')) if (c.focused) return Access.deepest(c);
      return e;
    },

    // The element of the program's focus, as the page's keyboard field's
    // active descendant.
    follow: (windows) => {
      var menu = windows.find((w) => w.getAttribute('role') == 'menu');
      var item = menu && [...menu.children].find((c) => c.focused);
      var active = windows.find((w) => w.focused);
      var target = item || (active && Access.deepest(active));
      var field = Page.field;
      if (!target) return field.removeAttribute('aria-activedescendant');
      target.id = 'access-focus';
      field.setAttribute('aria-activedescendant', target.id);
    },

    show: (model, factor) => {
      if (!Access.root) Access.start();
      Access.factor = factor;
      var windows = model.windows.map((w) => Access.element(w));
      Access.root.replaceChildren(...windows);
      Access.follow(windows);
      if (model.said.length) Access.live.textContent = model.said.join(' ');
    },
  },

  page_access_model__deps: ['$Access'],
  page_access_model: function(json, factor) {
    Access.show(JSON.parse(UTF8ToString(json)), factor);
  },
});
