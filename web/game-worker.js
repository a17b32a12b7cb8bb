// The game's own thread: web/index.html starts this worker, which takes the game's code
// the page compiled (fetched and compiled beside both threads), reads the game's pictures
// and runs the game, so that none of the game's work (its start above all, while the
// browser first compiles its code function by function) holds up the page. Each call the
// game makes to its host goes to the page as a message [name, ...arguments] (the page
// handles the same calls when the game runs on its own thread); the page's messages are
// the start, the code, any picture read for the game, the calls into the game and the
// requests to settle (answered once every message before them has been handled).
"use strict";
var Module = (function () {
  const module = { zuzazPictures: {}, zuzazHost: {} };
  for (const name of ["present", "cursor", "handPicture", "play", "over", "idle", "hotspots", "focus", "news",
                      "started", "mark", "unread", "picturesRead"]) {
    module.zuzazHost[name] = function () {
      const args = Array.prototype.slice.call(arguments);
      postMessage([name].concat(args), args.filter(ArrayBuffer.isView).map(function (a) { return a.buffer; }));
    };
  }
  function mark(name) { module.zuzazHost.mark(name, performance.timeOrigin + performance.now()); }
  let begin, codeIn;
  const begun = new Promise(function (done) { begin = done; });
  const codeArrived = new Promise(function (done) { codeIn = done; });
  // A picture file's exact pixels as the page reads them ({ width, height, R G B A bytes }),
  // read here rather than on the page's thread; null where they cannot be.
  function readPicture(url) {
    if (typeof OffscreenCanvas != "function") return Promise.resolve(null);
    return fetch(url, { credentials: "same-origin" }).then(function (response) {
      if (!response.ok) throw new Error("HTTP " + response.status);
      return response.blob();
    }).then(function (file) {
      return createImageBitmap(file, { premultiplyAlpha: "none", colorSpaceConversion: "none" });
    }).then(function (bitmap) {
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const picture = canvas.getContext("2d", { willReadFrequently: true });
      picture.drawImage(bitmap, 0, 0);
      bitmap.close();
      return { width: canvas.width, height: canvas.height, data: picture.getImageData(0, 0, canvas.width, canvas.height).data };
    }).catch(function () { return null; });
  }
  // Both pictures the start needs are read at once: the game's own title picture, which
  // it starts with, and the title's picture the page shows until the game's first frame
  // (title.png), where the page shows it: the game gives the page only what differs from
  // it (see Page::FirstArea in platform/web/host.cpp). The game's other pictures are read
  // once it has started (it is quicker to start alone). Each picture that cannot be read
  // here the page reads and hands over.
  const pictureIn = {};
  const pictureArrived = function (name) { return new Promise(function (done) { pictureIn[name] = done; }); };
  function readPictures(names) {
    return Promise.all(names.map(function (name) {
      return readPicture("pictures/" + name + ".png").then(function (picture) { return [name, picture]; });
    })).then(function (read) {
      const missing = read.filter(function (r) { return !r[1]; }).map(function (r) { return r[0]; });
      const arriving = missing.map(pictureArrived);
      for (const [name, picture] of read) if (picture) module.zuzazPictures[name] = picture;
      if (missing.length) module.zuzazHost.unread(missing);
      return Promise.all(arriving);
    });
  }
  const titleRead = begun.then(function ([, names]) { return readPictures(names.slice(0, 1)); });
  const shown = readPicture("title.png");
  const shownRead = begun.then(function ([titleOnCanvas]) { return titleOnCanvas ? shown : null; });
  const started = module.zuzazHost.started;
  module.zuzazHost.started = function () {
    started();
    begun.then(function ([, names]) { return readPictures(names.slice(1)); }).then(function () {
      module.zuzazHost.picturesRead();
    });
  };
  // The game starts once it has its code and its title's picture.
  module.instantiateWasm = function (imports, receive) {
    Promise.all([codeArrived, shownRead, titleRead]).then(function ([code, shown]) {
      module.zuzazShown = shown;
      return WebAssembly.instantiate(code, imports).then(function (instance) { receive(instance, code); });
    }).catch(function (err) { console.error("zuzaz: the game's code cannot start: " + err); });
    return {};
  };
  module.onRuntimeInitialized = function () { mark("zuzaz-started"); };
  onmessage = function (e) {
    const message = e.data;
    switch (message[0]) {
      case "start":  // [, test mode, whether the page shows the title's picture on its canvas, the pictures]
        module.zuzazTest = message[1];
        begin([message[2], message[3]]);
        break;
      case "code":  // [, the compiled code]
        codeIn(message[1]);
        break;
      case "picture":  // [, name, { width, height, data } or null], one the page read
        if (message[2]) module.zuzazPictures[message[1]] = message[2];
        if (pictureIn[message[1]]) pictureIn[message[1]]();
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
