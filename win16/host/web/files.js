// The page's side of the program's files (page.h): the files the program
// keeps, held in the page's memory file system under /zandorix and kept in
// IndexedDB, and the help file, fetched from the site beside the program.
//
// Each kept file is one record, as Emscripten's IDBFS stores it, so that a
// visit of any build reads what another stored: database /zandorix at
// version 21, store FILE_DATA with an index on `timestamp`, the file's path
// as key, and the value { timestamp (a Date), mode, contents (its bytes) }.
// A record is read by its key alone: its timestamp may be of any type, its
// mode missing, its contents any array of bytes.
//
// The browser's storage is a disk that can fail. A request that fails is
// tried again, briefly, on a new connection; a connection the browser closes
// (site data cleared) or another tab wants closed (an upgrade, a deletion) is
// let go and opened anew at the next request. Where storage cannot be read
// at the start the visit keeps its files to itself, and a record that cannot
// be read is never written over. Every failure ends the request it belongs
// to, and the player is told in a line of the page (#notice).
//
// A call that suspends the program is called again when it resumes, and
// then only hands back what the sleep gave: all it does is in the function
// given to handleSleep, which runs once.
//
// Other tabs of the site keep the same records. From the moment the program
// wants a kept file until it next waits for input (page_release), this tab
// holds a lock that every tab takes for the same, so that reading a file,
// changing it and storing it is one step and no tab's row is lost.

