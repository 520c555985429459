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
