// The browser build in headless Chromium at a phone's size: the main scene comes up; ten touch
// taps on the first mine start the sound and give their product on screen and in the saves
// kept in the browser's storage, which a reload keeps; a drag and the wheel scroll the list;
// the page goes to the background and back; the menu exports the save as the desktop's JSON
// and imports one, all or nothing. Prints the page's weight and timings, leaves a screenshot.
//
//   node browser-test.mjs PAGE_FOLDER SCREENSHOT.png
import { chromium } from 'playwright-core';
import { execFileSync } from 'node:child_process';
import { createServer } from 'node:http';
import { readFileSync, readdirSync } from 'node:fs';
import { extname, join } from 'node:path';
import { gzipSync } from 'node:zlib';
import assert from 'node:assert/strict';

const [pageFolder, screenshot] = process.argv.slice(2);
const PageBudget = 2 * 1024 * 1024; // gzipped bytes
const Mine = 'mineContainer/0';
const Taps = 10;

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };
const server = createServer((request, response) => {
  const name = new URL(request.url, 'http://x').pathname.replace(/^\/$/, '/index.html');
  try {
    const body = readFileSync(join(pageFolder, name.replace(/\.\./g, '')));
    response.writeHead(200, { 'Content-Type': types[extname(name)] ?? 'application/octet-stream' });
    response.end(body);
  } catch {
    response.writeHead(404).end();
  }
});
await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
const url = `http://127.0.0.1:${server.address().port}/`;

const step = (what) => console.log(`- ${what}`);
const figures = {};

// Page weight: every file the page loads, gzipped as a server would send it.
figures.pageKiB = Math.round(readdirSync(pageFolder)
  .reduce((sum, file) => sum + gzipSync(readFileSync(join(pageFolder, file)), { level: 9 }).length, 0) / 1024);
assert.ok(figures.pageKiB * 1024 < PageBudget, `the page weighs ${figures.pageKiB} KiB gzipped`);

