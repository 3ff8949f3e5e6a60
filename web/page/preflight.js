// Runs before the page's modules, as a classic script, which loads even
// from a file, where modules and WebAssembly cannot, and even when the
// modules do not load: it decides whether the page can run here, and if
// not says in one line why, and marks the page (data-runs="no") for the
// modules, which then start nothing. The page made into one file carries
// its modules inside it (as data blocks), so it runs from a file too.
// Where it speaks, the page's catalogs never load (the modules that would
// load them do not run): so it keeps its own words, a copy of the
// catalogs' "preflight" messages, and picks the language as the page does,
// from the address's lang= or else the browser's languages.
(function () {
  var WORDS = {
    "en": {
      fromFile: "This page cannot load its programs from a file: open it through a web server (./run web), or open rowcol-layouts.html, the page made into one file.",
      noWebAssembly: "This browser has no WebAssembly, which the page needs to run the programs.",
      codeNotLoaded: "The page's own code did not load from its server, so the programs cannot run.",
    },
    "es": {
      fromFile: "Esta página no puede cargar sus programas desde un archivo: ábrela a través de un servidor web (./run web), o abre rowcol-layouts.html, la página en un solo archivo.",
      noWebAssembly: "Este navegador no tiene WebAssembly, que la página necesita para ejecutar los programas.",
      codeNotLoaded: "El código de la página no se cargó desde su servidor, así que los programas no pueden ejecutarse.",
    },
    "pt-BR": {
      fromFile: "Esta página não consegue carregar os programas de um arquivo: abra-a por um servidor web (./run web) ou abra rowcol-layouts.html, a página em um só arquivo.",
      noWebAssembly: "Este navegador não tem WebAssembly, que a página precisa para executar os programas.",
      codeNotLoaded: "O código da página não carregou do servidor, então os programas não podem ser executados.",
    },
    "zh-Hans": {
      fromFile: "此页面无法从文件加载它的程序：请通过 Web 服务器打开它（./run web），或打开 rowcol-layouts.html，即合成为一个文件的页面。",
      noWebAssembly: "此浏览器没有 WebAssembly，而页面需要它来运行程序。",
      codeNotLoaded: "页面自身的代码没有从服务器加载，因此程序无法运行。",
    },
    "ja": {
      fromFile: "このページはファイルからプログラムを読み込めません。Web サーバー経由で開くか（./run web）、1 つのファイルにまとめたページ rowcol-layouts.html を開いてください。",
      noWebAssembly: "このブラウザーには、プログラムの実行に必要な WebAssembly がありません。",
      codeNotLoaded: "ページのコードがサーバーから読み込まれなかったため、プログラムを実行できません。",
    },
    "ko": {
      fromFile: "이 페이지는 파일에서 프로그램을 불러올 수 없습니다. 웹 서버를 통해 여십시오(./run web). 또는 한 파일로 만든 페이지인 rowcol-layouts.html을 여십시오.",
      noWebAssembly: "이 브라우저에는 페이지가 프로그램을 실행하는 데 필요한 WebAssembly가 없습니다.",
      codeNotLoaded: "페이지의 코드를 서버에서 불러오지 못해 프로그램을 실행할 수 없습니다.",
    },
    "ar": {
      fromFile: "لا تستطيع هذه الصفحة تحميل برامجها من ملف: افتحها عبر خادم ويب (./run web)، أو افتح rowcol-layouts.html، الصفحة في ملف واحد.",
      noWebAssembly: "لا يدعم هذا المتصفح WebAssembly، الذي تحتاجه الصفحة لتشغيل البرامج.",
      codeNotLoaded: "لم تُحمَّل شيفرة الصفحة من خادمها، لذا لا يمكن تشغيل البرامج.",
    },
  };

  // The served tag for a language tag, or null: its exact tag, else one
  // for its language (Chinese in traditional characters has none).
  function served(tag) {
    var tags = Object.keys(WORDS);
    var lower = String(tag).toLowerCase();
    for (var i = 0; i < tags.length; i++) if (tags[i].toLowerCase() === lower) return tags[i];
    if (/^zh-(?:hant|tw|hk|mo)\b/.test(lower)) return null;
    for (var j = 0; j < tags.length; j++) if (tags[j].split('-')[0].toLowerCase() === lower.split('-')[0]) return tags[j];
    return null;
  }
  function words() {
    var chosen = /(?:^#|&)lang=([^&]*)/.exec(location.hash);
    var wanted = (chosen ? [decodeURIComponent(chosen[1])] : []).concat(navigator.languages || []);
    for (var i = 0; i < wanted.length; i++) {
      var tag = served(wanted[i]);
      if (tag) return { tag: tag, words: WORDS[tag] };
    }
    return { tag: 'en', words: WORDS.en };
  }
  // Said at once: the page, hidden until it is in the reader's language,
  // is shown, as its words here are.
  function say(key) {
    var found = words();
    document.documentElement.removeAttribute('data-translating');
    message.lang = found.tag;
    message.dir = found.tag === 'ar' ? 'rtl' : 'ltr';
    message.textContent = found.words[key];
    message.hidden = false;
  }

  var message = document.getElementById('message');
  var reason = null;
  var embedded = document.querySelector('script[type="application/wasm;hex"]') !== null;
  if (location.protocol === 'file:' && !embedded) {
    reason = 'fromFile';
  } else if (typeof WebAssembly !== 'object') {
    reason = 'noWebAssembly';
  }
  if (reason !== null) {
    document.documentElement.dataset.runs = 'no';
    say(reason);
    return;
  }
  // The page's modules run before the load event, unless one of them could
  // not be fetched or was refused (a server that sends it with a type other
  // than JavaScript, say): then nothing else would tell the reader.
  window.addEventListener('load', function () {
    if (document.documentElement.dataset.page === undefined) say('codeNotLoaded');
  });
})();
