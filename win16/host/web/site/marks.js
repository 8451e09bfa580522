// The build each file of the site belongs to, read from the mark that the
// build wrote into it (mark_site.py): the page's data-build attribute, the
// glue's first statement, and the last bytes of the module (a custom
// section, which the module ignores). `body` is a Uint8Array; null when
// there is no mark.
function zandorixMarkOf(file, body) {
  var tail = function (bytes) {
    return String.fromCharCode.apply(null, bytes.subarray(Math.max(0, bytes.length - 64)));
  };
  var found = file == 'zandorix.wasm'
    ? /zandorix-build([0-9A-Za-z-]+)$/.exec(tail(body))
    : file == 'zandorix.js'
      ? /^var zandorixBuild="([0-9A-Za-z-]+)";/.exec(new TextDecoder().decode(body.subarray(0, 64)))
      : /<html[^>]* data-build="([0-9A-Za-z-]+)"/.exec(new TextDecoder().decode(body.subarray(0, 512)));
  return found ? found[1] : null;
}
