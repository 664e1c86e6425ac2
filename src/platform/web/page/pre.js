// The page's half of the game, run inside the module before main(): the
// command line from the browser, the data folder in the browser's storage,
// one running copy per browser, sound started by the first touch, the
// history back gesture as the back key, and the hooks of the loading bar.
// index.html defines window.bpPage (what the page shows).
(function () {
  'use strict';
  var page = window.bpPage || {};
  var DATA = '/data';

  // The device's language and country come from the browser (SDL reads
  // navigator.languages); ?language=ru&country=DE overrides them as
  // --language and --country do. Only plain codes pass.
  var code = /^[A-Za-z]{2,3}([_-][A-Za-z0-9]{2,4})?$/;
  var query = new URLSearchParams(window.location.search);
  var args = ['--data-dir', DATA, '--assets', '/assets'];
  var given = {};
  ['language', 'country'].forEach(function (name) {
    var value = query.get(name);
    if (value === null)
      return;
    if (code.test(value)) {
      args.push('--' + name, value);
      given[name] = true;
    } else {
      console.log('[I] Page: ignoring ?' + name + '=' + value.slice(0, 40) + ' (not a code)');
    }
  });
  // A desktop has no country of its own to show the terms screens by, so
  // the game takes one only from --country. A phone's browser names it in
  // its languages ("de-DE"): the first one that has a region is the
  // country, as a phone's locale would be (unless ?language=pt_BR names
  // one, which the game takes as --language does).
  var languageRegion = given.language && /[_-][A-Za-z]{2}$/.test(query.get('language'));
  if (!given.country && !languageRegion) {
    var languages = navigator.languages || [navigator.language || ''];
    for (var i = 0; i < languages.length; i++) {
      var region = /^[A-Za-z]{2,3}(?:-[A-Za-z]{4})?-([A-Za-z]{2})(?:[-;]|$)/.exec(languages[i] || '');
      if (region) {
        args.push('--country', region[1].toUpperCase());
        break;
      }
    }
  }
  Module.arguments = args;

  // The game's log: errors as console errors, the rest as plain lines.
  Module.print = function (line) { console.log(line); };
  Module.printErr = function (line) {
    if (line.indexOf('[E]') === 0)
      console.error(line);
    else
      console.log(line);
  };
  Module.onAbort = function (what) {
    console.error('[E] Page: the game stopped: ' + what);
    if (page.showProblem)
      page.showProblem();
  };
  Module.setStatus = function (text) {
    // "Downloading data... (loaded/total)" from the asset packager.
    var m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
    if (m && page.progress)
      page.progress(parseFloat(m[1]) / Math.max(parseFloat(m[2]), 1));
  };

  // The data folder lives in IndexedDB. The copy in memory is written back
  // after each commit of the preferences, when the page is hidden and when
  // it goes away; calls during a write fold into one more write after it.
  var storage = {
    ready: false,
    busy: false,
    again: false,
    waiters: [],
    writes: 0,
    failures: 0,
    flush: function () {
      if (!storage.ready)
        return;
      if (storage.busy) {
        storage.again = true;
        return;
      }
      storage.busy = true;
      FS.syncfs(false, function (err) {
        storage.busy = false;
        if (err) {
          storage.failures++;
          console.error('[E] Storage: cannot write the saved game to the browser\'s storage: ' + err);
        } else {
          storage.writes++;
        }
        if (storage.again) {
          storage.again = false;
          storage.flush();
          return;
        }
        var waiting = storage.waiters;
        storage.waiters = [];
        waiting.forEach(function (resolve) { resolve(); });
      });
    },
    // Resolves once every write asked for so far has reached the storage.
    idle: function () {
      if (!storage.busy)
        return Promise.resolve();
      return new Promise(function (resolve) { storage.waiters.push(resolve); });
    }
  };
  Module.bpStorage = storage;
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden')
      storage.flush();
  });
  window.addEventListener('pagehide', storage.flush);

  // One copy of the game per browser: a second tab would play the same
  // saved game beside the first and overwrite it. The Web Locks API holds
  // a lock for the life of the tab; where it is missing (pages not served
  // securely) the tabs ask each other over a BroadcastChannel.
  function holdTheGame(granted, refused) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('blockpuzzle-game', { ifAvailable: true }, function (lock) {
        if (!lock) {
          refused();
          return undefined;
        }
        granted();
        return new Promise(function () {});
      });
      return;
    }
    if (typeof BroadcastChannel !== 'function') {
      granted();
      return;
    }
    var channel = new BroadcastChannel('blockpuzzle-game');
    var answered = false;
    channel.onmessage = function (e) {
      if (e.data === 'here')
        answered = true;
    };
    channel.postMessage('anyone');
    setTimeout(function () {
      if (answered) {
        channel.close();
        refused();
        return;
      }
      channel.onmessage = function (e) {
        if (e.data === 'anyone')
          channel.postMessage('here');
      };
      granted();
    }, 300);
  }

  // The CJK faces are not packed: a page whose language is Korean,
  // Japanese or Chinese fetches its face beside the package, before the
  // game starts; any other gets one only when the player picks such a
  // language (the game asks for it then).
  function pageFace() {
    var tried = (given.language ? [query.get('language')] : []).concat(navigator.languages || [navigator.language || '']);
    var first = String(tried[0] || '').toLowerCase().replace('_', '-');
    if (/^ko(-|$)/.test(first))
      return 'KR';
    if (/^ja(-|$)/.test(first))
      return 'JP';
    if (/^zh-(hant|tw|hk|mo)(-|$)/.test(first))
      return 'TC';
    if (/^zh(-|$)/.test(first))
      return 'SC';
    return '';
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    var region = pageFace();
    if (!region || typeof fetch !== 'function')
      return;
    addRunDependency('bp-face');
    var names = ['Regular', 'Bold'].map(function (weight) { return 'NotoSansCJK-' + region + '-' + weight + '.otf'; });
    Promise.all(names.map(function (name) {
      return fetch('fonts/' + name).then(function (response) {
        if (!response.ok)
          throw new Error(name + ': ' + response.status);
        return response.arrayBuffer();
      });
    })).then(function (faces) {
      FS.mkdirTree('/assets/Fonts');
      faces.forEach(function (bytes, i) { FS.writeFile('/assets/Fonts/' + names[i], new Uint8Array(bytes)); });
    }).catch(function (err) {
      console.log('[I] Page: the ' + region + ' face comes later: ' + err);
    }).then(function () {
      removeRunDependency('bp-face');
    });
  });
  Module.preRun.push(function () {
    addRunDependency('bp-data-folder');
    holdTheGame(function () {
      Module.bpHoldsGame = true;
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      FS.syncfs(true, function (err) {
        if (err)
          console.error('[E] Storage: cannot read the saved game from the browser\'s storage: ' + err);
        storage.ready = true;
        removeRunDependency('bp-data-folder');
      });
    }, function () {
      console.log('[I] Page: the game is already open in another tab');
      if (page.showAlreadyOpen)
        page.showAlreadyOpen();
    });
  });

  Module.bpGameEnded = function (status) {
    storage.flush();
    if (page.showEnded)
      page.showEnded(status);
  };

  // Browsers start sound only after a touch, a click or a key; SDL's
  // WebAudio context waits suspended until then. SDL's own resume listens
  // to touchstart, which a phone's browser does not count as a gesture, and
  // only once: the end of the touch (or a key) tries until sound runs.
  function startSound() {
    var sdl = Module.SDL2;
    var context = sdl && sdl.audioContext;
    if (context && context.state === 'suspended')
      context.resume();
    if (context && context.state !== 'suspended') {
      gestures.forEach(function (type) {
        window.removeEventListener(type, startSound, true);
      });
    }
  }
  var gestures = ['pointerdown', 'pointerup', 'touchend', 'keydown'];
  gestures.forEach(function (type) {
    window.addEventListener(type, startSound, true);
  });

  // The history back gesture (and the browser's back button) is the phone's
  // back key: the page keeps one entry of its own above the first, gives
  // the gesture to the game and puts the entry back.
  // Everything the boot and intro screens do not draw comes in a second
  // package, fetched once the game runs, behind the intro (which waits for
  // it: Module.bpRest.ready). Its loader adds files to the running game
  // and holds a run dependency until the last one is in place.
  Module.bpRest = { ready: false, started: false };
  Module.monitorRunDependencies = function (left) {
    if (Module.bpRest.started && left === 0 && !Module.bpRest.ready) {
      Module.bpRest.ready = true;
      console.log('[I] Page: the rest of the assets arrived at ' + Math.round(performance.now()) + ' ms');
    }
  };
  function fetchTheRest() {
    Module.bpRest.started = true;
    var script = document.createElement('script');
    script.src = 'blockpuzzle-rest.js';
    script.onerror = function () {
      console.error('[E] Page: cannot load the rest of the game\'s assets');
      if (page.showProblem)
        page.showProblem();
    };
    document.body.appendChild(script);
  }

  Module.postRun = Module.postRun || [];
  Module.postRun.push(fetchTheRest);
  Module.postRun.push(function () {
    history.pushState({ blockpuzzle: true }, '');
    window.addEventListener('popstate', function () {
      history.pushState({ blockpuzzle: true }, '');
      if (Module._bp_back_gesture)
        Module._bp_back_gesture();
    });
    if (page.started)
      page.started();
  });
})();
