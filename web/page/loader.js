// The page's loader: downloads the game and its assets under a progress bar,
// puts the assets into the game's files and starts it. The code and the first
// frame's pack come before the game starts; the rest arrives while the
// loading screen shows (the bar then counts that), and then the game goes on.
//
// Page options: ?seed=N seeds the game, ?hold=F stops its frames after frame F
// (for scripted runs). <body data-first-frame-ms> and data-assets-ms tell when
// the first frame was drawn and when every asset was in, in ms since the page
// was asked for.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const args = [];
  for (const [param, option] of [['seed', '--seed'], ['hold', '--hold-at']]) {
    const value = params.get(param);
    if (value !== null && /^\d+$/.test(value)) args.push(option, value);
  }

  const bar = document.getElementById('progress');
  const status = document.getElementById('status');
  const expected = {}, received = {};
  function showProgress() {
    let total = 0, got = 0;
    for (const url in expected) {
      total += expected[url];
      got += received[url] || 0;
    }
    bar.firstElementChild.style.width = (total ? (100 * got) / total : 0) + '%';
  }
  function fail(why) {
    status.textContent = 'The game could not start: ' + why;
    bar.hidden = true;
  }

  async function download(url) {
    const response = await fetch(url);
    if (!response.ok) throw new Error(url + ': ' + response.status);
    expected[url] = Number(response.headers.get('Content-Length')) || 0;
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      received[url] = got;
      showProgress();
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  }

  // A pack: a 4-byte little-endian length, a JSON index [[name, size], ...],
  // then the files' bytes in the index's order.
  function unpack(bytes, dir) {
    const fs = Module.FS;
    const head = new DataView(bytes.buffer, bytes.byteOffset, 4).getUint32(0, true);
    const index = JSON.parse(new TextDecoder().decode(bytes.subarray(4, 4 + head)));
    let at = 4 + head;
    fs.mkdirTree(dir);
    for (const [name, size] of index) {
      fs.writeFile(dir + '/' + name, bytes.subarray(at, at + size));
      at += size;
    }
  }

  // The first frame needs only the code and the start pack; the rest is asked
  // for once it shows, so that it does not share the line with them.
  const wasm = download('marigold.wasm');
  const startPack = download('start.pack');
  for (const p of [wasm, startPack]) p.catch((e) => fail(e.message));

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onAbort: (what) => fail(String(what)),
    marigoldCannotStart: fail,
    preRun: [() => {
      Module.addRunDependency('start.pack');
      startPack.then((bytes) => {
        unpack(bytes, '/assets');
        Module.removeRunDependency('start.pack');
      });
    }],
    marigoldFirstFrame: () => {
      document.body.dataset.firstFrameMs = Math.round(performance.now());
      for (const url in expected) delete expected[url];
      showProgress();
      download('game.pack').then((bytes) => {
        unpack(bytes, '/assets');
        Module._marigold_assets_arrived();
        bar.hidden = true;
        document.body.dataset.assetsMs = Math.round(performance.now());
      }, (e) => fail(e.message));
    },
  };

  wasm.then((bytes) => {
    Module.wasmBinary = bytes;
    const script = document.createElement('script');
    script.src = 'marigold.js';
    script.onerror = () => fail('marigold.js did not load');
    document.body.appendChild(script);
  });
})();
