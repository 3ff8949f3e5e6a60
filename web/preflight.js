// Runs before the page's modules, as a classic script, which loads even
// from a file, where modules and WebAssembly cannot: it says in one line
// why the page cannot run.
(function () {
  var message = document.getElementById('message');
  var reason = null;
  if (location.protocol === 'file:') {
    reason = 'This page cannot load its programs from a file: open it through a web server: ./run web';
  } else if (typeof WebAssembly !== 'object') {
    reason = 'This browser has no WebAssembly, which the page needs to run the programs.';
  }
  if (reason !== null) {
    message.textContent = reason;
    message.hidden = false;
  }
})();
