// The page's address carries the game's flags: curbside.html?verbose&seed=3
// starts the game as `curbside --verbose --seed 3`, and ?autoplay=3 as
// `curbside --autoplay --levels 3`.
Module['arguments'] = Module['arguments'] || [];
new URLSearchParams(window.location.search).forEach(function (value, key) {
  Module['arguments'].push('--' + key);
  if (key === 'autoplay' && value !== '') Module['arguments'].push('--levels');
  if (value !== '') Module['arguments'].push(value);
});
