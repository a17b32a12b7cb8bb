// The game's own thread: web/index.html starts this worker, which fetches and compiles the
// game's code, takes the pictures the page decoded and runs the game, so that none of
// the game's work (its start above all, while the browser first compiles its code) holds
// up the page. Each call the game makes to its host goes to the page as a message
// [name, ...arguments] (the page handles the same calls when the game runs on its own
// thread); the page's messages are the pictures, the calls into the game and the
// requests to settle (answered once every message before them has been handled).
"use strict";
var Module = (function () {
  const module = { zuzazPictures: {}, zuzazHost: {} };
  for (const name of ["present", "cursor", "handPicture", "play", "over", "idle", "hotspots", "focus", "news",
                      "started", "mark"]) {
    module.zuzazHost[name] = function () {
      const args = Array.prototype.slice.call(arguments);
      postMessage([name].concat(args), args.filter(ArrayBuffer.isView).map(function (a) { return a.buffer; }));
    };
  }
  function mark(name) { module.zuzazHost.mark(name, performance.timeOrigin + performance.now()); }
  let begin, titleIn;
  const begun = new Promise(function (done) { begin = done; });
  const titleArrived = new Promise(function (done) { titleIn = done; });
  function fetchCode() {
    function whole() {
      return fetch("zuzaz.wasm", { credentials: "same-origin" }).then(function (response) {
        if (!response.ok) throw new Error("zuzaz.wasm: HTTP " + response.status);
        return response.arrayBuffer();
      }).then(function (bytes) { return WebAssembly.compile(bytes); });
    }
    // Compiled while it arrives where the server names its type as WebAssembly's.
    if (typeof WebAssembly.compileStreaming != "function") return whole();
    return WebAssembly.compileStreaming(fetch("zuzaz.wasm", { credentials: "same-origin" })).catch(whole);
  }
  // The game starts once it has its code and its title's picture.
  module.instantiateWasm = function (imports, receive) {
    begun.then(fetchCode).then(function (code) {
      mark("zuzaz-compiled");
      return titleArrived.then(function () { return WebAssembly.instantiate(code, imports); }).then(function (instance) {
        receive(instance, code);
      });
    }).catch(function (err) { console.error("zuzaz: the game's code cannot start: " + err); });
    return {};
  };
  module.onRuntimeInitialized = function () { mark("zuzaz-started"); };
  onmessage = function (e) {
    const message = e.data;
    switch (message[0]) {
      case "start":  // [, test mode, the pixels the page shows before the first frame or null]
        module.zuzazTest = message[1];
        module.zuzazShown = message[2];
        begin();
        break;
      case "picture":  // [, name, { width, height, data } or null]
        if (message[2]) module.zuzazPictures[message[1]] = message[2];
        if (message[1] == "title") titleIn();
        break;
      case "call": {  // [, name, arguments]: _zuzaz_<name>(...arguments)
        const call = module["_zuzaz_" + message[1]];
        if (call) call.apply(null, message[2]);
        break;
      }
      case "settle":  // [, serial]
        postMessage(["settled", message[1], module.zuzazTimeouts || 0]);
        break;
    }
  };
  return module;
})();
importScripts("zuzaz.js");
