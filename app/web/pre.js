// The page's address carries the game's flags: curbside.html?verbose&seed=3
// starts the game as `curbside --verbose --seed 3`, and ?autoplay=3 as
// `curbside --autoplay --levels 3`.
Module['arguments'] = Module['arguments'] || [];
new URLSearchParams(window.location.search).forEach(function (value, key) {
  Module['arguments'].push('--' + key);
  if (key === 'autoplay' && value !== '') Module['arguments'].push('--levels');
  if (value !== '') Module['arguments'].push(value);
});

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
