// The browser build in headless Chromium at a phone's size: the main scene comes up; ten touch
// taps on the first mine start the sound and give their product on screen and in the saves
// kept in the browser's storage, which a reload keeps; a drag and the wheel scroll the list;
// the page goes to the background and back; the menu exports the save as the desktop's JSON
// and imports one, all or nothing. Prints the page's weight, timings and the frame rate it
// saw (a figure only: nothing here depends on how fast the machine draws), leaves a screenshot.
//
// Every step waits on the game's state with a deadline and says what it waited for; a page that
// stops answering fails the step within seconds, and the whole test has its own deadline.
//   node browser-test.mjs PAGE_FOLDER SCREENSHOT.png
// BROWSER_TEST_SLOWDOWN=6 slows the page's CPU down that many times; BROWSER_TEST_HANG=TEXT
// hangs the page at the first step whose name holds TEXT (to see the test fail as it should).
import { servePage, launchPhone } from './phone.mjs';
import { readFileSync, readdirSync } from 'node:fs';
import { join } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { gzipSync } from 'node:zlib';
import assert from 'node:assert/strict';

const [pageFolder, screenshot] = process.argv.slice(2);
const PageBudget = 2 * 1024 * 1024; // gzipped bytes
const Mine = 'mineContainer/0';
const Taps = 10;
const TestDeadline = 10 * 60; // seconds; CTest gives the page's build and this test 30 minutes
// Seconds a page that still runs takes at most to answer: the longest task of its start, slowed
// down six times on a busy machine, stays well under it.
const AnswerTime = 20;
const StateTime = 45; // seconds the game's state is given to come about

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
try {
  const page = await context.newPage();
  page.setDefaultTimeout(AnswerTime * 1000);
  page.on('pageerror', (error) => failures.push(error.message));
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(message.text());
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
  const settled = async (what, promiseInPage) => {
    await ask((source) => {
      window.testSettled = false;
      (0, eval)(source)().then(() => { window.testSettled = true; });
    }, promiseInPage.toString());
    await until(what, () => ask(() => window.testSettled), (done) => done === true);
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
  const savesStored = async () => {
    await settled('the saves written to the browser\'s storage', () => window.eraforge.written());
    const mines = await savedBytes('mines');
    assert.deepEqual(mines.stored, mines.written, 'the stored save is the written one');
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

  await stepOf(`${Taps} touch taps on the first mine`);
  for (let i = 1; i <= Taps; ++i) await tapMine(i);
  await until('the sound started by the first touch', sound, (state) => state === 'running');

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

  await stepOf('the menu exports the save as JSON');
  await page.tap('#menu-button');
  const [download] = await Promise.all([page.waitForEvent('download'), page.tap('#export')]);
  const exported = JSON.parse(readFileSync(await within(download.path(), AnswerTime, 'the download'), 'utf8'));
  assert.deepEqual(exported.mines[0].product, { value: Taps + 1, exponent: 0 });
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
  await tapMine(Taps + 2);

  await stepOf('an imported save replaces the game\'s');
  const imported = structuredClone(exported);
  imported.mines[0].product = { value: 500, exponent: 0 };
  await importFile(imported);
  await until('the page started again on the imported product', product, (p) => p === 500);

  await within(page.screenshot({ path: screenshot }), AnswerTime, 'the screenshot');
  assert.deepEqual(failures, [], 'the page reported no errors');
  console.log(`figures: ${JSON.stringify(figures)}`);
  console.log(`screenshot: ${screenshot}`);
} catch (error) {
  console.error(error instanceof StepError ? error.message : `step "${current}": ${error.stack}`);
  process.exitCode = 1;
} finally {
  await Promise.race([browser.close(), sleep(5000)]);
  site.close();
}
