// The high-score file as the page keeps it: IDBFS's record in IndexedDB
// (database /zandorix, store FILE_DATA, key /zandorix/ZANDORIX.HSC, value
// { timestamp, mode, contents }), read and written from the page itself.
// IDBFS stores the contents as the typed array the file system held (an
// Int8Array for a file the program wrote) and reads back any array of bytes.
const where = { database: '/zandorix', store: 'FILE_DATA', key: '/zandorix/ZANDORIX.HSC' };

// The record's contents as a Buffer, or null when there is none. A read
// whose connection the browser closes under it (site data being cleared
// goes on closing the origin's connections for a moment after the call that
// clears it has returned) is made again on a new connection.
export async function readRecord(page) {
  const base64 = await page.evaluate(({ database, store, key }) => new Promise((resolve, reject) => {
    let tries = 0;
    const read = () => {
      const again = (error) => {
        if (error?.name === 'AbortError' && ++tries < 10) setTimeout(read, 10 * tries);
        else reject(error);
      };
      const open = indexedDB.open(database);
      open.onerror = () => again(open.error);
      open.onsuccess = () => {
        const db = open.result;
        if (!db.objectStoreNames.contains(store)) return resolve(null);
        const tx = db.transaction(store);
        tx.onabort = () => again(tx.error ?? new DOMException('The connection was closed.', 'AbortError'));
        const get = tx.objectStore(store).get(key);
        get.onsuccess = () => {
          db.close();
          const value = get.result;
          if (!value) return resolve(null);
          const { contents, timestamp } = value;
          const bytes = contents instanceof Uint8Array || contents instanceof Int8Array;
          if (!bytes || !(timestamp instanceof Date))
            return reject(new Error(`the record is not IDBFS's: ${Object.prototype.toString.call(contents)}`));
          resolve(btoa(String.fromCharCode(...new Uint8Array(contents.buffer, contents.byteOffset, contents.length))));
        };
      };
    };
    read();
  }), where);
  return base64 === null ? null : Buffer.from(base64, 'base64');
}

// Replaces the record's contents with `bytes`, as a visit that saved them would have.
export async function writeRecord(page, bytes) {
  await page.evaluate(({ database, store, key, base64 }) => new Promise((resolve, reject) => {
    const open = indexedDB.open(database);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const put = db.transaction(store, 'readwrite').objectStore(store).put({
        timestamp: new Date(),
        mode: 0o100644,
        contents: Uint8Array.from(atob(base64), (c) => c.charCodeAt(0)),
      }, key);
      put.onerror = () => reject(put.error);
      put.onsuccess = () => {
        db.close();
        resolve();
      };
    };
  }), { ...where, base64: Buffer.from(bytes).toString('base64') });
}

// The bytes of a file of `size` that has no two neighbours alike, as the
// native tests of the high-score file plant.
export function pattern(size) {
  return Buffer.from(Array.from({ length: size }, (_, i) => (i * 7 + 3) & 0xff));
}

// Plants a record of `bytes` shaped as another program or an older visit
// may have left it: `contents` a 'Uint8Array' (as IDBFS keeps it), an
// 'ArrayBuffer', a plain 'Array', or 'none' (no contents at all);
// `timestamp` a 'Date', a 'number', a 'string' or an 'invalid' Date; no
// `mode` when it is false.
export async function plantRecord(page, bytes, { contents = 'Uint8Array', timestamp = 'Date', mode = true } = {}) {
  await page.evaluate(({ database, store, key, base64, contents, timestamp, mode }) => new Promise((resolve, reject) => {
    const data = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
    const value = {
      timestamp: { Date: new Date(), number: Date.now(), string: new Date().toISOString(),
        invalid: new Date(NaN) }[timestamp],
    };
    if (mode) value.mode = 0o100644;
    if (contents !== 'none')
      value.contents = { Uint8Array: data, ArrayBuffer: data.buffer, Array: Array.from(data) }[contents];
    const open = indexedDB.open(database);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      const tx = db.transaction(store, 'readwrite');
      tx.objectStore(store).put(value, key);
      tx.onabort = () => reject(tx.error);
      tx.oncomplete = () => {
        db.close();
        resolve();
      };
    };
  }), { ...where, base64: Buffer.from(bytes).toString('base64'), contents, timestamp, mode });
}

// The stored value as it is, whatever its shape, in terms that compare:
// the type of each of its fields (contents as bytes in base64 where they
// are bytes), or null when there is none.
export async function rawRecord(page) {
  return page.evaluate(({ database, store, key }) => new Promise((resolve, reject) => {
    const open = indexedDB.open(database);
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains(store)) return resolve(null);
      const get = db.transaction(store).objectStore(store).get(key);
      get.onerror = () => reject(get.error);
      get.onsuccess = () => {
        db.close();
        const value = get.result;
        if (value === undefined) return resolve(null);
        const described = {};
        for (const [field, v] of Object.entries(value)) {
          const type = Object.prototype.toString.call(v);
          described[field] = ArrayBuffer.isView(v) ? `${type} ${btoa(String.fromCharCode(...new Uint8Array(v.buffer, v.byteOffset, v.byteLength)))}` : type;
        }
        resolve(described);
      };
    };
  }), where);
}