const browser = await chromium.launch({
  executablePath: execFileSync('sh', ['-c', 'command -v chromium'], { encoding: 'utf8' }).trim(),
  args: ['--disable-background-networking', '--disable-component-update', '--disable-sync',
         '--no-first-run'],
});
const failures = [];
try {
  const context = await browser.newContext({
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  page.on('pageerror', (error) => failures.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(message.text());
  });
  const view = (path) => page.evaluate((p) => window.eraforge.view(p), path);
  const product = async () => Number((await view(`${Mine}/amount`)).text);
  const mainScene = () => page.waitForFunction(() => window.eraforge?.drawn.MainScene !== undefined,
                                               null, { timeout: 30000 });
  const frames = (n) => page.evaluate((count) => new Promise((resolve) => {
    const next = (left) => (left === 0 ? resolve() : requestAnimationFrame(() => next(left - 1)));
    next(count);
  }), n);
  // Saved bytes of a key as the game wrote them and as the browser's storage holds them.
  const savedBytes = (key) => page.evaluate((file) => new Promise((resolve, reject) => {
    const bytes = (array) => Array.from(array, (b) => b & 255); // the storage keeps signed bytes
    const written = bytes(Module.FS.readFile(file));
    const open = indexedDB.open('/save');
    open.onerror = () => reject(open.error);
    open.onsuccess = () => {
      const get = open.result.transaction('FILE_DATA').objectStore('FILE_DATA').get(file);
      get.onsuccess = () => {
        open.result.close();
        resolve({ written, stored: get.result ? bytes(get.result.contents) : null });
      };
    };
  }), `/save/${key}.save`);
  const setVisible = (visible) => page.evaluate((shown) => {
    for (const [key, value] of [['visibilityState', shown ? 'visible' : 'hidden'], ['hidden', !shown]]) {
      if (shown) delete document[key];
      else Object.defineProperty(document, key, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);

  step('the main scene comes up');
  await page.goto(url);
  await mainScene();
  Object.assign(figures, await page.evaluate(() => ({
    firstFrameMs: Math.round(window.eraforge.drawn.Loading),
    mainSceneMs: Math.round(window.eraforge.drawn.MainScene),
  })));
  assert.equal(await product(), 0);
  const sound = () => page.evaluate(() => Module.audioContext?.state ?? 'none');
  assert.equal(await sound(), 'none', 'no sound before the first touch');

  step(`${Taps} touch taps on the first mine`);
  const button = await view(`${Mine}/Click`);
  assert.ok(button.found && button.active, 'the first mine can be tapped');
  for (let i = 0; i < Taps; ++i) {
    await page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2);
    await frames(2);
  }
  await frames(5);
  assert.equal(await product(), Taps, 'the product on screen');
  assert.equal(await sound(), 'running', 'the first touch starts the sound');

  step('a finger\'s drag and the wheel scroll the mines list');
  const rowY = async () => (await view('mineContainer/2')).y;
  const cdp = await context.newCDPSession(page);
  const touch = (type, y) => cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: 195, y }],
  });
  const beforeDrag = await rowY();
  await touch('touchStart', 600);
  for (let y = 580; y >= 400; y -= 20) {
    await touch('touchMove', y);
    await frames(1);
  }
  await touch('touchEnd');
  await frames(30);
  const afterDrag = await rowY();
  assert.ok(afterDrag < beforeDrag - 100, `the drag moved the list up (${beforeDrag} -> ${afterDrag})`);
  await page.mouse.move(195, 500);
  await page.mouse.wheel(0, -300);
  await frames(30);
  assert.ok(await rowY() > afterDrag + 50, 'the wheel moved the list back down');
  await page.mouse.wheel(0, -5000);
  await page.waitForFunction((y) => Math.abs(window.eraforge.view('mineContainer/2').y - y) < 1,
                             beforeDrag, { timeout: 10000 });

  step('script time per frame of the main scene');
  await page.evaluate(() => window.eraforge.frameTimes(true));
  await page.waitForFunction(() => window.eraforge.frameTimes(false).frames >= 240, null,
                             { timeout: 30000 });
  figures.frameMs = await page.evaluate(() => window.eraforge.frameTimes(false));

  step('to the background: the saves reach the browser\'s storage');
  await setVisible(false);
  await page.evaluate(() => window.eraforge.written());
  const saved = JSON.parse(await page.evaluate(() => window.eraforge.exportSave()));
  assert.deepEqual(saved.mines[0].product, { value: Taps, exponent: 0 }, 'the saved product');
  const mines = await savedBytes('mines');
  assert.deepEqual(mines.stored, mines.written, 'the stored save is the written one');

  step('back to the foreground: the game goes on');
  await setVisible(true);
  await frames(5);
  const again = await view(`${Mine}/Click`);
  await page.touchscreen.tap(again.x + again.width / 2, again.y + again.height / 2);
  await frames(5);
  assert.equal(await product(), Taps + 1);

  step('a reload keeps the product');
  await page.evaluate(() => window.eraforge.written());
  await page.reload();
  await mainScene();
  assert.equal(await product(), Taps + 1, 'the product after a reload');

  step('the menu exports the save as JSON');
  await page.tap('#menu-button');
  const [download] = await Promise.all([page.waitForEvent('download'), page.tap('#export')]);
  const exported = JSON.parse(readFileSync(await download.path(), 'utf8'));
  assert.deepEqual(exported.mines[0].product, { value: Taps + 1, exponent: 0 });
  assert.deepEqual(exported, JSON.parse(await page.evaluate(() => window.eraforge.exportSave())));

  const importFile = async (save) => {
    await page.tap('#menu-button');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.tap('#import')]);
    await chooser.setFiles({ name: 'save.json', mimeType: 'application/json',
                             buffer: Buffer.from(JSON.stringify(save)) });
  };
  step('a save that does not read is refused whole');
  const [refusal] = await Promise.all([
    new Promise((resolve) => page.once('dialog', (dialog) => dialog.dismiss().then(() => resolve(dialog.message())))),
    importFile({ ...exported, gold: 777, mines: 'many' }),
  ]);
  assert.match(refusal, /cannot be imported/);
  await frames(5);
  assert.equal(JSON.parse(await page.evaluate(() => window.eraforge.exportSave())).gold, exported.gold);
  assert.equal(await product(), Taps + 1, 'the game plays on');

  step('an imported save replaces the game\'s');
  const imported = structuredClone(exported);
  imported.mines[0].product = { value: 500, exponent: 0 };
  await Promise.all([page.waitForEvent('load'), importFile(imported)]);
  await mainScene();
  assert.equal(await product(), 500, 'the imported product');

  await frames(30);
  await page.screenshot({ path: screenshot });

  assert.deepEqual(failures, [], 'the page reported no errors');
  console.log(`figures: ${JSON.stringify(figures)}`);
  console.log(`screenshot: ${screenshot}`);
} finally {
  await browser.close();
  server.close();
}
