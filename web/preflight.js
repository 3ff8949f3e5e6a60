// Runs before the page's modules, as a classic script, which loads even
// where modules cannot: it says in one line why the page cannot run.
(function () {
  var message = document.getElementById('message');
  if (location.protocol === 'file:') {
    message.textContent = 'This page cannot load its programs from a file: open it through a web server: ./run web';
  } else if (typeof WebAssembly !== 'object') {
    message.textContent = 'This browser has no WebAssembly, which the page needs to run the programs.';
  } else {
    message.hidden = true;
  }
})();
