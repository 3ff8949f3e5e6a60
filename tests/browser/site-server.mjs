// Serves the built site on 127.0.0.1, on a free port, from inside the test.
// A case may change the types it sends (`types`: extension to type, over
// the usual ones) and refuse paths (`refused`, a set the case may change
// while the server runs: each such path answers 404).
import { createServer } from 'node:http';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
};

export async function serveSite(root, { types = {}, refused = new Set() } = {}) {
  const known = { ...TYPES, ...types };
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://127.0.0.1').pathname;
    if (refused.has(path)) {
      response.writeHead(404).end();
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
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}
