// The browser build in headless Chromium at a phone's size: the main scene comes up; the page
// is installable (its manifest, start page and icons) and its service worker takes it over;
// ten touch taps on the first mine start the sound, give their product on screen and in the
// saves kept in the browser's storage, and have the page ask to keep that storage; a drag and
// the wheel scroll the list; the page goes to the background and back; a reload keeps the
// product, with the network cut too; the menu exports the save as the desktop's JSON and
// imports one, all or nothing; a rebuilt page is offered by a notice and taken at the player's
// tap, the save kept. Prints the page's weight, timings and the frame rate it saw (a figure
// only: nothing here depends on how fast the machine draws), leaves screenshots.
//
// Every step waits on the game's state with a deadline and says what it waited for; a page that
// stops answering fails the step within seconds, and the whole test has its own deadline.
//   node browser-test.mjs PAGE_FOLDER SCREENSHOT.png SEAL_SCRIPT
// SCREENSHOT-offline.png and SCREENSHOT-update.png go beside SCREENSHOT.png; SEAL_SCRIPT is
// app/web/seal-page.mjs, which seals the rebuilt page as tools/web.sh does.
// BROWSER_TEST_SLOWDOWN=6 slows the page's CPU down that many times; BROWSER_TEST_HANG=TEXT
// hangs the page at the first step whose name holds TEXT (to see the test fail as it should).
import { servePage, launchPhone } from './phone.mjs';
import { execFileSync } from 'node:child_process';
import { appendFileSync, cpSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { gzipSync } from 'node:zlib';
import assert from 'node:assert/strict';

const [pageFolder, screenshot, sealScript] = process.argv.slice(2);
const screenshotOf = (what) => screenshot.replace(/\.png$/, `-${what}.png`);
const PageBudget = 2 * 1024 * 1024; // gzipped bytes
const Mine = 'mineContainer/0';
const Taps = 10;
const TestDeadline = 15 * 60; // seconds; CTest gives the page's build and this test 30 minutes
// Seconds a page that still runs takes at most to answer: the longest task of its start, slowed
// down six times on a busy machine, stays well under it.
const AnswerTime = 20;
const StateTime = 45; // seconds the game's state is given to come about
// The game autosaves after a few seconds of its own time, which a page slowed down to a frame a
// second lives at a tenth of the pace (a frame counts for 0.1 s at most), and writing the
// browser's storage takes many small tasks, each waiting for such a frame.
const SaveTime = 150;

class StepError extends Error {}
let current = 'starting';
const figures = {};
const step = (what) => {
  current = what;
  console.log(`- ${what}`);
};
const stepError = (message) => new StepError(`step "${current}": ${message}`);

setTimeout(() => {
  console.error(`The browser test ran past its deadline of ${TestDeadline} s, at step "${current}"`);
  process.exit(1);
}, TestDeadline * 1000).unref();

// Page weight: every file the page loads, gzipped as a server would send it.
figures.pageKiB = Math.round(readdirSync(pageFolder)
  .reduce((sum, file) => sum + gzipSync(readFileSync(join(pageFolder, file)), { level: 9 }).length, 0) / 1024);
assert.ok(figures.pageKiB * 1024 < PageBudget, `the page weighs ${figures.pageKiB} KiB gzipped`);

const site = await servePage(pageFolder);
const { browser, context } = await launchPhone();
const failures = [];
const rebuilt = mkdtempSync(join(tmpdir(), 'eraforge-rebuilt-'));
try {
  // Each start of the page notes whether it asked to keep its storage, and when.
  await context.addInitScript(() => {
    window.keepAsked = [];
    const storage = navigator.storage;
    const persist = storage.persist.bind(storage);
    storage.persist = () => {
      window.keepAsked.push(performance.now());
      return persist();
    };
  });
  const page = await context.newPage();
  page.setDefaultTimeout(AnswerTime * 1000);
  page.on('pageerror', (error) => failures.push(error.message));
  // Offline, the page's look for a new build fails as it should; the browser still logs it.
  page.on('console', (message) => {
    const cut = site.offline && message.text().includes('ERR_INTERNET_DISCONNECTED');
    if (message.type() === 'error' && !cut) failures.push(message.text());
  });
  const cdp = await context.newCDPSession(page);
  if (process.env.BROWSER_TEST_SLOWDOWN) {
    await cdp.send('Emulation.setCPUThrottlingRate', { rate: Number(process.env.BROWSER_TEST_SLOWDOWN) });
  }

  // Anything asked of the page or the browser, failed with the step's name when it does not end.
  const within = (promise, seconds, what) => {
    let timer;
    const late = new Promise((resolve, reject) => {
      timer = setTimeout(() => reject(stepError(`${what} (no answer in ${seconds} s)`)), seconds * 1000);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  };
  const ask = (question, argument) =>
    within(page.evaluate(question, argument), AnswerTime, 'the page stopped answering');
  // Reads the game's state until it passes `test`. A page that navigates in between is asked
  // again; one that does not answer fails at once.
  const until = async (what, read, test, seconds = StateTime) => {
    const end = Date.now() + seconds * 1000;
    for (let seen; ; await sleep(100)) {
      try {
        seen = await read();
        if (test(seen)) return seen;
      } catch (error) {
        if (error instanceof StepError) throw error;
        seen = error.message.split('\n')[0];
      }
      if (Date.now() > end) throw stepError(`waited ${seconds} s for ${what}; last seen: ${JSON.stringify(seen)}`);
    }
  };
  // Waits for a promise of the page's to settle, asking after it so a stopped page is seen.
  const settled = async (what, promiseInPage, seconds = StateTime) => {
    await ask((source) => {
      window.testSettled = false;
      (0, eval)(source)().then(() => { window.testSettled = true; });
    }, promiseInPage.toString());
    await until(what, () => ask(() => window.testSettled), (done) => done === true, seconds);
  };
  const go = (navigation, what) => within(navigation, StateTime, what);

  const view = (path) => ask((p) => window.eraforge.view(p), path);
  const product = async () => Number((await view(`${Mine}/amount`)).text);
  const exportSave = async () => JSON.parse(await ask(() => window.eraforge.exportSave()));
  const mainScene = () => until('the main scene drawn', () => ask(() => window.eraforge?.drawn.MainScene),
                                (drawn) => drawn !== undefined, 90);
  const tap = async (path) => {
    const button = await view(path);
    assert.ok(button.found && button.active, `${path} can be tapped`);
    await within(page.touchscreen.tap(button.x + button.width / 2, button.y + button.height / 2),
                 AnswerTime, `a tap on ${path}`);
  };
  const tapMine = async (expected) => {
    await tap(`${Mine}/Click`);
    await until(`the product ${expected} on screen`, product, (p) => p === expected);
  };
  // Saved bytes of a key as the game wrote them and as the browser's storage holds them.
  const savedBytes = (key) => ask((file) => new Promise((resolve, reject) => {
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
  const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);
  const savesStored = async () => {
    await settled('the saves written to the browser\'s storage', () => window.eraforge.written(),
                  SaveTime);
    // The autosave may have written again since: the stored copy catches up.
    await until('the stored save to be the written one', () => savedBytes('mines'),
                (mines) => same(mines.stored, mines.written), SaveTime);
  };
  const setVisible = (visible) => ask((shown) => {
    for (const [key, value] of [['visibilityState', shown ? 'visible' : 'hidden'], ['hidden', !shown]]) {
      if (shown) delete document[key];
      else Object.defineProperty(document, key, { configurable: true, get: () => value });
    }
    document.dispatchEvent(new Event('visibilitychange'));
  }, visible);
  const hangIfAsked = async () => {
    const at = process.env.BROWSER_TEST_HANG;
    if (at && current.includes(at)) {
      await page.evaluate(() => setTimeout(() => { for (;;); }, 0));
    }
  };
  const stepOf = async (what) => {
    step(what);
    await hangIfAsked();
  };

  await stepOf('the main scene comes up');
  await go(page.goto(site.url, { waitUntil: 'commit' }), 'the page to open');
  await mainScene();
  Object.assign(figures, await ask(() => ({
    firstFrameMs: Math.round(window.eraforge.drawn.Loading),
    mainSceneMs: Math.round(window.eraforge.drawn.MainScene),
  })));
  assert.equal(await product(), 0);
  const sound = () => ask(() => Module.audioContext?.state ?? 'none');
  assert.equal(await sound(), 'none', 'no sound before the first touch');

  await stepOf('the page is installable: its manifest, start page and icons');
  const manifestAt = await ask(() => document.querySelector('link[rel=manifest]')?.href);
  assert.ok(manifestAt, 'the page links a manifest');
  const manifest = await within(fetch(manifestAt).then((response) => response.json()), AnswerTime, 'the manifest');
  assert.ok(manifest.name && manifest.short_name, 'the manifest names the game');
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.orientation, 'portrait');
  for (const colour of [manifest.theme_color, manifest.background_color]) assert.match(colour, /^#[0-9a-f]{6}$/);
  const start = await within(fetch(new URL(manifest.start_url, manifestAt)), AnswerTime, 'the start page');
  assert.equal(start.status, 200, 'the start page is served');
  assert.match(start.headers.get('content-type'), /text\/html/);
  for (const size of [192, 512]) {
    const icon = manifest.icons.find((i) => i.sizes.split(' ').includes(`${size}x${size}`));
    assert.ok(icon, `an icon of ${size} pixels`);
    // Drawn in the page, as the phone would: its size, and enough colours to be a picture.
    const drawn = await ask(async (address) => {
      const bitmap = await createImageBitmap(await (await fetch(address)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      const pixels = new Uint32Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
      return { width: bitmap.width, height: bitmap.height, colours: new Set(pixels).size };
    }, new URL(icon.src, manifestAt).href);
    assert.deepEqual([drawn.width, drawn.height], [size, size], `${icon.src} is ${size} pixels`);
    assert.ok(drawn.colours > 50, `${icon.src} is not blank (${drawn.colours} colours)`);
  }

  await stepOf('after the first visit the service worker controls the page, every file kept');
  await until('the service worker in control', () => ask(() => navigator.serviceWorker.controller?.state),
              (state) => state === 'activated');
  const keptFiles = () => ask(async () => {
    const names = await caches.keys();
    const cache = await caches.open(names[0]);
    return { caches: names.length, files: (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort() };
  });
  const pageFiles = (folder) => readdirSync(folder).filter((name) => name !== 'sw.js').sort();
  assert.deepEqual(await keptFiles(), { caches: 1, files: pageFiles(pageFolder) });
  assert.deepEqual(await ask(() => window.keepAsked), [], 'no storage asked for before play');

  await stepOf(`${Taps} touch taps on the first mine`);
  for (let i = 1; i <= Taps; ++i) await tapMine(i);
  await until('the sound started by the first touch', sound, (state) => state === 'running');
  await until('the page to ask to keep its storage, once', () => ask(() => window.keepAsked.length),
              (asked) => asked === 1);

  await stepOf('the taps reach the browser\'s storage within seconds while the page stays visible');
  const tapped = Date.now();
  await until('the product saved and stored', async () => {
    const mines = await savedBytes('mines');
    return same(mines.stored, mines.written) && (await exportSave()).mines[0].product.value;
  }, (saved) => saved === Taps, SaveTime);
  figures.visibleSaveStoredMs = Date.now() - tapped;

  await stepOf('a finger\'s drag and the wheel scroll the mines list');
  const rowY = async () => (await view('mineContainer/2')).y;
  const touch = (type, y) => within(cdp.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{ x: 195, y }],
  }), AnswerTime, `a ${type}`);
  const beforeDrag = await rowY();
  await touch('touchStart', 600);
  for (let y = 580; y >= 400; y -= 20) {
    await touch('touchMove', y);
    await sleep(16);
  }
  await touch('touchEnd');
  // Read twice apart, so the list has come to rest.
  const restingY = async () => {
    const y = await rowY();
    await sleep(300);
    return (await rowY()) === y ? y : NaN;
  };
  const afterDrag = await until('the drag to move the list up and rest', restingY, (y) => y < beforeDrag - 100);
  await within(page.mouse.move(195, 500), AnswerTime, 'the mouse moved');
  await within(page.mouse.wheel(0, -300), AnswerTime, 'a wheel turn');
  await until('the wheel to move the list back down', rowY, (y) => y > afterDrag + 50);
  console.log(`  the list's third row at ${beforeDrag}, dragged to ${afterDrag}`);
  await within(page.mouse.wheel(0, -5000), AnswerTime, 'a wheel turn');
  await until('the list back at its start', rowY, (y) => Math.abs(y - beforeDrag) < 1);

  await stepOf('the frame rate and script time of the main scene (figures only)');
  await ask(() => window.eraforge.frameTimes(true));
  const since = await ask(() => performance.now());
  await sleep(3000);
  const [times, now] = await ask(() => [window.eraforge.frameTimes(false), performance.now()]);
  figures.framesPerSecond = Math.round(times.total / ((now - since) / 1000) * 10) / 10;
  figures.frameMs = times;

  await stepOf('to the background: the saves reach the browser\'s storage');
  await setVisible(false);
  await savesStored();
  assert.deepEqual((await exportSave()).mines[0].product, { value: Taps, exponent: 0 }, 'the saved product');

  await stepOf('back to the foreground: the game goes on');
  await setVisible(true);
  await tapMine(Taps + 1);

  await stepOf('a reload keeps the product');
  await savesStored();
  await go(page.reload({ waitUntil: 'commit' }), 'the page to reload');
  await mainScene();
  assert.equal(await product(), Taps + 1, 'the product after a reload');

  await stepOf('with the network cut, a reload starts the game on the same save, and taps are saved');
  await context.setOffline(true);
  site.offline = true;
  for (const expected of [Taps + 1, Taps + 2]) {
    await go(page.reload({ waitUntil: 'commit' }), 'the page to reload offline');
    await mainScene();
    assert.equal(await product(), expected, 'the product after a reload offline');
    if (expected === Taps + 1) {
      await tapMine(Taps + 2);
      await savesStored();
      await within(page.screenshot({ path: screenshotOf('offline') }), AnswerTime, 'the screenshot');
    }
  }
  site.offline = false;
  await context.setOffline(false);

  await stepOf('the menu exports the save as JSON');
  await page.tap('#menu-button');
  const [download] = await Promise.all([page.waitForEvent('download'), page.tap('#export')]);
  const exported = JSON.parse(readFileSync(await within(download.path(), AnswerTime, 'the download'), 'utf8'));
  assert.deepEqual(exported.mines[0].product, { value: Taps + 2, exponent: 0 });
  assert.deepEqual(exported, await exportSave());

  const importFile = async (save) => {
    await page.tap('#menu-button');
    const [chooser] = await Promise.all([page.waitForEvent('filechooser'), page.tap('#import')]);
    await chooser.setFiles({ name: 'save.json', mimeType: 'application/json',
                             buffer: Buffer.from(JSON.stringify(save)) });
  };
  await stepOf('a save that does not read is refused whole');
  const refused = new Promise((resolve) =>
    page.once('dialog', (dialog) => dialog.dismiss().then(() => resolve(dialog.message()))));
  await importFile({ ...exported, gold: 777, mines: 'many' });
  assert.match(await within(refused, AnswerTime, 'the refusal shown'), /cannot be imported/);
  assert.equal((await exportSave()).gold, exported.gold);
  await tapMine(Taps + 3);

  await stepOf('an imported save replaces the game\'s');
  const imported = structuredClone(exported);
  imported.mines[0].product = { value: 500, exponent: 0 };
  await importFile(imported);
  await until('the page started again on the imported product', product, (p) => p === 500);
  await within(page.screenshot({ path: screenshot }), AnswerTime, 'the screenshot');

  await stepOf('a rebuilt page is offered by a notice and taken at the player\'s tap, the save kept');
  cpSync(pageFolder, rebuilt, { recursive: true });
  appendFileSync(join(rebuilt, 'eraforge.js'), '\nwindow.eraforgeRebuilt = true;\n');
  execFileSync('node', [sealScript, rebuilt]);
  site.folder = rebuilt;
  const build = () => ask(() => [window.eraforgeBuild, window.eraforgeRebuilt === true]);
  const [oldBuild] = await build();
  await tapMine(501);
  await savesStored();
  await go(page.reload({ waitUntil: 'commit' }), 'the page to reload');
  await mainScene();
  assert.deepEqual(await build(), [oldBuild, false], 'the start runs the build it was kept with');
  await tapMine(502); // the player's touch has the browser look for a new build
  const notice = () => ask(() => !document.getElementById('update').hidden);
  await until('the notice of a new version', notice, (shown) => shown);
  await within(page.screenshot({ path: screenshotOf('update') }), AnswerTime, 'the screenshot');
  await tapMine(503); // the game plays on under the notice
  await sleep(1500); // a notice takes no tap in its first second
  await page.tap('#update');
  await until('the rebuilt page started', build, ([id, changed]) => id !== oldBuild && changed);
  await mainScene();
  assert.equal(await product(), 503, 'the product kept across the update');
  assert.equal(await notice(), false, 'no notice once up to date');
  assert.deepEqual(await keptFiles(), { caches: 1, files: pageFiles(rebuilt) });
  assert.deepEqual(failures, [], 'the page reported no errors');
  console.log(`figures: ${JSON.stringify(figures)}`);
  console.log(`screenshot: ${screenshot}`);
} catch (error) {
  console.error(error instanceof StepError ? error.message : `step "${current}": ${error.stack}`);
  process.exitCode = 1;
} finally {
  await Promise.race([browser.close(), sleep(5000)]);
  site.close();
  rmSync(rebuilt, { recursive: true, force: true });
}
