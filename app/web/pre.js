// The page's address carries the game's flags: curbside.html?verbose&seed=3
// starts the game as `curbside --verbose --seed 3`, and ?autoplay=3 as
// `curbside --autoplay --levels 3`.
Module['arguments'] = Module['arguments'] || [];
new URLSearchParams(window.location.search).forEach(function (value, key) {
  Module['arguments'].push('--' + key);
  if (key === 'autoplay' && value !== '') Module['arguments'].push('--levels');
  if (value !== '') Module['arguments'].push(value);
});
// One tab of the game at a time on one store: a second tab would write over the first one's
// progress. The tab that holds the lock keeps it while its page lives; another one says so on
// its page and never starts (its run waits on a dependency that is never met).
if (typeof navigator !== 'undefined' && navigator.locks) {
  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    addRunDependency('curbside-one-tab');
    navigator.locks.request('curbside-store', { ifAvailable: true }, function (lock) {
      if (!lock) {
        var line = 'curbside: the game is already running with the data directory /curbside';
        console.error(line);
        if (Module['setStatus']) Module['setStatus'](line.replace('curbside: t', 'T') + ' (in another tab).');
        Module['setStatus'] = function () {};
        return undefined;
      }
      removeRunDependency('curbside-one-tab');
      return new Promise(function () {});
    });
  });
}

// A phone's screen may have 3 or 4 pixels to a CSS pixel; drawing them all costs more than the
// eye gains. SDL sizes the canvas by the device pixel ratio, so that ratio is capped at 2.
(function () {
  var real = Object.getOwnPropertyDescriptor(Window.prototype, 'devicePixelRatio') ||
             Object.getOwnPropertyDescriptor(window, 'devicePixelRatio');
  if (!real || !real.get) return;
  Object.defineProperty(window, 'devicePixelRatio', {
    configurable: true,
    get: function () { return Math.min(real.get.call(window), 2); }
  });
})();
