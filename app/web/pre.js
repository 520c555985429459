// The page's address carries the game's flags: curbside.html?verbose&seed=3
// starts the game as `curbside --verbose --seed 3`.
Module['arguments'] = Module['arguments'] || [];
new URLSearchParams(window.location.search).forEach(function (value, key) {
  Module['arguments'].push('--' + key);
  if (value !== '') Module['arguments'].push(value);
});
