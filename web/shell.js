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
