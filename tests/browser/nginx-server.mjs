// Serves the built site with Debian's nginx, as a stock static server
// would: its own mime.types, gzip on, on 127.0.0.1 and a free port. The
// server runs in the foreground, as this process's child, from a folder of
// its own that holds its configuration, logs and temporary files.
import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';

export const NGINX = '/usr/sbin/nginx';
const START_LIMIT_MS = 10000;

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer();
    probe.once('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

function configuration(folder, root, port) {
  return `daemon off;
master_process off;
worker_processes 1;
pid ${folder}/nginx.pid;
error_log ${folder}/error.log;
events { worker_connections 64; }
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log off;
  client_body_temp_path ${folder}/body;
  proxy_temp_path ${folder}/proxy;
  fastcgi_temp_path ${folder}/fastcgi;
  uwsgi_temp_path ${folder}/uwsgi;
  scgi_temp_path ${folder}/scgi;
  gzip on;
  gzip_types text/css application/javascript application/wasm image/svg+xml;
  server {
    listen 127.0.0.1:${port};
    root ${root};
  }
}
`;
}

// Resolves once the server answers; rejects with its error log if it ends
// first or does not answer in time.
async function answering(origin, child, folder) {
  const deadline = Date.now() + START_LIMIT_MS;
  while (Date.now() < deadline) {
    if (child.exitCode !== null || child.signalCode !== null) break;
    try {
      await fetch(`${origin}/`);
      return;
    } catch {
      await new Promise((done) => setTimeout(done, 50));
    }
  }
  let log = '';
  try {
    log = readFileSync(join(folder, 'error.log'), 'utf8');
  } catch { /* no log: said below */ }
  child.kill();
  throw new Error(`nginx did not start serving ${origin}: ${log.trim() || 'no error log'}`);
}

export async function serveSiteWithNginx(root) {
  const folder = mkdtempSync(join(tmpdir(), 'layouts-nginx-'));
  const port = await freePort();
  const config = join(folder, 'nginx.conf');
  // nginx takes a relative root from its own prefix, not from here.
  writeFileSync(config, configuration(folder, resolve(root), port));
  // -e: the error log from the start, before the configuration is read.
  const child = spawn(NGINX, ['-p', folder, '-e', join(folder, 'error.log'), '-c', config],
                      { stdio: 'ignore' });
  const origin = `http://127.0.0.1:${port}`;
  await answering(origin, child, folder);
  return {
    origin,
    close: () => new Promise((resolve) => {
      const done = () => {
        rmSync(folder, { recursive: true, force: true });
        resolve();
      };
      if (child.exitCode !== null || child.signalCode !== null) done();
      else {
        child.once('exit', done);
        child.kill('SIGQUIT');
      }
    }),
  };
}
