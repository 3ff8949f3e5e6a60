// Runs before the page's modules, as a classic script, which loads even
// from a file, where modules and WebAssembly cannot, and even when the
// modules do not load: it decides whether the page can run here, and if
// not says in one line why, and marks the page (data-runs="no") for the
// modules, which then start nothing. The page made into one file carries
// its modules inside it (as data blocks), so it runs from a file too.
(function () {
  var message = document.getElementById('message');
  var reason = null;
  var embedded = document.querySelector('script[type="application/wasm;base64"]') !== null;
  if (location.protocol === 'file:' && !embedded) {
    reason = 'This page cannot load its programs from a file: open it through a web server (./run web), ' +
      'or open rowcol-layouts.html, the page made into one file.';
  } else if (typeof WebAssembly !== 'object') {
    reason = 'This browser has no WebAssembly, which the page needs to run the programs.';
  }
  if (reason !== null) {
    document.documentElement.dataset.runs = 'no';
    message.textContent = reason;
    message.hidden = false;
    return;
  }
  // The page's modules run before the load event, unless one of them could
  // not be fetched or was refused (a server that sends it with a type other
  // than JavaScript, say): then nothing else would tell the reader.
  window.addEventListener('load', function () {
    if (document.documentElement.dataset.page === undefined) {
      message.textContent = message.dataset.codeNotLoaded;
      message.hidden = false;
    }
  });
})();