mergeInto(LibraryManager.library, {
  $Files__deps: ['$FS'],
  $Files: {
    DIR: '/zandorix',
    STORE: 'FILE_DATA',
    VERSION: 21,
    LOCK: 'zandorix-files',
    // The pause before each further try of a request that failed.
    RETRIES: [50, 250, 1000],
    HELP: '/usr/games/zandorix.hlp',

    stored: false, // the files are kept in IndexedDB (false: for this visit only)
    db: null, // the open connection; opened at the next request when null
    kept: {}, // paths whose records could not be read, never to be written over
    holding: false, // this tab holds the lock on the kept files
    release: null, // lets the lock go, when the browser gave one
    persistAsked: false,
    saveFailed: false, // #notice says that a save failed

    sentences: {
      none: 'This browser keeps no scores for this page: they last for this visit.',
      unread: "The browser's storage could not be read: the scores of this visit will not be kept.",
      kept: 'The stored scores could not be read. They are left as they are, and the scores ' +
            'of this visit will not be kept.',
      refused: "The scores could not be kept: the browser's storage refused them.",
      unreadNow: "This score could not be kept: the browser's storage could not be read.",
    },

    // Says `sentence` on the page, where the player sees it.
    tell: (sentence) => {
      var notice = document.getElementById('notice');
      if (!notice) return;
      notice.textContent = sentence;
      notice.hidden = false;
    },

    untell: () => {
      var notice = document.getElementById('notice');
      if (notice) notice.hidden = true;
    },

    // An error as a line of the console: its name and message.
    describe: (error) => error && error.name ? error.name + (error.message ? ': ' + error.message : '')
                                            : String(error),

    log: (what, error) => console.log('zandorix: ' + what + ': ' + Files.describe(error)),

    mine: (path) => path.startsWith(Files.DIR + '/'),

    // The browser's IndexedDB, or null where it has none (some private modes).
    indexedDB: () => {
      try {
        return typeof indexedDB == 'undefined' ? null : indexedDB;
      } catch (e) {
        return null;
      }
    },

    // The open connection, opened (and the store made, as IDBFS makes it)
    // when there is none. A database that another tab has since upgraded is
    // opened at its own version, and upgraded once more only if it lost the
    // store.
    connect: () => {
      if (Files.db) return Promise.resolve(Files.db);
      return Files.open(Files.VERSION).catch((error) => {
        if (!error || error.name != 'VersionError') throw error;
        return Files.open(undefined).then((db) => {
          if (db.objectStoreNames.contains(Files.STORE)) return db;
          Files.drop(db);
          return Files.open(db.version + 1);
        });
      });
    },

    open: (version) => new Promise((resolve, reject) => {
      var request = Files.indexedDB().open(Files.DIR, version);
      request.onupgradeneeded = () => {
        var db = request.result;
        var store = db.objectStoreNames.contains(Files.STORE) ?
                        request.transaction.objectStore(Files.STORE) : db.createObjectStore(Files.STORE);
        if (!store.indexNames.contains('timestamp'))
          store.createIndex('timestamp', 'timestamp', {unique: false});
      };
      request.onsuccess = () => {
        var db = request.result;
        // Another tab's upgrade or deletion waits for this connection, and
        // the browser may close it (site data cleared): either way it is let
        // go, and the next request opens another.
        db.onversionchange = () => Files.drop(db);
        db.onclose = () => Files.drop(db);
        Files.db = db;
        resolve(db);
      };
      request.onerror = (e) => {
        e.preventDefault();
        reject(request.error);
      };
    }),

    // Lets a connection go; the next request opens another.
    drop: (db) => {
      if (Files.db === db) Files.db = null;
      db.close();
    },

    // Runs `body(store, done)` in one transaction of `mode`; settles once the
    // transaction has completed, with what `done` was given, or fails at its
    // first error or abort, or when it cannot begin.
    transact: (mode, body) => Files.connect().then((db) => new Promise((resolve, reject) => {
      var result, tx;
      try {
        tx = db.transaction(Files.STORE, mode);
      } catch (e) {
        Files.drop(db); // a connection the browser is closing
        throw e;
      }
      tx.oncomplete = () => resolve(result);
      tx.onerror = (e) => reject(e.target.error || tx.error);
      tx.onabort = () => reject(tx.error || new DOMException('The transaction was aborted', 'AbortError'));
      body(tx.objectStore(Files.STORE), (value) => { result = value; });
    })),

    // The same, tried again after each failure (on a new connection) until the tries run out.
    attempt: (mode, body, tries) => {
      tries = tries || 0;
      return Files.transact(mode, body).catch((error) => {
        if (tries >= Files.RETRIES.length) throw error;
        if (Files.db) Files.drop(Files.db);
        return new Promise((resolve) => setTimeout(resolve, Files.RETRIES[tries]))
            .then(() => Files.attempt(mode, body, tries + 1));
      });
    },

    // A record's contents as bytes; null where they are none.
    bytes: (value) => {
      var contents = value && typeof value == 'object' ? value.contents : undefined;
      if (ArrayBuffer.isView(contents))
        return new Uint8Array(contents.buffer, contents.byteOffset, contents.byteLength);
      if (contents instanceof ArrayBuffer) return new Uint8Array(contents);
      if (Array.isArray(contents) &&
          contents.every((b) => Number.isInteger(b) && b >= -128 && b <= 255))
        return Uint8Array.from(contents);
      return null;
    },

    // Puts the stored `value` of `path` in the memory file system; false
    // when it cannot be read (the path is then never written over). Where
    // nothing is stored the file in memory is the only copy, and stays.
    fill: (path, value) => {
      if (value === undefined) return true;
      var bytes = Files.bytes(value);
      if (bytes) {
        try {
          FS.writeFile(path, bytes);
          return true;
        } catch (e) {
        }
      }
      Files.kept[path] = true;
      return false;
    },

    // Every stored record of the program's directory, by key.
    readAll: () => Files.attempt('readonly', (store, done) => {
      var records = {};
      var cursor = store.openCursor();
      cursor.onsuccess = () => {
        var at = cursor.result;
        if (!at) return done(records);
        if (typeof at.key == 'string' && Files.mine(at.key)) records[at.key] = at.value;
        at.continue();
      };
    }),

    readOne: (path) => Files.attempt('readonly', (store, done) => {
      var get = store.get(path);
      get.onsuccess = () => done(get.result);
    }),

    writeOne: (path, entry) => Files.attempt('readwrite', (store, done) => {
      store.put(entry, path).onsuccess = () => done();
    }),

    // The record for the file at `path` as it is in memory; null when it is no file.
    entry: (path) => {
      try {
        var stat = FS.stat(path);
        if (!FS.isFile(stat.mode)) return null;
        return {timestamp: new Date(stat.mtime), mode: stat.mode, contents: FS.readFile(path)};
      } catch (e) {
        return null;
      }
    },

    // Takes the lock on the kept files, for as long as the program runs
    // before it next waits; held at once where the browser has no locks.
    hold: () => {
      if (Files.holding) return Promise.resolve();
      Files.holding = true;
      var locks = navigator.locks;
      if (!locks || !locks.request) return Promise.resolve();
      return new Promise((granted) => {
        locks.request(Files.LOCK, () => new Promise((release) => {
          Files.release = release;
          granted();
        })).catch(() => granted());
      });
    },

    letGo: () => {
      var release = Files.release;
      Files.holding = false;
      Files.release = null;
      if (release) release();
    },

    // A save has been kept: a failure told earlier is over, and the browser
    // is asked once to keep the site's storage for good.
    saved: () => {
      if (Files.saveFailed) Files.untell();
      Files.saveFailed = false;
      if (Files.persistAsked) return;
      Files.persistAsked = true;
      if (navigator.storage && navigator.storage.persist) navigator.storage.persist().catch(() => {});
    },

    notSaved: (sentence) => {
      Files.saveFailed = true;
      Files.tell(sentence);
    },

    // Puts the help file in the memory file system, beside the program, once
    // it has come: the page fetches it while the program starts (its
    // zandorixHelp, the bytes or null), and the program starts without it;
    // Help says it cannot run until it is there.
    fetchHelp: () => {
      var help = typeof zandorixHelp == 'object' && zandorixHelp ? zandorixHelp
        : fetch('zandorix.hlp').then((response) => response.ok ? response.arrayBuffer() : null);
      help.then((buffer) => {
        if (!buffer) throw new Error('not found');
        FS.writeFile(Files.HELP, new Uint8Array(buffer));
      }).catch((error) => Files.log('the help file did not load', error));
    },
  },

  // Makes /zandorix the program's current directory and reads in what the
  // browser keeps there; /usr/games holds the program (for the layer, which
  // finds it through /proc/self/exe) and its help file once it has come.
  page_mount__deps: ['$Files', '$FS'],
  page_mount: function() {
    return Asyncify.handleSleep((wakeUp) => {
      FS.mkdir(Files.DIR);
      FS.chdir(Files.DIR);
      FS.mkdirTree('/usr/games');
      FS.symlink('/usr/games/zandorix', '/proc/self/exe');
      Files.fetchHelp();
      if (!Files.indexedDB()) {
        Files.tell(Files.sentences.none);
        return wakeUp(0);
      }
      Files.hold().then(Files.readAll).then((records) => {
        Files.stored = true;
        var readable = true;
        for (var path in records) readable = Files.fill(path, records[path]) && readable;
        if (!readable) Files.tell(Files.sentences.kept);
        wakeUp(1);
      }, (error) => {
        Files.log('the browser keeps no storage for the page: the high scores last for this visit', error);
        Files.tell(Files.sentences.unread);
        wakeUp(0);
      });
    });
  },

  // Brings the file at `name` up to date with its record, under the lock;
  // false when the record could not be read.
  page_want__deps: ['$Files', '$PATH_FS'],
  page_want: function(name) {
    return Asyncify.handleSleep((wakeUp) => {
      var path = PATH_FS.resolve(UTF8ToString(name));
      if (!Files.stored || !Files.mine(path) || Files.kept[path] || Files.holding) return wakeUp(1);
      Files.hold().then(() => Files.readOne(path)).then((value) => {
        var read = Files.fill(path, value);
        if (!read) Files.notSaved(Files.sentences.kept);
        wakeUp(read ? 1 : 0);
      }, (error) => {
        Files.log('the high scores could not be read', error);
        Files.notSaved(Files.sentences.unreadNow);
        wakeUp(0);
      });
    });
  },

  page_store__deps: ['$Files', '$PATH_FS'],
  page_store: function(name) {
    return Asyncify.handleSleep((wakeUp) => {
      var path = PATH_FS.resolve(UTF8ToString(name));
      if (!Files.stored || !Files.mine(path)) return wakeUp(0);
      if (Files.kept[path]) {
        Files.notSaved(Files.sentences.kept);
        return wakeUp(0);
      }
      var entry = Files.entry(path);
      if (!entry) return wakeUp(1); // made and gone again: nothing is kept of it
      Files.writeOne(path, entry).then(() => {
        Files.saved();
        wakeUp(1);
      }, (error) => {
        Files.log('the high scores could not be stored', error);
        Files.notSaved(Files.sentences.refused);
        wakeUp(0);
      });
    });
  },

  page_release__deps: ['$Files'],
  page_release: function() {
    Files.letGo();
  },
});
