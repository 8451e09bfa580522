// fsync(2) for the driver under Node, whose files are the real ones
// (NODERAWFS). Emscripten's own fsync under ASYNCIFY syncs the mounted file
// system of the file's node, and a file opened through NODERAWFS has no
// mount: every save of the high-score file ended the program with a
// TypeError. Here the file itself is written to the disk, as natively.
mergeInto(LibraryManager.library, {
  fd_sync__deps: ['$FS', '$SYSCALLS', '$ERRNO_CODES'],
  fd_sync: function(fd) {
    try {
      var stream = SYSCALLS.getStreamFromFD(fd);
      require('fs').fsyncSync(stream.nfd);
      return 0;
    } catch (e) {
      if (e.code && ERRNO_CODES[e.code]) return ERRNO_CODES[e.code];
      if (e instanceof FS.ErrnoError) return e.errno;
      throw e;
    }
  },
});
