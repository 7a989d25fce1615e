// What the browser test and the browser's measuring script share: the page served from a folder
// on a local port, and Debian's headless Chromium at a phone's size (390x844 points, 3 pixels a
// point, touch).
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync } from 'node:fs';
import { extname, join } from 'node:path';

const types = {
  '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.png': 'image/png', '.json': 'application/json', '.webmanifest': 'application/manifest+json',
};

// Serves `folder` (changeable, as a new build would be) until `close()`. `offline` cuts every
// connection as a lost network would; `served` counts the files sent.
export async function servePage(folder) {
  const site = { folder, offline: false, served: 0, extra: {} };
  const server = createServer((request, response) => {
    if (site.offline) {
      request.socket.destroy();
      return;
    }
    const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
    try {
      const body = site.extra[name] ?? readFileSync(join(site.folder, name.replace(/\.\./g, '')));
      // Nothing kept in the browser's HTTP cache: what is kept is the page's own doing.
      response.writeHead(200, { 'Content-Type': types[extname(name)] ?? 'application/octet-stream',
                                'Cache-Control': 'no-store' });
      response.end(body);
      site.served++;
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  site.url = `http://127.0.0.1:${server.address().port}/`;
  site.close = () => {
    server.closeAllConnections();
    server.close();
  };
  return site;
}

export async function launchPhone() {
  const browser = await chromium.launch({
    executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
    args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
           '--no-first-run'],
  });
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  return { browser, context };
}
