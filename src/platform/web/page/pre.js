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
  // ?autoplay=1: the bot plays from a first launch, as --autoplay does, for
  // demonstrations and tests.
  if (query.get('autoplay') === '1')
    args.push('--autoplay');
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
  //
  // Browsers let a page down in many ways: no IndexedDB at all, one that
  // throws when touched (some privacy modes), requests that fail, a quota
  // used up (a write aborted, whose completion never comes), a transaction
  // that never ends. The game then plays from memory and says why (the
  // problem below, which the game reads every frame); every save point
  // tries again, and the first write that succeeds stores everything since
  // (the file system compares every file's time with its stored copy). No
  // write can hold up the next for good: each has a time limit.
  var NONE = 0, REFUSED = 1, FULL = 2;
  var WRITE_LIMIT_MS = 8000, READ_LIMIT_MS = 8000;
  var storage = {
    ready: false,
    busy: false,
    again: false,
    waiters: [],
    writes: 0,
    failures: 0,
    problem: NONE,
    inMemory: false,
    attempt: 0,
    flush: function () {
      if (!storage.ready || storage.inMemory)
        return;
      if (storage.busy) {
        storage.again = true;
        return;
      }
      storage.busy = true;
      var attempt = ++storage.attempt;
      var end = once(WRITE_LIMIT_MS, 'finish a write', function (err) {
        storage.busy = false;
        if (err) {
          failed(err);
        } else {
          storage.writes++;
          storage.report(NONE);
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
      storage.onAbort = function (err) {
        if (attempt === storage.attempt)
          end(err);
      };
      function write() {
        FS.syncfs(false, function (err) {
          if (end.done && !err && attempt === storage.attempt) {
            // A write given up on finished after all: what it stored may be
            // older than what came since, so the next write checks again.
            storage.flush();
          }
          end(err);
        });
      }
      try {
        if (storage.unread)
          writeUnlessSomethingUnread(write, end);
        else
          write();
      } catch (e) {
        end(e);
      }
    },
    // Resolves once every write asked for so far has reached the storage
    // (or failed).
    idle: function () {
      if (!storage.busy)
        return Promise.resolve();
      return new Promise(function (resolve) { storage.waiters.push(resolve); });
    },
    classify: function (err) {
      var name = err && (err.name || (err.target && err.target.error && err.target.error.name));
      var text = String(err && (err.message || err));
      return name === 'QuotaExceededError' || /quota/i.test(text) ? FULL : REFUSED;
    },
    // One console error for each new kind of trouble, not one per attempt.
    report: function (problem, err) {
      if (problem === storage.problem)
        return;
      var was = storage.problem;
      storage.problem = problem;
      if (problem === FULL)
        console.error('[E] Storage: the browser\'s storage is full (' + describe(err) + '); the game plays from memory and saves at the next save point that can');
      else if (problem === REFUSED)
        console.error('[E] Storage: the browser does not keep the page\'s data (' + describe(err) + '); the game plays from memory and saves at the next save point that can');
      else if (was !== NONE)
        console.log('[I] Storage: saving to the browser\'s storage works again after ' + storage.failures + ' failed attempts; everything since is saved');
    }
  };
  Module.bpStorage = storage;

  // The end of a step of the browser's storage, called at most once: by the
  // step's own answer or, when none comes, by its time limit with an error.
  // end.done says whether it has been.
  function once(limitMs, what, onEnd) {
    var timer = setTimeout(function () {
      end(new Error('the browser\'s storage did not ' + what + ' within ' + limitMs / 1000 + ' s'));
    }, limitMs);
    function end(err) {
      if (end.done)
        return;
      end.done = true;
      clearTimeout(timer);
      onEnd(err);
    }
    end.done = false;
    return end;
  }

  function failed(err) {
    storage.failures++;
    storage.report(storage.classify(err), err);
    // A connection that failed may be dead; the next try opens anew.
    forgetConnections();
  }

  function describe(err) {
    if (!err)
      return 'no reason given';
    var name = err.name || (err.target && err.target.error && err.target.error.name) || '';
    var text = err.message || (err.target && err.target.error && err.target.error.message) || String(err);
    return (name && text.indexOf(name) < 0 ? name + ': ' : '') + text;
  }

  // The file system's IndexedDB code waits for a transaction's success or
  // error; an aborted one (a quota used up) ends with neither. Every
  // connection it opens gets a watch on its read-write transactions, so an
  // abort fails the write at once, with its reason.
  function watchConnections() {
    var getDB = IDBFS.getDB;
    IDBFS.getDB = function (name, callback) {
      getDB.call(IDBFS, name, function (err, db) {
        if (db && !db.bpWatched) {
          db.bpWatched = true;
          var open = db.transaction;
          db.transaction = function (names, mode) {
            var tx = open.apply(db, arguments);
            if (mode === 'readwrite') {
              tx.addEventListener('abort', function () {
                if (storage.onAbort)
                  storage.onAbort(tx.error || new Error('the write was aborted'));
              });
            }
            return tx;
          };
          // A connection the browser closes (storage cleared, a newer
          // version opened) is never used again.
          db.addEventListener('close', function () {
            if (IDBFS.dbs[name] === db)
              delete IDBFS.dbs[name];
          });
        }
        callback(err, db);
      });
    };
  }

  function forgetConnections() {
    if (typeof IDBFS === 'undefined')
      return;
    Object.keys(IDBFS.dbs).forEach(function (name) {
      try {
        IDBFS.dbs[name].close();
      } catch (e) {
        // Already closed.
      }
      delete IDBFS.dbs[name];
    });
  }

  // A write makes the browser's copy the same as the folder in memory,
  // removing what the memory does not hold. After a read that failed, the
  // browser's copy may hold a saved game this visit never saw (a read that
  // timed out): the first write that can reach it looks first, and leaves
  // a copy that holds anything untouched rather than put this visit's
  // fresh start over it. An empty one (storage that was never usable)
  // takes everything since the start.
  function writeUnlessSomethingUnread(write, end) {
    var mount = FS.lookupPath(DATA).node.mount;
    IDBFS.getRemoteSet(mount, function (err, remote) {
      if (err) {
        end(err);
      } else if (Object.keys(remote.entries).length > 0) {
        if (!storage.unreadTold)
          console.log('[I] Storage: the browser\'s storage holds a saved game this visit could not read; it is left as it is, and this visit plays from memory');
        storage.unreadTold = true;
        end(new Error('the browser\'s storage holds a saved game this visit could not read'));
      } else {
        storage.unread = false;
        write();
      }
    });
  }

  // IndexedDB as the page can reach it, or null: absent, or throwing when
  // touched.
  function reachIndexedDB() {
    try {
      var idb = window.indexedDB;
      if (!idb || typeof idb.open !== 'function')
        return null;
      return idb;
    } catch (e) {
      return null;
    }
  }

  // The data folder from the browser's storage, then the game. A read that
  // fails or never ends leaves the folder in memory.
  function openDataFolder(done) {
    FS.mkdir(DATA);
    if (!reachIndexedDB()) {
      storage.inMemory = true;
      storage.report(REFUSED, new Error('this browser has no IndexedDB'));
      done();
      return;
    }
    FS.mount(IDBFS, {}, DATA);
    watchConnections();
    var end = once(READ_LIMIT_MS, 'answer a read', function (err) {
      if (err) {
        failed(err);
        storage.unread = true;
      }
      done();
    });
    // A read that ends after its time limit must not write files under the
    // running game: the folder's files are the game's from then on.
    var store = IDBFS.storeLocalEntry;
    IDBFS.storeLocalEntry = function (path, entry, callback) {
      if (end.done)
        return callback(new Error('the read was given up'));
      return store.apply(IDBFS, arguments);
    };
    try {
      FS.syncfs(true, function (err) { end(err); });
    } catch (e) {
      end(e);
    }
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden')
      storage.flush();
  });
  window.addEventListener('pagehide', storage.flush);

  // The browser may clear a site's storage when space runs short or after
  // days without a visit, unless asked to keep it. It is asked once the
  // player has a record worth keeping (the game calls this after a first
  // game) and when the page is installed; the answer goes to the log,
  // never to the player.
  storage.keep = function (why) {
    if (storage.keepAsked)
      return;
    storage.keepAsked = true;
    var manager = navigator.storage;
    if (!manager || !manager.persist) {
      console.log('[I] Storage: this browser cannot be asked to keep the page\'s data');
      return;
    }
    (manager.persisted ? manager.persisted() : Promise.resolve(false)).then(function (already) {
      return already || manager.persist();
    }).then(function (kept) {
      console.log('[I] Storage: asked to keep the data (' + why + '): the browser ' + (kept ? 'keeps it' : 'may still clear it'));
      return manager.estimate ? manager.estimate() : null;
    }).then(function (estimate) {
      if (estimate)
        console.log('[I] Storage: ' + Math.round((estimate.usage || 0) / 1024) + ' KiB used of ' + Math.round((estimate.quota || 0) / 1048576) + ' MiB the browser allows');
    }).catch(function (err) {
      console.log('[I] Storage: the browser did not answer whether it keeps the data (' + describe(err) + ')');
    });
  };
  window.addEventListener('appinstalled', function () { storage.keep('the page was installed'); });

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

  // The page's version (the name of its offline copy), for the log.
  var version = document.querySelector('meta[name="bp-version"]');
  console.log('[I] Page: version ' + (version ? version.content : 'unknown'));

  // A new version that installed itself while an older one played waits
  // for the next launch: this one. It takes over before the game starts,
  // and the page loads again from its files. A take-over that does not
  // come quickly is left for the launch after; the game starts on the
  // files it has.
  function takeOverIfWaiting(go) {
    var workers = navigator.serviceWorker;
    if (!workers || !workers.getRegistration || !workers.controller) {
      go();
      return;
    }
    var started = false;
    function start() {
      if (!started) {
        started = true;
        go();
      }
    }
    var limit = setTimeout(start, 4000);
    workers.getRegistration().then(function (registration) {
      var waiting = registration && registration.waiting;
      if (!waiting) {
        clearTimeout(limit);
        start();
        return;
      }
      console.log('[I] Page: a new version is ready; it takes over before the game starts');
      workers.addEventListener('controllerchange', function () {
        if (!started)
          window.location.reload();
      });
      waiting.postMessage('take-over');
    }).catch(function () {
      clearTimeout(limit);
      start();
    });
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    addRunDependency('bp-update');
    takeOverIfWaiting(function () { removeRunDependency('bp-update'); });
  });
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
      openDataFolder(function () {
        storage.ready = true;
        removeRunDependency('bp-data-folder');
      });
    }, function () {
      console.log('[I] Page: the game is already open in another tab');
      if (page.showAlreadyOpen)
        page.showAlreadyOpen();
    });
  });

  // A result shared through the phone's share sheet: the picture (PNG
  // bytes) and a line of text; where the browser cannot share files, the
  // text alone; where it has no share sheet, the text onto the clipboard.
  // The sheet needs the press that asked for it, which is still fresh: the
  // game handles a press in the frame it came. Answers 1 (the picture is
  // offered), 2 (the text alone), 3 (the text copied) or 0 (nothing).
  Module.bpShare = function (bytes, text, name) {
    var report = function (e) { console.log('[I] Share: ' + e); };
    try {
      if (navigator.share) {
        var file = new File([bytes], name + '.png', { type: 'image/png' });
        if (navigator.canShare && navigator.canShare({ files: [file] })) {
          navigator.share({ files: [file], text: text }).catch(report);
          return 1;
        }
        navigator.share({ text: text }).catch(report);
        return 2;
      }
      if (navigator.clipboard && navigator.clipboard.writeText) {
        navigator.clipboard.writeText(text).catch(report);
        return 3;
      }
    } catch (e) {
      report(e);
    }
    return 0;
  };

  Module.bpGameEnded = function (status) {
    storage.flush();
    if (page.showEnded)
      page.showEnded(status);
  };

  // Browsers start sound only after a touch, a click or a key, so the game
  // opens its sound at the first frame after one (bpPlayerActed tells it,
  // where the browser does not keep navigator.userActivation). The WebAudio
  // context is made here, inside the gesture, where every browser lets it
  // run (Safari only there); SDL takes the one it finds. SDL's own resume
  // listens to touchstart, which a phone's browser does not count as a
  // gesture, and only once: the end of the touch (or a key) tries until
  // sound runs.
  function startSound() {
    // A finger put down is not yet a gesture (its lifting is); a browser
    // that does not say so gets its sound tried at the first event.
    var allowed = !navigator.userActivation || navigator.userActivation.isActive;
    if (!allowed)
      return;
    Module.bpPlayerActed = true;
    var sdl = Module.SDL2 = Module.SDL2 || {};
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!sdl.audioContext && Context) {
      try {
        sdl.audioContext = new Context();
      } catch (e) {
        console.log('[I] Audio: no WebAudio context (' + e + ')');
      }
    }
    var context = sdl.audioContext;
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
  });
  // The game's start runs over the first turns of its loop, after main has
  // returned: the loading bar stays until the start has ended, and the
  // viewport's insets and orientation go to a game that has its window.
  Module.bpGameStarted = function () {
    if (page.started)
      page.started();
    watchTheViewport();
  };

  // The notch, the rounded corners and the home indicator: the browser
  // names them in env(safe-area-inset-*) (the page is viewport-fit=cover),
  // read here through a probe's padding. ?insets=T,R,B,L (CSS pixels, in
  // the order CSS writes them) stands in for a phone's in tests.
  var probe = null;
  function insets() {
    var asked = /^(\d{1,3}(?:\.\d+)?),(\d{1,3}(?:\.\d+)?),(\d{1,3}(?:\.\d+)?),(\d{1,3}(?:\.\d+)?)$/.exec(query.get('insets') || '');
    if (asked)
      return { top: +asked[1], right: +asked[2], bottom: +asked[3], left: +asked[4] };
    if (!probe) {
      probe = document.createElement('div');
      probe.style.cssText = 'position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;' +
        'padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) env(safe-area-inset-left,0px)';
      document.body.appendChild(probe);
    }
    var style = getComputedStyle(probe);
    return { top: parseFloat(style.paddingTop) || 0, right: parseFloat(style.paddingRight) || 0,
      bottom: parseFloat(style.paddingBottom) || 0, left: parseFloat(style.paddingLeft) || 0 };
  }
  // A phone on its side (landscape and lower than 500 CSS px) shows the
  // page's notice and pauses the game; upright again, play resumes. Wider
  // landscape windows keep the column scaled to their height.
  var sideways = window.matchMedia('(orientation: landscape) and (max-height: 500px)');
  var wasSideways = false;
  function viewportChanged() {
    var i = insets();
    if (Module._bp_safe_area)
      Module._bp_safe_area(i.top, i.bottom, i.left, i.right);
    if (sideways.matches !== wasSideways) {
      wasSideways = sideways.matches;
      if (page.showSideways)
        page.showSideways(wasSideways);
      if (Module._bp_sideways)
        Module._bp_sideways(wasSideways ? 1 : 0);
    }
  }
  function watchTheViewport() {
    window.addEventListener('resize', viewportChanged);
    window.addEventListener('orientationchange', viewportChanged);
    if (sideways.addEventListener)
      sideways.addEventListener('change', viewportChanged);
    viewportChanged();
  }
})();
