// Faults of the browser's storage planted as they happen in the field, by a
// script that runs before the page's own (evaluateOnNewDocument):
// - `failOpens`: so many opens of a database fail, each with the error the
//   browser gives an open it cannot grant (a VersionError);
// - `abortReads`: so many read-only transactions abort as they begin;
// - `abortWrites`: so many writes succeed and then see their transaction
//   abort, as a commit over the origin's quota does.
// The counts are in window.zandorixFaults, where a test may change them
// while the page runs; `off` there stops every fault (for the test's own
// reads), and `persisted` counts the calls of navigator.storage.persist.
function zandorixFaults(counts) {
  const faults = { failOpens: 0, abortReads: 0, abortWrites: 0, ...counts, off: false, persisted: 0 };
  window.zandorixFaults = faults;
  const take = (name) => {
    if (faults.off || !(faults[name] > 0)) return false;
    faults[name] -= 1;
    return true;
  };
  const open = IDBFactory.prototype.open;
  IDBFactory.prototype.open = function (name, ...rest) {
    // A version below the database's own is refused with an error event.
    if (take('failOpens')) return open.call(this, name, 1);
    return open.call(this, name, ...rest);
  };
  const transaction = IDBDatabase.prototype.transaction;
  IDBDatabase.prototype.transaction = function (stores, mode, ...rest) {
    const tx = transaction.call(this, stores, mode, ...rest);
    if ((mode ?? 'readonly') === 'readonly' && take('abortReads')) tx.abort();
    return tx;
  };
  const put = IDBObjectStore.prototype.put;
  IDBObjectStore.prototype.put = function (...args) {
    const request = put.apply(this, args);
    if (take('abortWrites')) {
      const tx = this.transaction;
      request.addEventListener('success', () => tx.abort());
    }
    return request;
  };
  const persist = StorageManager.prototype.persist;
  StorageManager.prototype.persist = function () {
    faults.persisted += 1;
    return persist.call(this);
  };
}

// What `page` runs before its scripts from its next load on.
export const plantFaults = (page, counts) =>
  page.evaluateOnNewDocument(`${zandorixFaults}\nzandorixFaults(${JSON.stringify(counts)});`);

// Sets the counts of the faults of the page's current document.
export const setFaults = (page, counts) => page.evaluate((counts) => Object.assign(window.zandorixFaults, counts), counts);

// The page's line about its storage: its text, or null while it shows none.
export const notice = (page) => page.evaluate(() => {
  const line = document.getElementById('notice');
  return line && !line.hidden && line.getClientRects().length ? line.textContent : null;
});
