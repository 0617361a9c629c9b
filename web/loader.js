// The page's side of the game: the loading bar, the records read from the browser's
// storage before the first frame, the sound, full screen and landscape on the first
// touch, and the service worker that keeps the game for playing offline.
'use strict';
(function () {
  var loading = document.getElementById('loading');
  var fill = loading.querySelector('.fill');
  var errorBox = loading.querySelector('.error');
  var started = false;

  function showError(text) {
    if (started) return;
    errorBox.textContent += (errorBox.textContent ? '\n' : '') + text;
  }

  window.Module = {
    canvas: document.getElementById('canvas'),
    // emscripten says "Downloading data... (got/total)" while the data comes
    setStatus: function (text) {
      var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) fill.style.width = Math.min(100, (100 * Number(m[1])) / Number(m[2])) + '%';
    },
    printErr: function (text) {
      console.warn(text);
      if (/^quilbery:/.test(text)) showError(text);
    },
    onAbort: function (what) { showError('the game stopped: ' + what); },
    onFirstFrame: function () {
      started = true;
      fill.style.width = '100%';
      loading.classList.add('done');
    },
    // the records folder, from the browser's storage, before the game starts
    preRun: [function () {
      FS.mkdir('/records');
      FS.mount(IDBFS, {}, '/records');
      Module.addRunDependency('records');
      FS.syncfs(true, function (err) {
        if (err) console.warn('the saved records could not be read from the browser\'s storage: ' + err);
        Module.removeRunDependency('records');
      });
    }],
  };

  // A page may start its sound, go full screen and lock the screen's turn only in
  // answer to a player's gesture, and a finger counts as one when it lifts (touchend,
  // pointerup), not when it comes down: the sound is resumed at each lift, click or
  // key while the browser still holds it, and the first asks for full screen and
  // landscape (either may be refused).
  var askedFullscreen = false;
  function fullscreenAndLandscape() {
    var root = document.documentElement;
    var ask = root.requestFullscreen || root.webkitRequestFullscreen;
    if (!ask || document.fullscreenElement) return;
    try {
      var asked = ask.call(root, { navigationUI: 'hide' });
      if (asked && asked.then) {
        asked.then(function () {
          if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
        }).catch(function () {});
      }
    } catch (e) { /* refused */ }
  }
  function gesture() {
    var audio = window.Module.SDL2 && window.Module.SDL2.audioContext;
    if (audio && audio.state === 'suspended') audio.resume().catch(function () {});
    if (!askedFullscreen) {
      askedFullscreen = true;
      fullscreenAndLandscape();
    }
  }
  ['pointerup', 'touchend', 'click', 'keydown'].forEach(function (type) {
    window.addEventListener(type, gesture, true);
  });

  // no pinch zoom, no double-tap zoom, no scrolling while playing
  ['gesturestart', 'dblclick'].forEach(function (type) {
    document.addEventListener(type, function (e) { e.preventDefault(); }, { passive: false });
  });
  document.addEventListener('touchmove', function (e) { e.preventDefault(); }, { passive: false });

  if ('serviceWorker' in navigator && window.isSecureContext) {
    window.addEventListener('load', function () {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('no offline play: the service worker was refused: ' + e);
      });
    });
  }
})();
