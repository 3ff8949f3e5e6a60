// Serves the built site on 127.0.0.1, on a free port, from inside the test.
// A case may change the types it sends (`types`: extension to type, over
// the usual ones), refuse paths (`refused`, a set the case may change
// while the server runs: each such path answers 404) and answer paths with
// bodies of its own (`replaced`, a map the case may change likewise: path
// to text, or to a function whose promise gives the text when the case lets
// it go).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

export async function serveSite(root, { types = {}, refused = new Set(), replaced = new Map() } = {}) {
  const known = { ...TYPES, ...types };
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    if (refused.has(path)) {
      response.writeHead(404).end();
      return;
    }
    if (replaced.has(path)) {
      const body = replaced.get(path);
      const text = typeof body === 'function' ? await body() : body;
      response.writeHead(200, { 'content-type': known[extname(path)] ?? 'application/octet-stream' }).end(text);
      return;
    }
    const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
    if (!file.startsWith(root + sep)) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { 'content-type': known[extname(file)] ?? 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    origin: `http://127.0.0.1:${server.address().port}`,
    refused,
    replaced,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
