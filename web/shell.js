// Runs inside the game's module before it starts (emcc --pre-js): the player's data folder in
// IndexedDB, one tab at a time, and the writes back after every save.

Module["arguments"] = Module["arguments"] || [];
Module["preRun"] = [].concat(Module["preRun"] || [], function () {
  // The data folder lives in IndexedDB: read back before the game starts.
  FS.mkdir("/data");
  FS.mount(IDBFS, {}, "/data");
  addRunDependency("quillory-data");
  FS.syncfs(true, function (err) {
    if (err) console.error("The saved data could not be read from IndexedDB: " + err);
    removeRunDependency("quillory-data");
  });
  // The large content (music, artworks, the mini-games' data) is fetched file by file.
  addRunDependency("quillory-files");
  fetch("data/files.tsv")
    .then(function (reply) {
      if (!reply.ok) throw new Error("HTTP " + reply.status);
      return reply.text();
    })
    .then(function (list) {
      list.split("\n").forEach(function (line) {
        var tab = line.indexOf("\t");
        if (tab > 0) lazyResource(line.slice(0, tab), Number(line.slice(tab + 1)));
      });
    })
    .catch(function (err) {
      console.error("The list of the game's files could not be read: " + err);
    })
    .then(function () {
      removeRunDependency("quillory-files");
    });
  // Every tab shares that database: the first to take the lock plays, a second one reads the
  // saved progress and writes nothing, as a second desktop copy does.
  if (typeof navigator !== "undefined" && navigator.locks) {
    addRunDependency("quillory-lock");
    navigator.locks.request("quillory-data", { ifAvailable: true }, function (lock) {
      Module["quilloryOwnsData"] = !!lock;
      removeRunDependency("quillory-lock");
      // Held for the tab's life.
      return lock ? new Promise(function () {}) : undefined;
    });
  }
});

// A read-only file of /resources whose bytes come from data/<path> the first time the game reads
// it: until then only its size is known. The request waits for the reply (the game reads files
// as it needs them, between two frames), and the browser's cache keeps the file for next time.
function lazyResource(path, size) {
  var slash = path.lastIndexOf("/");
  var folder = "/resources/" + path.slice(0, slash);
  FS.mkdirTree(folder);
  var node = FS.createFile(folder, path.slice(slash + 1), {}, true, false);
  node.contents = null;
  Object.defineProperties(node, {
    usedBytes: {
      get: function () {
        return this.contents ? this.contents.length : size;
      },
    },
  });
  var load = function () {
    if (node.contents) return;
    var started = performance.now();
    var xhr = new XMLHttpRequest();
    xhr.open("GET", "data/" + encodeURI(path), false);
    // Bytes through a synchronous request: each character carries one byte.
    xhr.overrideMimeType("text/plain; charset=x-user-defined");
    xhr.send(null);
    if (!(xhr.status >= 200 && xhr.status < 300)) {
      console.error("data/" + path + " could not be fetched: HTTP " + xhr.status);
      throw new FS.ErrnoError(29);
    }
    var text = xhr.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i) & 0xff;
    node.contents = bytes;
    Module["quilloryFetched"] = (Module["quilloryFetched"] || 0) + bytes.length;
    Module["quilloryFetchMs"] = (Module["quilloryFetchMs"] || 0) + (performance.now() - started);
  };
  var ops = {};
  Object.keys(node.stream_ops).forEach(function (key) {
    var op = node.stream_ops[key];
    ops[key] = function () {
      load();
      return op.apply(null, arguments);
    };
  });
  node.stream_ops = ops;
}

// One IndexedDB write at a time; a save made during one is carried by the next.
(function () {
  var writing = false;
  var again = false;
  Module["quilloryPersist"] = function () {
    if (writing) {
      again = true;
      return;
    }
    writing = true;
    Module["quilloryPersisting"] = true;
    FS.syncfs(false, function (err) {
      writing = false;
      if (err) console.error("The data could not be written to IndexedDB: " + err);
      if (again) {
        again = false;
        Module["quilloryPersist"]();
      } else {
        Module["quilloryPersisting"] = false;
        Module["quilloryPersistCount"] = (Module["quilloryPersistCount"] || 0) + 1;
      }
    });
  };
})();
