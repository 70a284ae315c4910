// Serves a folder on 127.0.0.1 for the web build: node tools/web/serve.mjs DIR [PORT] [ARGS...]
// Prints the page's address (with ARGS as the game's options) and serves until stopped.
// Also imported by the browser tests, which start it on a free port.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import {fileURLToPath} from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.script': 'text/plain; charset=utf-8',
  '.png': 'image/png', '.json': 'application/json',
};

export function serve(root, port = 0) {
  const base = path.resolve(root);
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://127.0.0.1');
    let file = path.normalize(path.join(base, decodeURIComponent(url.pathname)));
    if (file !== base && !file.startsWith(base + path.sep)) {
      res.writeHead(403).end();
      return;
    }
    if (file === base || url.pathname.endsWith('/')) file = path.join(file, 'index.html');
    fs.readFile(file, (err, body) => {
      if (err) {
        res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
        return;
      }
      res.writeHead(200, {
        'Content-Type': types[path.extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache',
      });
      res.end(body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', () => resolve(server));
  });
}

export function pageAddress(server, args = []) {
  const query = args.length ? '?args=' + encodeURIComponent(args.join(' ')) : '';
  return `http://127.0.0.1:${server.address().port}/index.html${query}`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [root, portText, ...args] = process.argv.slice(2);
  let port = Number(portText || 8080);
  let server = null;
  for (let tries = 0; !server && tries < 20; ++tries, ++port) {
    try {
      server = await serve(root, port);
    } catch (e) {
      if (e.code !== 'EADDRINUSE') throw e;
    }
  }
  if (!server) throw new Error('no free port from ' + portText);
  console.log(`Acorn Hollow in a browser: ${pageAddress(server, args)}`);
  console.log('(serving ' + path.resolve(root) + ' on 127.0.0.1; Ctrl+C stops)');
}
