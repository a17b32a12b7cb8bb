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
  function mark(name, at) { module.zuzazHost.mark(name, performance.timeOrigin + (at || performance.now())); }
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
  // The pixels of the title's picture (title.png, the game's first frame), which the page
  // shows until the game's first frame: the game gives the page only what differs from
  // them (see zuzaz_js_present). Read here, not on the page's thread; null where they
  // cannot be.
  function readShown() {
    if (typeof OffscreenCanvas != "function") return Promise.resolve(null);
    return fetch("title.png", { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.blob();
    }).then(function (file) { return createImageBitmap(file, { premultiplyAlpha: "none" }); }).then(function (bitmap) {
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height), picture = canvas.getContext("2d");
      picture.drawImage(bitmap, 0, 0);
      bitmap.close();
      return new Uint32Array(picture.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
    }).catch(function () { return null; });
  }
  // The code is on its way at once, while the script below loads.
  const compiled = fetchCode().then(function (code) {
    const fetched = performance.getEntriesByName(new URL("zuzaz.wasm", location.href).href);
    if (fetched.length) mark("zuzaz-code-arrived", fetched[0].responseEnd);
    mark("zuzaz-compiled");
    return code;
  });
  // The game starts once it has its code and its title's picture.
  module.instantiateWasm = function (imports, receive) {
    begun.then(function (titleOnCanvas) {
      return Promise.all([compiled, titleOnCanvas ? readShown() : null]);
    }).then(function ([code, shown]) {
      module.zuzazShown = shown;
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
      case "start":  // [, test mode, whether the page shows the title's picture on its canvas]
        module.zuzazTest = message[1];
        begin(message[2]);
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
